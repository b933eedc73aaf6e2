// Copies of the run's input for a caller that asked for the run's numbers.
#include "model/run_results.hpp"

namespace quarn {

// Each list is cleared before it is filled, so a second capture into the same results replaces the
// first instead of adding to it. Switches that become booleans are true only for the value 1.
void captureRunInput(const AnalysisInput& input, RunResults& results) {
  RunInput& in = results.input;
  const PileDefinition& pile = input.pile;
  in.title = input.title;
  in.designer = input.designer;
  in.jobNumber = input.jobNumber;
  in.unitSystem = input.unitSystem;
  in.outputInterval = input.outputInterval;
  in.pileEnd = pile.pileEnd;
  in.perimeter = pile.perimeter;
  in.tipArea = pile.tipArea;
  in.outsideDiameter = pile.outsideDiameter;
  in.insideDiameter = pile.insideDiameter;
  in.elasticModulus = pile.elasticModulus;
  in.totalPileLength = pile.totalPileLength;
  in.stickupLength = pile.stickupLength;
  in.enhancedEndLength = pile.enhancedEndLength;
  in.enhancedEndInsideDiameter = pile.enhancedEndInsideDiameter;
  in.batterAngle = pile.batterAngle;
  in.zeroFrictionLength = pile.zeroFrictionLength;
  in.lengthIncrement = input.lengthIncrement;
  in.pileType = pile.pileType;
  in.taperAngle = pile.taperAngle;
  in.loadTransferMethod = input.loadTransferMethod;
  in.cptDataSwitch = input.cptDataSwitch;
  in.reducedResistanceSwitch = input.reducedResistanceSwitch;
  // Methods are numbered from 1 but stored from 0, so the flag of method 3 lands in slot 2.
  for (int m = 1; m <= kDeckMethodCount; ++m) {
    in.methodSelected[m - 1] = input.methodSelected(m);
  }
  in.unifiedMethod = input.methodSelected(kUnified) == 1;
  in.profileBottomDepth = input.profileBottomDepth;
  in.crossSectionArea = pile.crossSectionAreaInput;

  in.soilRows.clear();
  // The loop stops at the smaller of the stated count and the table limit, as do the other row
  // loops here; a count of zero or less leaves the list empty.
  for (int i = 1; i <= input.soilLayerCount && i <= kMaxSoilRows; ++i) {
    RunInput::SoilRow row;
    row.depth = input.soilDepth(i);
    for (int j = 1; j <= kSoilPropertyCount; ++j) row.property[j - 1] = input.soilProperty(i, j);
    in.soilRows.push_back(row);
  }

  in.tzDepths.clear();
  // With the switch at any value but 1 the count is ignored and the list stays empty.
  if (input.tzDepthSwitch == 1) {
    for (int k = 1; k <= input.tzDepthCount && k <= kMaxTzDepths; ++k) {
      in.tzDepths.push_back(input.tzDepth(k));
    }
  }
  in.loadingType = input.loadingType;
  in.tensionReductionFactor = input.tensionReductionFactor;
  in.icpClayDrained = input.icpClayDrained;
  in.plugCondition = input.plugCondition;
  in.usaceLongPile = input.usaceLongPile;
  in.sectionOption = pile.sectionOption;
  in.sections.clear();
  for (int k = 1; k <= pile.sectionCount && k <= kMaxSectionRows; ++k) {
    in.sections.push_back({pile.sectionDistance(k), pile.sectionArea(k)});
  }
  in.usaceCriticalDepthMethod = input.usaceCriticalDepthMethod;
  in.usaceCriticalDepth = input.usaceCriticalDepth;

  // The flag is kept beside the list because a switch of 1 with no rows also gives an empty list.
  in.tzModifiersGiven = input.tzModifierSwitch == 1;
  in.tzModifiers.clear();
  if (in.tzModifiersGiven) {
    const TzModifierTable& table = input.tzModifiers;
    for (int k = 1; k <= table.rowCount && k <= kMaxModifierRows; ++k) {
      in.tzModifiers.push_back(
          {table.depth(k), table.loadMultiplier(k), table.movementMultiplier(k)});
    }
  }
  in.tipMovementsGiven = input.tipMovementSwitch == 1;
  in.tipMovements.clear();
  if (in.tipMovementsGiven) {
    for (int k = 1; k <= input.tipMovementCount && k <= kMaxTipMovements; ++k) {
      in.tipMovements.push_back(input.tipMovement(k));
    }
  }
  // The two multipliers are copied whatever the switch says, so read them together with this flag.
  in.tipCurveModifiersGiven = input.tipModifierSwitch == 1;
  in.tipLoadMultiplier = input.tipModifiers.loadMultiplier;
  in.tipMovementMultiplier = input.tipModifiers.movementMultiplier;

  // Points are copied by their count alone; cptDataSwitch is not consulted here.
  in.cptPoints.clear();
  for (int k = 1; k <= input.cptPointCount && k <= kMaxCptPoints; ++k) {
    in.cptPoints.push_back({input.cptDepth(k), input.cptConeResistance(k)});
  }
  // Set last, so the flag goes up only once every field and list above has been copied.
  results.inputRead = true;
}

// Appends without clearing, so curves keep the order of the calls. All kCurvePointCount points are
// copied whatever curve.pointCount holds; entries never written come out as 0.
void captureTzCurve(std::vector<TzCurve>& curves, int number, double depth,
                    const LoadTransferCurve& curve) {
  TzCurve captured{number, depth, {}};
  captured.points.reserve(kCurvePointCount);
  for (int p = 1; p <= kCurvePointCount; ++p) {
    // Load goes first and movement second, the reverse of the member order in LoadTransferCurve.
    captured.points.push_back({curve.load(p), curve.movement(p)});
  }
  curves.push_back(std::move(captured));
}

namespace {

// Finds the entry of a tip movement numbered from 1, growing the list on demand: 3 on an empty
// list makes three entries and returns index 2. Numbers below 1 share index 0. Growth can move the
// entries, so a returned reference must not be kept across a call with a higher number.
LoadSettlementPoint& pointOf(RunResults& results, int tipMovement) {
  const auto index = static_cast<std::size_t>(tipMovement > 1 ? tipMovement - 1 : 0);
  if (results.loadSettlement.size() <= index) results.loadSettlement.resize(index + 1);
  return results.loadSettlement[index];
}

}  // namespace

std::vector<DistributionPoint>& distributionWithRoom(RunResults& results, int tipMovement,
                                                     int count) {
  std::vector<DistributionPoint>& list = pointOf(results, tipMovement).distribution;
  // Room is added to what the list already holds: 20 points and a count of 50 reserve 70. Nothing
  // is cleared, so a repeated march would append after the earlier points.
  if (count > 0) list.reserve(list.size() + static_cast<std::size_t>(count));
  return list;
}

// Sets only the four totals and leaves the distribution alone, so it can run before or after
// distributionWithRoom for the same tip movement.
void captureLoadSettlementPoint(RunResults& results, int tipMovement, double topLoad,
                                double topMovement, double tipLoad, double tipMovementValue) {
  LoadSettlementPoint& point = pointOf(results, tipMovement);
  point.topLoad = topLoad;
  point.topMovement = topMovement;
  point.tipLoad = tipLoad;
  point.tipMovement = tipMovementValue;
}

}  // namespace quarn
