// ICP-05 (Imperial College) shaft friction of a driven pile.
//
// Sand: f = tan(phi - 5 deg) (sigma'rc + d sigma'rd). The radial stress at installation,
// sigma'rc = 0.029 qc (sigma'v / pa)^0.13 (h / R*)^-0.38 with h / R* at least 8, decays with the
// distance h above the tip; the dilation term d sigma'rd = 2 G dr / R comes from the shear
// stiffness G = qc / (0.0203 + 0.00125 eta - 1.216E-6 eta^2), eta = qc / sqrt(pa sigma'v), and a
// radial displacement dr of 0.02 mm. Tension takes 0.8 of the radial stress and, for an open
// pile, a further 0.9. Clay: the cone-method clay rule.
//
// Source: Jardine, Chow, Overy and Standing (2005), "ICP Design Methods for Driven Piles in Sands
// and Clays", Thomas Telford, London.
// Units: English ft, in, kip/ft2 (ksf), kip; SI m, mm, kPa, kN.
//
// Fills the method's MethodSteps: the unit friction at the segment ends and of the soil plug,
// then through the shaft step stage the unit and skin friction per step; the capacity driver
// then adds the tip.
#include <algorithm>
#include <cmath>

#include "capacity/capacity.hpp"
#include "capacity/cone_common.hpp"
#include "capacity/interface_friction.hpp"

namespace quarn {

namespace {

constexpr Method kThisMethod = kIcp05;

struct PileRadii {
  double radius;              // R = D / 2 (in / mm)
  double equivalentRadius;    // R* = sqrt((D^2 - Di^2) / 4) (in / mm)
  double radialDisplacement;  // dr: 0.02 mm (in / mm)
};

PileRadii pileRadii(const AnalysisInput& input) {
  const double outside = input.pile.outsideDiameter;
  const double inside = input.pile.enhancedEndInsideDiameter;
  return {outside / 2, std::sqrt((outside * outside - inside * inside) / 4),
          input.unitSystem == kEnglish ? 0.0007874 : 0.02};
}

void sandFriction(const AnalysisInput& input, const SegmentGrid& grid, SegmentStresses& stresses,
                  MethodSteps& out, int k, const PileRadii& radii) {
  const bool english = input.unitSystem == kEnglish;
  const double pa = coneAtmosphericPressure(input);
  const double qc = coneResistanceForShaft(input, grid, k);

  const double height =
      std::max(1.0E-5, distanceAboveFinalTip(input, k) * (english ? 12.0 : 1000.0));
  const double heightRatio = std::max(8.0, height / radii.equivalentRadius);

  // Shear stiffness from the bottom stress, the same dilation at both ends.
  const double sigmaBottom = stresses.verticalStress(2, k);
  // The quadratic in eta is largest at eta = 514 and falls to zero at 1043.95, where the
  // stiffness would run off to infinity and then turn negative: past 514 it is held there
  // (G >= 2.928 qc). A NaN stays a NaN.
  double eta = qc / std::sqrt(pa * sigmaBottom);
  if (eta > 514.0) eta = 514.0;
  const double shearModulus = qc / (0.0203 + 0.00125 * eta - 1.216E-6 * (eta * eta));
  const double dilation = 2 * shearModulus * radii.radialDisplacement / radii.radius;

  const double tanDelta =
      std::tan(interfaceFrictionAngle(grid.segmentProperty(k, SoilProperty::frictionAngle)) /
               kDegreesPerRadianAsWritten);
  const bool tension = input.loadingType == kLoadTension;
  const bool openEnded = input.pile.enhancedEndInsideDiameter > 1.0E-5;

  for (int e = 1; e <= 2; ++e) {
    const double sigma = stresses.verticalStress(e, k);
    const double radialStress =
        0.029 * qc * std::pow(sigma / pa, 0.13) * std::pow(heightRatio, -0.38);
    double f = 0;
    if (tension) {
      f = tanDelta * (0.8 * radialStress + dilation);
      if (openEnded) f *= 0.9;
    } else {
      f = tanDelta * (radialStress + dilation);
    }
    out.unitFrictionAtEnds(e, k) = f;
    out.plugFriction(e, k) = f;
  }
}

}  // namespace

void computeIcp05(const AnalysisInput& input, const SegmentGrid& grid, SegmentStresses& stresses,
                  StepArrays& scratch, MethodSteps& out, OutputFile& report) {
  const PileRadii radii = pileRadii(input);
  for (int k = 1; k <= grid.segmentCount; ++k) {
    if (isSandSegment(grid, k)) {
      sandFriction(input, grid, stresses, out, k, radii);
    } else {
      coneMethodClayFriction(input, grid, stresses, out, report, k);
    }
  }
  computeConeStepValues(input, grid, scratch, out);
}

}  // namespace quarn
