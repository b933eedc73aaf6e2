// The API unit friction rules shared by the API RP-2A (2010) method and by the soil-plug friction
// that the capacity driver forms for the methods without a slot of their own.
#pragma once

#include <algorithm>
#include <cmath>

#include "capacity/interface_friction.hpp"
#include "model/constants.hpp"

namespace quarn {

// Degrees to radians where no other conversion is named: divide by this.

// Adhesion factor of the alpha rule from psi = su / sigma'v: 0.5 psi^-0.5 up to psi = 1,
// 0.5 psi^-0.25 above, at most 1.
inline double apiAlpha(double psi) {
  const double alpha = psi <= 1.0 ? 0.5 * std::pow(psi, -0.5) : 0.5 * std::pow(psi, -0.25);
  return std::min(alpha, 1.0);
}

// The alpha rule of a cohesive segment with the bottom-end stress sigma2: the stress gets a floor
// of 1.0E-10 (returned through sigma2, the caller stores it back) and so does psi.
inline double apiClayAlpha(double su, double& sigma2) {
  sigma2 = std::max(1.0E-10, sigma2);
  const double psi = std::max(1.0E-10, su / sigma2);
  return apiAlpha(psi);
}

// K tan(phi - 5) of the sand rule (phi in degrees), the angle never below 0.
inline double apiSandFrictionFactor(double k, double phi) {
  return k * std::tan(interfaceFrictionAngle(phi) / kDegreesPerRadianAsWritten);
}

}  // namespace quarn
