// The rows of a method's capacity table, formed from its results at every penetration step: the
// tip (self weight in tension) times the LRFD bearing factor of segment i is the end bearing, the
// skin friction is the method's factored cumulative value, the ultimate capacity their sum. When
// the method is the one named for the load-settlement analysis, its unit side friction profile and
// its tip before the bearing factor are handed over.
#include <cmath>

#include "capacity/capacity.hpp"
#include "capacity/segment_search.hpp"

namespace quarn {

void formCapacityRows(const AnalysisInput& input, const SegmentGrid& grid, Method method,
                      const MethodSteps& steps, CapacityTables& tables,
                      LoadTransferHandover& handover) {
  const int stepCount = grid.stepCount;
  const bool feedsSettlement = method == input.loadTransferMethod;
  const double cosBatter = std::cos(input.pile.batterAngle);
  for (int i = 1; i <= stepCount; ++i) {
    const double tip = steps.tip(i);
    const double endBearing =
        tip * grid.segmentProperty(segmentOrLast(grid, i), SoilProperty::bearingFactor);
    if (feedsSettlement) {
      handover.sideFrictionProfile(i) = steps.unitFriction(i);
      handover.loadTransferTipAtStep(i) = tip;
      if (i == stepCount) handover.tipCapacity = tip;
    }
    const double pileLength = (i - 1) * input.lengthIncrement;
    CapacityRow& row = tables.capacityRows(i);
    row.pileLength = pileLength;
    row.depth = pileLength * cosBatter;
    row.skinFriction = steps.skinFriction(i);
    row.endBearing = endBearing;
    row.ultimateCapacity = steps.skinFriction(i) + endBearing;
    row.plugState = steps.plugState(i);
    row.plugLength = steps.plugLength(i);
    row.unitSideFriction = steps.unitFriction(i);
  }
  if (feedsSettlement) handover.loadTransferCaptured = true;
}

}  // namespace quarn
