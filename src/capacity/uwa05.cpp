// UWA-05 (University of Western Australia) shaft friction of a driven pile.
//
// Sand: f = tan(phi - 5 deg) (sigma'rc + d sigma'rd), with the radial stress at installation
// sigma'rc = 0.03 qc Ar^0.3 / sqrt(h / D) (h / D at least 2), the effective area ratio
// Ar = 1 - FFR (Di / D)^2, FFR = min(1, (Di / 1.5 m)^0.2), and the dilation term
// d sigma'rd = 4 G dr / D with G = 185 qc / qn^0.75, qn = (qc / pa) / sqrt(sigma'v / pa) and a
// radial displacement dr of 0.02 mm. Tension takes 0.75 of the compression value. Clay: the
// cone-method clay rule.
//
// Source: Lehane, Schneider and Xu (2005), "The UWA-05 method for prediction of axial capacity
// of driven piles in sand", Proc. Int. Symp. on Frontiers in Offshore Geotechnics (ISFOG), Perth.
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

constexpr Method kThisMethod = kUwa05;

// Ar = 1 - FFR (Di / D)^2, FFR = min(1, (Di in metres / 1.5)^0.2).
double effectiveAreaRatio(const AnalysisInput& input) {
  const double inside = input.pile.enhancedEndInsideDiameter;
  const double insideMetres = input.unitSystem == kEnglish ? 0.0254 * inside : 0.001 * inside;
  const double fillingRatio = std::min(1.0, std::pow(insideMetres / 1.5, 0.2));
  const double diameterRatio = inside / input.pile.outsideDiameter;
  return 1 - fillingRatio * (diameterRatio * diameterRatio);
}

// areaFactor: Ar^0.3 of the effective area ratio.
void sandFriction(const AnalysisInput& input, const SegmentGrid& grid, SegmentStresses& stresses,
                  MethodSteps& out, int k, double areaFactor) {
  const bool english = input.unitSystem == kEnglish;
  const double pa = coneAtmosphericPressure(input);
  const double diameter = input.pile.outsideDiameter;
  const double qc = coneResistanceForShaft(input, grid, k);

  const double heightRatio =
      std::max(2.0, std::max(1.0E-5, distanceAboveFinalTip(input, k) * (english ? 12.0 : 1000.0)) /
                        diameter);
  const double radialStress = 0.03 * qc * areaFactor / std::sqrt(heightRatio);

  const double tanDelta =
      std::tan(interfaceFrictionAngle(grid.segmentProperty(k, SoilProperty::frictionAngle)) /
               kDegreesPerRadianAsWritten);
  // Four times a radial displacement of 0.02 mm, over the diameter in inches or millimetres.
  const double displacementTerm = english ? 0.0031496 : 0.08;

  for (int e = 1; e <= 2; ++e) {
    // Without a cone resistance there is no dilation (the stiffness is 0).
    double shearModulus = 0;
    if (qc > 0) {
      const double normalised =
          (qc / pa) / std::sqrt(std::max(1.0E-7, stresses.verticalStress(e, k) / pa));
      shearModulus = 185 * qc / std::pow(normalised, 0.75);
    }
    const double dilation = shearModulus * displacementTerm / diameter;
    double f = tanDelta * (radialStress + dilation);
    if (input.loadingType == kLoadTension) f *= 0.75;
    out.unitFrictionAtEnds(e, k) = f;
    out.plugFriction(e, k) = f;
  }
}

}  // namespace

void computeUwa05(const AnalysisInput& input, const SegmentGrid& grid, SegmentStresses& stresses,
                  StepArrays& scratch, MethodSteps& out, OutputFile& report) {
  // Ar^0.3 of the radial stress at installation, the same for every segment.
  const double areaFactor = std::pow(effectiveAreaRatio(input), 0.3);
  for (int k = 1; k <= grid.segmentCount; ++k) {
    if (isSandSegment(grid, k)) {
      sandFriction(input, grid, stresses, out, k, areaFactor);
    } else {
      coneMethodClayFriction(input, grid, stresses, out, report, k);
    }
  }
  computeConeStepValues(input, grid, scratch, out);
}

}  // namespace quarn
