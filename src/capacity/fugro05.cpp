// Fugro-05 shaft friction of a driven pile.
//
// Sand, directly from the cone resistance, the vertical effective stress and the distance h above
// the tip over the equivalent radius R* = 0.5 D sqrt(1 - (Di / D)^2):
//   compression  f = 0.08 qc (sigma'v / pa)^0.05 (h / R*)^-0.9, times (h / R*) / 4 within 4 R*
//                of the tip (the friction falls towards the tip);
//   tension      f = 0.045 qc (sigma'v / pa)^0.15 max(4, h / R*)^-0.85.
// Clay: the cone-method clay rule.
//
// Source: Kolk, Baaijens and Senders (2005), "Design criteria for pipe piles in silica sands",
// Proc. Int. Symp. on Frontiers in Offshore Geotechnics (ISFOG), Perth.
// Units: English ft, in, kip/ft2 (ksf), kip; SI m, mm, kPa, kN.
//
// Fills the method's MethodSteps: the unit friction at the segment ends and of the soil plug,
// then through the shaft step stage the unit and skin friction per step; the capacity driver
// then adds the tip.
#include <algorithm>
#include <cmath>

#include "capacity/capacity.hpp"
#include "capacity/cone_common.hpp"

namespace quarn {

namespace {

constexpr Method kThisMethod = kFugro05;

// R* = 0.5 D sqrt(1 - (Di / D)^2) (in / mm).
double equivalentRadius(const AnalysisInput& input) {
  const double outside = input.pile.outsideDiameter;
  const double ratio = input.pile.enhancedEndInsideDiameter / outside;
  return 0.5 * outside * std::sqrt(1 - ratio * ratio);
}

void sandFriction(const AnalysisInput& input, const SegmentGrid& grid, SegmentStresses& stresses,
                  MethodSteps& out, int k, double radius) {
  const bool english = input.unitSystem == kEnglish;
  const double pa = coneAtmosphericPressure(input);
  const double qc = coneResistanceForShaft(input, grid, k);
  const double height =
      std::max(1.0E-5, distanceAboveFinalTip(input, k) * (english ? 12.0 : 1000.0));
  const double r = height / radius;

  for (int e = 1; e <= 2; ++e) {
    const double stressRatio = stresses.verticalStress(e, k) / pa;
    double f = 0;
    if (input.loadingType == kLoadTension) {
      f = 0.045 * qc * std::pow(stressRatio, 0.15) * std::pow(std::max(4.0, r), -0.85);
    } else if (r > 4) {
      f = 0.08 * qc * std::pow(stressRatio, 0.05) * std::pow(r, -0.9);
    } else {
      f = 0.08 * qc * std::pow(stressRatio, 0.05) * std::pow(r, -0.9) * (r / 4);
    }
    out.unitFrictionAtEnds(e, k) = f;
    out.plugFriction(e, k) = f;
  }
}

}  // namespace

void computeFugro05(const AnalysisInput& input, const SegmentGrid& grid, SegmentStresses& stresses,
                    StepArrays& scratch, MethodSteps& out, OutputFile& report) {
  const double radius = equivalentRadius(input);
  for (int k = 1; k <= grid.segmentCount; ++k) {
    if (isSandSegment(grid, k)) {
      sandFriction(input, grid, stresses, out, k, radius);
    } else {
      coneMethodClayFriction(input, grid, stresses, out, report, k);
    }
  }
  computeConeStepValues(input, grid, scratch, out);
}

}  // namespace quarn
