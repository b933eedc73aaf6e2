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
  const bool english = s.unitSystem == kEnglish;
  for (int k = 1; k <= s.segmentCount; ++k) {
    if (s.segmentProperty(k, 1) != 1.0) {
      // The bottom-end stress is used for both ends.
      const double alpha = apiClayAlpha(s.segmentProperty(k, 8), s.verticalStress(2, k));
      const double f = alpha * s.segmentProperty(k, 8);
      const double plug = alpha * s.segmentProperty(k, 9);
      for (int e = 1; e <= 2; ++e) {
        s.methodUnitFriction(e, k) = f;
        s.unitSideFriction(e, k, kMethodApi2010) = plug;
      }
    } else {
      const double phi = s.segmentProperty(k, 4);
      const double factor = apiSandFrictionFactor(s.segmentProperty(k, 2), phi);
      const double limit = apiFrictionLimitFromDelta(phi - 5.0) * (english ? 1.0 : 47.8);
      for (int e = 1; e <= 2; ++e) {
        const double f = std::min(factor * s.verticalStress(e, k), limit);
        s.methodUnitFriction(e, k) = f;
        s.unitSideFriction(e, k, kMethodApi2010) = f;
      }
    }
  }
}

// The maximum unit friction of the segment whose top lies at step i; a sand value given as 9999
// (psf or kPa) stands for the API limit from phi and is replaced by it.
double frictionLimitOfStep(AnalysisState& s, int i) {
  const int k = segmentOrLast(s, i);
  const double asGiven = s.unitSystem == kEnglish ? 9999.0 / 1000.0 : 9999.0;
  if (s.segmentProperty(k, 6) == asGiven && s.segmentProperty(k, 1) == 1.0) {
    s.segmentProperty(k, 6) = apiFrictionLimitFromPhi(s.segmentProperty(k, 4), s.unitSystem);
  }
  return s.segmentProperty(k, 6);
}

}  // namespace

void computeApi2010(AnalysisState& s) {
  const int steps = s.stepCount;
  const double diameter = s.unitSystem == kEnglish ? s.pile.outsideDiameter / 12.0
                                                   : s.pile.outsideDiameter / 1000.0;
  const double perimeter = 3.14159 * diameter;
  const double dl = s.lengthIncrement;

  computeApiUnitFriction(s);

  s.stepDepth(1) = 0.0;
  const SegmentDepths depths(s);
  SegmentDepths::Cursor cursor(depths);
  for (int i = 1; i <= steps; ++i) {
    const double z = (i - 1) * s.verticalIncrement;
    if (z - s.pile.zeroFrictionLength <= -kEps) {
      s.unitFrictionAtStep(i) = 0.0;
    } else {
      const SegmentAt at = cursor.holding(z);
      s.unitFrictionAtStep(i) =
          valueInSegment(s.methodUnitFriction(1, at.k), s.methodUnitFriction(2, at.k), at);
    }
    s.stepDepth(i + 1) = i * s.verticalIncrement;
  }
  for (int i = 1; i <= steps; ++i) s.frictionLimitAtStep(i) = frictionLimitOfStep(s, i);
  if (s.loadingType == 1) {
    for (int i = 1; i <= steps; ++i) s.unitFrictionAtStep(i) *= s.tensionReductionFactor;
  }
  for (int i = 1; i <= steps; ++i) {
    s.unitSideFrictionAtStep(i) = std::min(s.unitFrictionAtStep(i), s.frictionLimitAtStep(i));
  }

  // Trapezoidal integration over each length increment, capped by the same integral of the
  // limits; the factored sum takes the LRFD friction factor of segment i.
  s.skinFrictionIncrement(1) = 0.0;
  s.skinFrictionAtStep(1) = 0.0;
  s.factoredSkinFrictionAtStep(1) = 0.0;
  for (int i = 2; i <= steps; ++i) {
    const double friction =
        (s.unitFrictionAtStep(i - 1) + s.unitFrictionAtStep(i)) * dl / 2.0 * perimeter;
    const double cap =
        (s.frictionLimitAtStep(i - 1) + s.frictionLimitAtStep(i)) * dl / 2.0 * perimeter;
    s.skinFrictionIncrement(i) = friction - cap <= kEps ? friction : cap;
  }
  for (int i = 2; i <= steps; ++i) {
    s.skinFrictionAtStep(i) = s.skinFrictionAtStep(i - 1) + s.skinFrictionIncrement(i);
    s.factoredSkinFrictionAtStep(i) =
        s.factoredSkinFrictionAtStep(i - 1) +
        s.skinFrictionIncrement(i) * s.segmentProperty(segmentOrLast(s, i), 15);
  }
  for (int i = 2; i <= steps; ++i) {
    if (s.reducedResistanceSwitch == 0) {
      s.settlementSkinFriction(i, kSelectApi) = s.skinFrictionAtStep(i);
    } else if (s.reducedResistanceSwitch == 1) {
      s.settlementSkinFriction(i, kSelectApi) = s.factoredSkinFrictionAtStep(i);
    }
  }
  for (int i = 2; i <= steps; ++i) s.skinFrictionAtStep(i) = s.factoredSkinFrictionAtStep(i);
}

}  // namespace quarn
