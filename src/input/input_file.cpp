// Reading the input data file (unit 7) and the auxiliary CPT file (unit 4), record by record,
// with the derivations that follow some of the records. Every count is checked against the size
// of its table before any row of that table is read.
#include <string>

#include "engine/interpolation.hpp"
#include "input/input.hpp"
#include "textio/free_form.hpp"

namespace quarn {

namespace {

constexpr std::size_t kProjectTextWidth = 72;  // title, designer, job number

// Rejects a count that its table cannot hold.
void checkCount(int count, int limit, const char* what, const char* record) {
  if (count <= limit) return;
  throw RunStopped{3, "input rejected: " + std::string(record) + " gives " +
                          std::to_string(count) + " " + what + "; at most " +
                          std::to_string(limit) + " are allowed"};
}

void readProjectIdentification(AnalysisState& s, InputFile& input) {
  s.title = readTextLine(input, kProjectTextWidth);
  s.designer = readTextLine(input, kProjectTextWidth);
  s.jobNumber = readTextLine(input, kProjectTextWidth);
}

void readPileRecords(AnalysisState& s, InputFile& input) {
  PileDefinition& pile = s.pile;
  readFreeForm(input, {&s.unitSystem, &s.outputInterval, &s.soilLayerCount, &pile.pileEnd});
  checkCount(s.soilLayerCount, kMaxSoilRows, "soil rows",
             "record 4 of the input file");

  readFreeForm(input, {&pile.perimeter, &pile.tipAreaInput, &pile.outsideDiameterInput,
                       &pile.insideDiameter, &pile.elasticModulus, &pile.totalPileLength,
                       &pile.stickupLength});
  deriveTipAreaAndDiameters(s);

  readFreeForm(input,
               {&pile.enhancedEndLength, &pile.enhancedEndInsideDiameter, &pile.batterAngle});
  deriveEnhancedEndDefaults(s);

  readFreeForm(input, {&pile.zeroFrictionLength, &s.lengthIncrement, &pile.pileType,
                       &pile.taperAngle, &s.loadTransferMethod, &s.cptDataSwitch,
                       &s.reducedResistanceSwitch});
  readFreeForm(input, {&s.methodSelected(1), &s.methodSelected(2), &s.methodSelected(3),
                       &s.methodSelected(4), &s.methodSelected(5), &s.methodSelected(6),
                       &s.methodSelected(7), &s.methodSelected(8), &s.methodSelected(9)});
  readFreeForm(input, {&s.profileBottomDepth, &pile.crossSectionAreaInput});
  pile.crossSectionArea = pile.crossSectionAreaInput;
}

// Each row is completed (converted, water table found) before the next one is read.
void readSoilRows(AnalysisState& s, InputFile& input) {
  for (int i = 1; i <= s.soilLayerCount; ++i) {
    readFreeForm(input, {&s.soilDepth(i), &s.soilProperty(i, 1), &s.soilProperty(i, 2),
                         &s.soilProperty(i, 3), &s.soilProperty(i, 4), &s.soilProperty(i, 5)});
    readFreeForm(input,
                 {&s.soilProperty(i, 6), &s.soilProperty(i, 7), &s.soilProperty(i, 8),
                  &s.soilProperty(i, 9), &s.soilProperty(i, 10), &s.soilProperty(i, 11),
                  &s.soilProperty(i, 12), &s.soilProperty(i, 13), &s.soilProperty(i, 14),
                  &s.soilProperty(i, 15), &s.soilProperty(i, 16), &s.soilProperty(i, 17),
                  &s.soilProperty(i, 18), &s.soilProperty(i, 19)});
    deriveSoilRow(s, i);
  }
}

void readTzOutputDepths(AnalysisState& s, InputFile& input) {
  readFreeForm(input, {&s.tzDepthSwitch});
  if (s.tzDepthSwitch != 1) return;
  readFreeForm(input, {&s.tzDepthCount});
  checkCount(s.tzDepthCount, kMaxTzDepths, "t-z output depths",
             "record 13 of the input file");
  for (int k = 1; k <= s.tzDepthCount; ++k) readFreeForm(input, {&s.tzDepth(k)});
}

void readLoadingAndOptions(AnalysisState& s, InputFile& input) {
  readFreeForm(input, {&s.loadingType, &s.tensionReductionFactor});
  readFreeForm(input, {&s.icpClayDrained, &s.plugCondition, &s.usaceLongPile});
}

void readSectionTable(AnalysisState& s, InputFile& input) {
  PileDefinition& pile = s.pile;
  readFreeForm(input, {&pile.sectionCount, &pile.sectionOption});
  checkCount(pile.sectionCount, kMaxSectionRows, "cross-section rows",
             "record 17 of the input file");
  for (int k = 1; k <= pile.sectionCount; ++k) {
    readFreeForm(input, {&pile.sectionDistance(k), &pile.sectionArea(k)});
  }
}

void readTzModifiers(AnalysisState& s, InputFile& input) {
  readFreeForm(input, {&s.tzModifierSwitch});
  if (s.tzModifierSwitch != 1) return;
  TzModifierTable& table = s.tzModifiers;
  readFreeForm(input, {&table.rowCount});
  checkCount(table.rowCount, kMaxModifierRows, "t-z modifier rows",
             "record 21 of the input file");
  for (int k = 1; k <= table.rowCount; ++k) {
    readFreeForm(input,
                 {&table.depth(k), &table.loadMultiplier(k), &table.movementMultiplier(k)});
  }
}

void readTipMovements(AnalysisState& s, InputFile& input) {
  readFreeForm(input, {&s.tipMovementSwitch});
  if (s.tipMovementSwitch != 1) return;
  readFreeForm(input, {&s.tipMovementCount});
  checkCount(s.tipMovementCount, kMaxTipMovements, "tip movements",
             "record 24 of the input file");
  for (int k = 1; k <= s.tipMovementCount; ++k) readFreeForm(input, {&s.tipMovement(k)});
}

void readTipCurveModifiers(AnalysisState& s, InputFile& input) {
  readFreeForm(input, {&s.tipModifierSwitch});
  if (s.tipModifierSwitch != 1) return;
  readFreeForm(input, {&s.tipModifiers.loadMultiplier, &s.tipModifiers.movementMultiplier});
}

}  // namespace

void readInputFile(AnalysisState& s, InputFile& input) {
  readProjectIdentification(s, input);
  readPileRecords(s, input);
  readSoilRows(s, input);
  readTzOutputDepths(s, input);
  readLoadingAndOptions(s, input);
  readSectionTable(s, input);
  readFreeForm(input, {&s.usaceCriticalDepthMethod, &s.usaceCriticalDepth});
  readTzModifiers(s, input);
  readTipMovements(s, input);
  readTipCurveModifiers(s, input);
}

void readAuxiliaryFile(AnalysisState& s, InputFile& aux) {
  std::int32_t notUsed = 0;
  readFreeForm(aux, {&notUsed, &s.cptPointCount});
  checkCount(s.cptPointCount, kMaxCptPoints, "CPT points",
             "record 1 of the auxiliary file");
  for (int k = 1; k <= s.cptPointCount; ++k) {
    readFreeForm(aux, {&s.cptDepth(k), &s.cptConeResistance(k)});
  }
  s.cptDepthsAscending = breakpointsAscending(s.cptDepth.view(1, s.cptPointCount));
}

}  // namespace quarn
