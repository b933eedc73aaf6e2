// API RP-2A (2010) side friction of a driven pile: the alpha rule in cohesive soil and
// K sigma'v tan(phi - 5) with the API limiting friction in sand, integrated over the penetration
// steps by the shaft step stage (friction limit, tension reduction).
//
// Source: American Petroleum Institute, "Recommended Practice for Planning, Designing and
// Constructing Fixed Offshore Platforms - Working Stress Design", API RP 2A-WSD, 21st edition
// (2000) with its supplements to 2010.
// Units: English ft, in, kip/ft2 (ksf), kip; SI m, mm, kPa, kN.
#include <algorithm>

#include "capacity/api_rules.hpp"
#include "capacity/capacity.hpp"
#include "capacity/charts.hpp"
#include "capacity/segment_search.hpp"
#include "capacity/shaft_steps.hpp"

namespace quarn {

namespace {

// Unit friction of every segment end: unitFrictionAtEnds (alpha su in clay) and plugFriction
// (alpha times the remolded strength in clay); in sand both are the API sand value.
void computeApiUnitFriction(const AnalysisInput& input, const SegmentGrid& grid,
                            SegmentStresses& stresses, MethodSteps& out) {
  const bool english = input.unitSystem == kEnglish;
  for (int k = 1; k <= grid.segmentCount; ++k) {
    if (grid.segmentProperty(k, SoilProperty::soilType) != 1.0) {
      // The bottom-end stress is used for both ends.
      const double alpha = apiClayAlpha(grid.segmentProperty(k, SoilProperty::shearStrength),
                                        floorBottomStress(stresses, k));
      const double f = alpha * grid.segmentProperty(k, SoilProperty::shearStrength);
      const double plug = alpha * grid.segmentProperty(k, SoilProperty::remoldedShearStrength);
      for (int e = 1; e <= 2; ++e) {
        out.unitFrictionAtEnds(e, k) = f;
        out.plugFriction(e, k) = plug;
      }
    } else {
      const double phi = grid.segmentProperty(k, SoilProperty::frictionAngle);
      const double factor = apiSandFrictionFactor(
          grid.segmentProperty(k, SoilProperty::earthPressureCoefficient), phi);
      const double limit = apiFrictionLimitFromDelta(phi - 5.0) * (english ? 1.0 : 47.8);
      for (int e = 1; e <= 2; ++e) {
        const double f = std::min(factor * stresses.verticalStress(e, k), limit);
        out.unitFrictionAtEnds(e, k) = f;
        out.plugFriction(e, k) = f;
      }
    }
  }
}

// The hand-over of the API limit: the maximum unit friction of a sand segment whose top lies at
// a penetration step, given as 9999 (psf or kPa), stands for the API limit from phi and is
// replaced by it in the segment grid (column maxUnitFriction), where the step stage and the
// driver's plug friction read it.
void replaceApiFrictionLimits(const AnalysisInput& input, SegmentGrid& grid) {
  const double asGiven = isEnglish(input) ? 9999.0 / 1000.0 : 9999.0;
  for (int i = 1; i <= grid.stepCount; ++i) {
    const int k = segmentOrLast(grid, i);
    if (grid.segmentProperty(k, SoilProperty::maxUnitFriction) == asGiven &&
        grid.segmentProperty(k, SoilProperty::soilType) == 1.0) {
      grid.segmentProperty(k, SoilProperty::maxUnitFriction) = apiFrictionLimitFromPhi(
          grid.segmentProperty(k, SoilProperty::frictionAngle), input.unitSystem);
    }
  }
}

}  // namespace

void computeApi2010(const AnalysisInput& input, SegmentGrid& grid, SegmentStresses& stresses,
                    StepArrays& scratch, MethodSteps& out) {
  computeApiUnitFriction(input, grid, stresses, out);
  replaceApiFrictionLimits(input, grid);
  computeShaftSteps(input, grid, out.unitFrictionAtEnds,
                    {.frictionLimit = true, .tensionReduction = true, .halvedLengthFirst = false},
                    scratch, out);
}

}  // namespace quarn
