// The API unit friction rules shared by the API RP-2A (2010) method and by the soil-plug friction
// that the capacity driver forms for the methods without a slot of their own.
#pragma once

#include <algorithm>
#include <cmath>

#include "capacity/interface_friction.hpp"
#include "model/analysis_state.hpp"
#include "model/constants.hpp"

namespace quarn {

// Degrees to radians where no other conversion is named: divide by this.

// Adhesion factor of the alpha rule from psi = su / sigma'v: 0.5 psi^-0.5 up to psi = 1,
// 0.5 psi^-0.25 above, at most 1.
inline double apiAlpha(double psi) {
  const double alpha = psi <= 1.0 ? 0.5 * std::pow(psi, -0.5) : 0.5 * std::pow(psi, -0.25);
  return std::min(alpha, 1.0);
}

// The hand-over of the cohesive rules: the bottom stress of segment k floored at 1.0E-10 and
// stored back into the stresses, where the later methods and the driver read it; returns it.
inline double floorBottomStress(SegmentStresses& stresses, int k) {
  const double sigma = std::max(1.0E-10, stresses.verticalStress(2, k));
  stresses.verticalStress(2, k) = sigma;
  return sigma;
}

// The alpha rule of a cohesive segment with the (floored) bottom-end stress sigma2; psi gets a
// floor of 1.0E-10 too.
inline double apiClayAlpha(double su, double sigma2) {
  const double psi = std::max(1.0E-10, su / sigma2);
  return apiAlpha(psi);
}

// K tan(phi - 5) of the sand rule (phi in degrees), the angle never below 0.
inline double apiSandFrictionFactor(double k, double phi) {
  return k * std::tan(interfaceFrictionAngle(phi) / kDegreesPerRadianAsWritten);
}

}  // namespace quarn
