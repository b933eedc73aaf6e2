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
    case kPipePile:
      return 0.75 * phi;
    case kTimberPile:
      return 0.9 * phi;
    case kPrecastConcretePile:
      return 0.95 * phi;
    case kHPile:
      return 0.5 * (phi + 0.75 * phi);
    default:
      return pileType >= kStepTaperPile ? 0.75 * phi : phi - 5;
  }
}

// Earth pressure coefficient: the segment's K, or the fixed value when API RP 2A is selected or
// no K is given.
double usaceEarthPressure(const AnalysisInput& input, const SegmentGrid& grid, int k) {
  const double k0 = grid.segmentProperty(k, SoilProperty::earthPressureCoefficient);
  if (input.methodSelected(kApi) == 1 || k0 == 0)
    return input.loadingType == kLoadTension ? 0.6 : 1.25;
  return k0;
}

// Adhesion factor: 1 up to 0.5 kip/ft2 (24 kPa), falling linearly to 0.5 at 1.5 kip/ft2 (72 kPa).
double usaceAdhesion(const AnalysisInput& input, double su) {
  if (isEnglish(input)) {
    if (su <= 0.5) return 1;
    if (su <= 1.5) return 1 - 0.5 * (su - 0.5);
    return 0.5;
  }
  if (su <= 24) return 1;
  if (su <= 72) return 1 - 0.5 * (su - 24) / 48;
  return 0.5;
}

}  // namespace

void computeUsaceSideFriction(const AnalysisInput& input, const SegmentGrid& grid,
                              const SegmentStresses& stresses, double& criticalDepth,
                              StepArrays& scratch, MethodSteps& out) {
  const bool stressCriticalDepth = input.usaceCriticalDepthMethod == 1;
  if (stressCriticalDepth) criticalDepth = 0;
  const double stressThreshold = isEnglish(input) ? 3.5 : 168.0;
  const double beta = input.pile.batterAngle;

  for (int k = 1; k <= grid.segmentCount; ++k) {
    const double type = grid.segmentProperty(k, SoilProperty::soilType);
    const bool silt = type == 3;
    const bool sand = type - 1 <= 0;
    double fs[3] = {0, 0, 0};  // sand part at ends 1 and 2

    if (sand || silt) {
      const double delta = usaceWallFrictionAngle(
          input.pile.pileType, grid.segmentProperty(k, SoilProperty::frictionAngle));
      const double kEarth = usaceEarthPressure(input, grid, k);
      const double tanDelta = std::tan(delta / kDegreesPerRadianAsWritten);
      for (int e = 1; e <= 2; ++e) {
        const double stress = stresses.limitedVerticalStress(e, k);
        fs[e] = beta > 0 ? stress * tanDelta * (kEarth * std::cos(beta) + std::sin(beta))
                         : kEarth * stress * tanDelta;
        out.unitFrictionAtEnds(e, k) = fs[e];
      }
      out.plugFriction(1, k) = fs[1];
      if (sand) out.plugFriction(2, k) = fs[2];
      if (stressCriticalDepth && stresses.verticalStress(2, k) > stressThreshold &&
          criticalDepth < 1.0E-5) {
        criticalDepth = grid.segmentBottom(k);
      }
    }

    if (!sand) {  // clay, and the clay part of silt
      const double su = grid.segmentProperty(k, SoilProperty::shearStrength);
      const double alpha = usaceAdhesion(input, su);
      for (int e = 1; e <= 2; ++e) out.unitFrictionAtEnds(e, k) = alpha * su + fs[e];
      const double remolded = alpha * grid.segmentProperty(k, SoilProperty::remoldedShearStrength);
      out.plugFriction(1, k) = remolded;
      out.plugFriction(2, k) = remolded;
    }
  }

  computeShaftSteps(input, grid, out.unitFrictionAtEnds,
                    {.frictionLimit = true, .tensionReduction = true, .limitAsItGoes = true},
                    scratch, out);
}

}  // namespace quarn
