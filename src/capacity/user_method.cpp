// Unit load transfers given by the user ("GENERAL METHOD"): the engine only integrates them. The
// skin friction at each penetration step adds the user's unit skin friction of the segment holding
// the new tip times the perimeter over one length increment; the end bearing is the user's unit
// end bearing at the tip times the tip area (the annulus when the pile is unplugged). No averaging
// and no plug analysis; in tension the capacity driver replaces the tip values by the self weight.
//
// Source: none; the values are the user's own (for example from a load test).
// Units: English ft, in, kip/ft2 (ksf), kip; SI m, mm, kPa, kN.
#include "capacity/capacity.hpp"
#include "capacity/segment_search.hpp"

namespace quarn {

namespace {

// Tip area (ft2 / m2): the annulus of an unplugged pile, otherwise the full section; a tip area
// given by the user replaces either.
double userTipArea(const AnalysisInput& input) {
  if (input.pile.tipArea > 0.0001) return input.pile.tipArea;
  const bool english = input.unitSystem == kEnglish;
  const double outside = input.pile.outsideDiameter;
  if (input.plugCondition == kPlugImposedUnplugged) {
    const double inside = input.pile.enhancedEndInsideDiameter;
    return kQuarterPiAsWritten * (outside * outside - inside * inside) /
           (english ? 144.0 : 1000000.0);
  }
  const double diameter = outside / (english ? 12.0 : 1000.0);
  return kQuarterPiAsWritten * diameter * diameter;
}

}  // namespace

void computeUserLoadTransfer(const AnalysisInput& input, const SegmentGrid& grid,
                             StepArrays& scratch, MethodSteps& out) {
  const double diameter =
      input.pile.outsideDiameter / (input.unitSystem == kEnglish ? 12.0 : 1000.0);
  const double perimeter = kPiAsWritten * diameter;
  const double area = userTipArea(input);

  scratch.stepDepth(1) = 0;
  out.tip(1) = grid.segmentProperty(1, SoilProperty::userUnitBearing) * area;
  out.skinFriction(1) = 0;
  const SegmentDepths depths(grid);
  SegmentDepths::Cursor cursor(depths);
  // The profile is the user's unit skin friction of the segment holding each step.
  out.unitFriction(1) = grid.segmentProperty(cursor.holding(0.0).k, 13);
  for (int i = 2; i <= grid.stepCount; ++i) {
    const double z = (i - 1) * grid.verticalIncrement;
    scratch.stepDepth(i) = z;
    const int k = cursor.holding(z).k;
    out.tip(i) = grid.segmentProperty(k, SoilProperty::userUnitBearing) * area;
    out.unitFriction(i) = grid.segmentProperty(k, SoilProperty::userUnitFriction);
    // The friction of the segment holding the new tip over the whole increment, with the LRFD
    // factor of segment i.
    const double lrfdFactor =
        grid.segmentProperty(segmentOrLast(grid, i), SoilProperty::frictionFactor);
    out.skinFriction(i) =
        out.skinFriction(i - 1) + lrfdFactor * input.lengthIncrement * perimeter *
                                      grid.segmentProperty(k, SoilProperty::userUnitFriction);
  }
}

}  // namespace quarn
