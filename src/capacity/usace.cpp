// USACE side friction of a driven pile: K sigma'v tan(delta) in sand with the effective stress
// held constant below the critical depth, alpha su in clay, both in silt.
//
// Source: U.S. Army Corps of Engineers (1991), "Design of Pile Foundations", EM 1110-2-2906.
// Units: English ft, in, kip/ft2 (ksf), kip; SI m, mm, kPa, kN.
#include <cmath>

#include "capacity/capacity.hpp"
#include "capacity/shaft_steps.hpp"

namespace quarn {

namespace {


// Wall friction angle (degrees) from the friction angle and the pile type.
double usaceWallFrictionAngle(int pileType, double phi) {
  switch (pileType) {
    case 1: return 0.75 * phi;
    case 2: return 0.9 * phi;
    case 3: return 0.95 * phi;
    case 6: return 0.5 * (phi + 0.75 * phi);
    default: return pileType >= 4 ? 0.75 * phi : phi - 5;
  }
}

// Earth pressure coefficient: the segment's K, or the fixed value when API RP 2A is selected or
// no K is given.
double usaceEarthPressure(const AnalysisState& s, int k) {
  const double k0 = s.grid.segmentProperty(k, SoilProperty::earthPressureCoefficient);
  if (s.input.methodSelected(kApi) == 1 || k0 == 0) return s.input.loadingType == kLoadTension ? 0.6 : 1.25;
  return k0;
}

// Adhesion factor: 1 up to 0.5 kip/ft2 (24 kPa), falling linearly to 0.5 at 1.5 kip/ft2 (72 kPa).
double usaceAdhesion(const AnalysisState& s, double su) {
  if (isEnglish(s.input)) {
    if (su <= 0.5) return 1;
    if (su <= 1.5) return 1 - 0.5 * (su - 0.5);
    return 0.5;
  }
  if (su <= 24) return 1;
  if (su <= 72) return 1 - 0.5 * (su - 24) / 48;
  return 0.5;
}

}  // namespace

void computeUsaceSideFriction(AnalysisState& s) {
  const bool stressCriticalDepth = s.input.usaceCriticalDepthMethod == 1;
  if (stressCriticalDepth) s.input.usaceCriticalDepth = 0;
  const double stressThreshold = isEnglish(s.input) ? 3.5 : 168.0;
  const double beta = s.input.pile.batterAngle;

  for (int k = 1; k <= s.grid.segmentCount; ++k) {
    const double type = s.grid.segmentProperty(k, SoilProperty::soilType);
    const bool silt = type == 3;
    const bool sand = type - 1 <= 0;
    double fs[3] = {0, 0, 0};  // sand part at ends 1 and 2

    if (sand || silt) {
      const double delta = usaceWallFrictionAngle(s.input.pile.pileType, s.grid.segmentProperty(k, SoilProperty::frictionAngle));
      const double kEarth = usaceEarthPressure(s, k);
      const double tanDelta = std::tan(delta / kDegreesPerRadianAsWritten);
      for (int e = 1; e <= 2; ++e) {
        const double stress = s.stresses.limitedVerticalStress(e, k);
        fs[e] = beta > 0 ? stress * tanDelta * (kEarth * std::cos(beta) + std::sin(beta))
                         : kEarth * stress * tanDelta;
        s.methodSteps(kUsace).unitFrictionAtEnds(e, k) = fs[e];
      }
      s.methodSteps(kUsace).plugFriction(1, k) = fs[1];
      if (sand) s.methodSteps(kUsace).plugFriction(2, k) = fs[2];
      if (stressCriticalDepth && s.stresses.verticalStress(2, k) > stressThreshold &&
          s.input.usaceCriticalDepth < 1.0E-5) {
        s.input.usaceCriticalDepth = s.grid.segmentBottom(k);
      }
    }

    if (!sand) {  // clay, and the clay part of silt
      const double su = s.grid.segmentProperty(k, SoilProperty::shearStrength);
      const double alpha = usaceAdhesion(s, su);
      for (int e = 1; e <= 2; ++e) s.methodSteps(kUsace).unitFrictionAtEnds(e, k) = alpha * su + fs[e];
      const double remolded = alpha * s.grid.segmentProperty(k, SoilProperty::remoldedShearStrength);
      s.methodSteps(kUsace).plugFriction(1, k) = remolded;
      s.methodSteps(kUsace).plugFriction(2, k) = remolded;
    }
  }

  computeShaftSteps(s.input, s.grid, s.methodSteps(kUsace).unitFrictionAtEnds,
                    {.frictionLimit = true, .tensionReduction = true, .limitAsItGoes = true},
                    s.steps, s.methodSteps(kUsace));
}

}  // namespace quarn
