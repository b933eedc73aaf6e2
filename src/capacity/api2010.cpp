// API RP-2A (2010): the alpha rule in cohesive soil and K sigma'v tan(phi - 5) with the API
// limiting friction in sand, integrated over the penetration steps.
#include <algorithm>

#include "capacity/api_rules.hpp"
#include "capacity/capacity.hpp"
#include "capacity/charts.hpp"
#include "capacity/segment_search.hpp"

namespace quarn {

namespace {

constexpr double kEps = 1.0E-6;

// Unit friction of every segment end: methodUnitFriction (alpha su in clay) and the driver's slot
// (alpha times the remolded strength in clay); in sand both are the API sand value.
void computeApiUnitFriction(AnalysisState& s) {
  const bool english = s.input.unitSystem == kEnglish;
  for (int k = 1; k <= s.grid.segmentCount; ++k) {
    if (s.grid.segmentProperty(k, SoilProperty::soilType) != 1.0) {
      // The bottom-end stress is used for both ends.
      const double alpha = apiClayAlpha(s.grid.segmentProperty(k, SoilProperty::shearStrength), s.stresses.verticalStress(2, k));
      const double f = alpha * s.grid.segmentProperty(k, SoilProperty::shearStrength);
      const double plug = alpha * s.grid.segmentProperty(k, SoilProperty::remoldedShearStrength);
      for (int e = 1; e <= 2; ++e) {
        s.steps.methodUnitFriction(e, k) = f;
        s.driver.unitSideFriction(e, k, kApi) = plug;
      }
    } else {
      const double phi = s.grid.segmentProperty(k, SoilProperty::frictionAngle);
      const double factor = apiSandFrictionFactor(s.grid.segmentProperty(k, SoilProperty::earthPressureCoefficient), phi);
      const double limit = apiFrictionLimitFromDelta(phi - 5.0) * (english ? 1.0 : 47.8);
      for (int e = 1; e <= 2; ++e) {
        const double f = std::min(factor * s.stresses.verticalStress(e, k), limit);
        s.steps.methodUnitFriction(e, k) = f;
        s.driver.unitSideFriction(e, k, kApi) = f;
      }
    }
  }
}

// The maximum unit friction of the segment whose top lies at step i; a sand value given as 9999
// (psf or kPa) stands for the API limit from phi and is replaced by it.
double frictionLimitOfStep(AnalysisState& s, int i) {
  const int k = segmentOrLast(s, i);
  const double asGiven = s.input.unitSystem == kEnglish ? 9999.0 / 1000.0 : 9999.0;
  if (s.grid.segmentProperty(k, SoilProperty::maxUnitFriction) == asGiven && s.grid.segmentProperty(k, SoilProperty::soilType) == 1.0) {
    s.grid.segmentProperty(k, SoilProperty::maxUnitFriction) = apiFrictionLimitFromPhi(s.grid.segmentProperty(k, SoilProperty::frictionAngle), s.input.unitSystem);
  }
  return s.grid.segmentProperty(k, SoilProperty::maxUnitFriction);
}

}  // namespace

void computeApi2010(AnalysisState& s) {
  const int steps = s.grid.stepCount;
  const double diameter = s.input.unitSystem == kEnglish ? s.input.pile.outsideDiameter / 12.0
                                                   : s.input.pile.outsideDiameter / 1000.0;
  const double perimeter = kPiAsWritten * diameter;
  const double dl = s.input.lengthIncrement;

  computeApiUnitFriction(s);
  MethodSteps& out = s.methodSteps(kApi);

  s.steps.stepDepth(1) = 0.0;
  const SegmentDepths depths(s);
  SegmentDepths::Cursor cursor(depths);
  for (int i = 1; i <= steps; ++i) {
    const double z = (i - 1) * s.grid.verticalIncrement;
    if (z - s.input.pile.zeroFrictionLength <= -kEps) {
      s.steps.unitFrictionAtStep(i) = 0.0;
    } else {
      const SegmentAt at = cursor.holding(z);
      s.steps.unitFrictionAtStep(i) =
          valueInSegment(s.steps.methodUnitFriction(1, at.k), s.steps.methodUnitFriction(2, at.k), at);
    }
    s.steps.stepDepth(i + 1) = i * s.grid.verticalIncrement;
  }
  for (int i = 1; i <= steps; ++i) s.steps.frictionLimitAtStep(i) = frictionLimitOfStep(s, i);
  if (s.input.loadingType == kLoadTension) {
    for (int i = 1; i <= steps; ++i) s.steps.unitFrictionAtStep(i) *= s.input.tensionReductionFactor;
  }
  for (int i = 1; i <= steps; ++i) {
    out.unitFriction(i) = std::min(s.steps.unitFrictionAtStep(i), s.steps.frictionLimitAtStep(i));
  }

  // Trapezoidal integration over each length increment, capped by the same integral of the
  // limits; the factored sum takes the LRFD friction factor of segment i.
  s.steps.skinFrictionIncrement(1) = 0.0;
  s.steps.skinFrictionAtStep(1) = 0.0;
  s.steps.factoredSkinFrictionAtStep(1) = 0.0;
  for (int i = 2; i <= steps; ++i) {
    const double friction =
        (s.steps.unitFrictionAtStep(i - 1) + s.steps.unitFrictionAtStep(i)) * dl / 2.0 * perimeter;
    const double cap =
        (s.steps.frictionLimitAtStep(i - 1) + s.steps.frictionLimitAtStep(i)) * dl / 2.0 * perimeter;
    s.steps.skinFrictionIncrement(i) = friction - cap <= kEps ? friction : cap;
  }
  for (int i = 2; i <= steps; ++i) {
    s.steps.skinFrictionAtStep(i) = s.steps.skinFrictionAtStep(i - 1) + s.steps.skinFrictionIncrement(i);
    s.steps.factoredSkinFrictionAtStep(i) =
        s.steps.factoredSkinFrictionAtStep(i - 1) +
        s.steps.skinFrictionIncrement(i) * s.grid.segmentProperty(segmentOrLast(s, i), SoilProperty::frictionFactor);
  }
  for (int i = 2; i <= steps; ++i) {
    if (s.input.reducedResistanceSwitch == 0) {
      out.settlementSkinFriction(i) = s.steps.skinFrictionAtStep(i);
    } else if (s.input.reducedResistanceSwitch == 1) {
      out.settlementSkinFriction(i) = s.steps.factoredSkinFrictionAtStep(i);
    }
  }
  // The tables show the LRFD-factored skin friction.
  for (int i = 1; i <= steps; ++i) out.skinFriction(i) = s.steps.factoredSkinFrictionAtStep(i);
}

}  // namespace quarn
