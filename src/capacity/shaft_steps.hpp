// The shaft step stage of the FHWA, USACE, API and cone methods: the unit side friction at every
// penetration step interpolated from the method's segment-end values (none above the
// zero-friction length), and the skin friction accumulated by trapezoids over the length
// increment, optionally reduced in tension and capped by the same integral of the step limits,
// then factored by the LRFD friction factor of the segment whose top lies at each step.
//
// The variants differ in small ways that change the last bits of the results, so each is an
// explicit option: which steps are reduced and limited and when, the rounding order of the
// increment and of the perimeter, and the taper of the perimeter.
#pragma once

#include "model/analysis_state.hpp"
#include "model/codes.hpp"
#include "model/constants.hpp"

namespace quarn {

// Outside diameter in the length unit: inches to feet, millimetres to metres.
inline double diameterInLengthUnit(const AnalysisInput& input) {
  return isEnglish(input) ? input.pile.outsideDiameter / 12.0 : input.pile.outsideDiameter / 1000.0;
}

struct ShaftStepOptions {
  // Increments capped by (limit(i - 1) + limit(i)) dL/2 P with the maximum unit friction of the
  // segment whose top lies at each step, and the profile limited by it (FHWA, USACE, API).
  bool frictionLimit = false;
  // In tension the unit friction is multiplied by tensionReductionFactor (FHWA, USACE, API).
  bool tensionReduction = false;
  // FHWA, USACE: step 1 keeps its interpolated value; every later step is reduced and limited as
  // the increment ending there is formed, so an increment takes the limited value at its top and
  // the unlimited one at its bottom. Otherwise (API) the whole profile is reduced first, the
  // increments take the unreduced-by-limit values at both ends and the profile is limited after.
  bool limitAsItGoes = false;
  // The perimeter narrows with the taper angle below the pile top (FHWA).
  bool taperedPerimeter = false;
  // Rounding order: (a + b) x (dL / 2) x P (FHWA, USACE, cone methods) or (a + b) x dL / 2 x P
  // (API); P = pi x (D in the length unit), or (pi x D) / unit scale for the cone methods.
  bool halvedLengthFirst = true;
  bool perimeterScaledLast = false;
};

// Writes stepDepth (steps 1 .. stepCount + 1), the shared working arrays unitFrictionAtStep (not
// with limitAsItGoes), frictionLimitAtStep (with a friction limit), skinFrictionIncrement (the
// increment ending at step i) and factoredSkinFrictionAtStep, and the method's unit friction
// profile, factored skin friction and settlement column (plain or factored by
// reducedResistanceSwitch; other switch values leave it).
void computeShaftSteps(const AnalysisInput& input, const SegmentGrid& grid,
                       const Table2<double, 2, kMaxSegments>& segmentFriction,
                       const ShaftStepOptions& options, StepArrays& scratch, MethodSteps& out);

}  // namespace quarn
