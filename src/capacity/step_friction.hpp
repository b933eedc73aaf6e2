// The step stage that the FHWA and USACE methods share: the unit side friction at every
// penetration step interpolated from the method's segment-end values, the limit of each step, and
// the skin friction accumulated by trapezoids over the length increment, capped by the same
// integral of the limits and factored by the LRFD friction factor.
#pragma once

#include "model/analysis_state.hpp"
#include "model/codes.hpp"
#include "model/constants.hpp"

namespace quarn {

// Outside diameter in the length unit: inches to feet, millimetres to metres.
inline double diameterInLengthUnit(const AnalysisState& s) {
  return s.input.unitSystem == kEnglish ? s.input.pile.outsideDiameter / 12.0
                                  : s.input.pile.outsideDiameter / 1000.0;
}

struct StepFrictionTarget {
  const Table2<double, 2, kMaxSegments>& segmentFriction;  // the method's (end, segment) values
  MethodSteps& steps;     // receives the unit friction, skin friction and settlement column
  bool taperedPerimeter;  // the perimeter narrows with the taper angle
};

// Writes stepDepth (steps 1 .. stepCount + 1), the target's unit friction, LRFD-factored skin
// friction and settlement column per step, and the shared frictionLimitAtStep,
// skinFrictionIncrement (increment from step i to i + 1 at i) and factoredSkinFrictionAtStep.
void accumulateStepFriction(AnalysisState& s, const StepFrictionTarget& target);

}  // namespace quarn
