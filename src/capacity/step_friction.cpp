#include "capacity/step_friction.hpp"

#include <algorithm>
#include <cmath>

#include "capacity/segment_search.hpp"

namespace quarn {

namespace {

// Perimeter of the pile at the bottom of the increment that ends at step depth z; a tapered pile
// narrows by 2 tan(omega) per unit length below its top (the stick-up included).
double perimeterAt(const AnalysisState& s, bool tapered, double z) {
  const double d = diameterInLengthUnit(s);
  const double omega = s.input.pile.taperAngle;
  if (tapered && omega > 0) {
    return kPiAsWritten * (d - 2.0 * std::tan(kRadiansPerDegreeAsWritten * omega) * (z + s.input.pile.stickupLength));
  }
  return kPiAsWritten * d;
}

}  // namespace

void accumulateStepFriction(AnalysisState& s, const StepFrictionTarget& target) {
  const int steps = s.grid.stepCount;
  const double dz = s.grid.verticalIncrement;
  const double dl = s.input.lengthIncrement;
  auto& unit = target.steps.unitFriction;
  auto& limit = s.steps.frictionLimitAtStep;
  auto& factored = s.steps.factoredSkinFrictionAtStep;

  for (int i = 1; i <= steps + 1; ++i) s.steps.stepDepth(i) = (i - 1) * dz;

  // Unit friction at each step depth: nothing above the zero-friction length, below it the
  // method's value interpolated inside the segment that holds the depth.
  const SegmentDepths depths(s);
  SegmentDepths::Cursor cursor(depths);
  for (int i = 1; i <= steps; ++i) {
    const double z = s.steps.stepDepth(i);
    if (z - s.input.pile.zeroFrictionLength <= -1.0E-6) {
      unit(i) = 0;
      continue;
    }
    const SegmentAt at = cursor.holding(z);
    unit(i) = valueInSegment(target.segmentFriction(1, at.k), target.segmentFriction(2, at.k), at);
  }
  // The maximum unit friction of the segment whose top lies at the step.
  for (int i = 1; i <= steps; ++i) limit(i) = s.grid.segmentProperty(segmentOrLast(s, i), SoilProperty::maxUnitFriction);
  if (steps < 2) return;

  factored(1) = 0;
  double plain = 0;
  for (int i = 1; i < steps; ++i) {
    const double p = perimeterAt(s, target.taperedPerimeter, s.steps.stepDepth(i + 1));
    if (s.input.loadingType == kLoadTension) unit(i + 1) *= s.input.tensionReductionFactor;
    double q = (unit(i) + unit(i + 1)) * (dl / 2.0) * p;
    const double qMax = (limit(i) + limit(i + 1)) * (dl / 2.0) * p;
    // The increment used the unlimited value; the step keeps the limited one.
    unit(i + 1) = std::min(limit(i + 1), unit(i + 1));
    if (q - qMax > 1.0E-6) q = qMax;
    s.steps.skinFrictionIncrement(i) = q;
    factored(i + 1) = factored(i) + q * s.grid.segmentProperty(segmentOrLast(s, i + 1), SoilProperty::frictionFactor);
    plain += q;
    if (s.input.reducedResistanceSwitch == 0) {
      target.steps.settlementSkinFriction(i + 1) = plain;
    } else if (s.input.reducedResistanceSwitch == 1) {
      target.steps.settlementSkinFriction(i + 1) = factored(i + 1);
    }
  }
  for (int i = 1; i <= steps; ++i) target.steps.skinFriction(i) = factored(i);
}

}  // namespace quarn
