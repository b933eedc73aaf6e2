// Reading the input data file (unit 7) and the auxiliary CPT file (unit 4), record by record,
// with the derivations that follow some of the records. Every count is checked against the size
// of its table before any row of that table is read.
#include <string>

#include "model/interpolation.hpp"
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
  s.input.title = readTextLine(input, kProjectTextWidth);
  s.input.designer = readTextLine(input, kProjectTextWidth);
  s.input.jobNumber = readTextLine(input, kProjectTextWidth);
}

void readPileRecords(AnalysisState& s, InputFile& input) {
  PileDefinition& pile = s.input.pile;
  readFreeForm(input, {&s.input.unitSystem, &s.input.outputInterval, &s.input.soilLayerCount, &pile.pileEnd});
  checkCount(s.input.soilLayerCount, kMaxSoilRows, "soil rows",
             "record 4 of the input file");

  readFreeForm(input, {&pile.perimeter, &pile.tipAreaInput, &pile.outsideDiameterInput,
                       &pile.insideDiameter, &pile.elasticModulus, &pile.totalPileLength,
                       &pile.stickupLength});
  deriveTipAreaAndDiameters(s);

  readFreeForm(input,
               {&pile.enhancedEndLength, &pile.enhancedEndInsideDiameter, &pile.batterAngle});
  deriveEnhancedEndDefaults(s);

  readFreeForm(input, {&pile.zeroFrictionLength, &s.input.lengthIncrement, &pile.pileType,
                       &pile.taperAngle, &s.input.loadTransferMethod, &s.input.cptDataSwitch,
                       &s.input.reducedResistanceSwitch});
  readFreeForm(input, {&s.input.methodSelected(1), &s.input.methodSelected(2), &s.input.methodSelected(3),
                       &s.input.methodSelected(4), &s.input.methodSelected(5), &s.input.methodSelected(6),
                       &s.input.methodSelected(7), &s.input.methodSelected(8), &s.input.methodSelected(9)});
  readFreeForm(input, {&s.input.profileBottomDepth, &pile.crossSectionAreaInput});
  pile.crossSectionArea = pile.crossSectionAreaInput;
}

// Each row is completed (converted, water table found) before the next one is read.
void readSoilRows(AnalysisState& s, InputFile& input) {
  for (int i = 1; i <= s.input.soilLayerCount; ++i) {
    readFreeForm(input, {&s.input.soilDepth(i), &s.input.soilProperty(i, 1), &s.input.soilProperty(i, 2),
                         &s.input.soilProperty(i, 3), &s.input.soilProperty(i, 4), &s.input.soilProperty(i, 5)});
    readFreeForm(input,
                 {&s.input.soilProperty(i, 6), &s.input.soilProperty(i, 7), &s.input.soilProperty(i, 8),
                  &s.input.soilProperty(i, 9), &s.input.soilProperty(i, 10), &s.input.soilProperty(i, 11),
                  &s.input.soilProperty(i, 12), &s.input.soilProperty(i, 13), &s.input.soilProperty(i, 14),
                  &s.input.soilProperty(i, 15), &s.input.soilProperty(i, 16), &s.input.soilProperty(i, 17),
                  &s.input.soilProperty(i, 18), &s.input.soilProperty(i, 19)});
    deriveSoilRow(s, i);
  }
}

void readTzOutputDepths(AnalysisState& s, InputFile& input) {
  readFreeForm(input, {&s.input.tzDepthSwitch});
  if (s.input.tzDepthSwitch != 1) return;
  readFreeForm(input, {&s.input.tzDepthCount});
  checkCount(s.input.tzDepthCount, kMaxTzDepths, "t-z output depths",
             "record 13 of the input file");
  for (int k = 1; k <= s.input.tzDepthCount; ++k) readFreeForm(input, {&s.input.tzDepth(k)});
}

void readLoadingAndOptions(AnalysisState& s, InputFile& input) {
  readFreeForm(input, {&s.input.loadingType, &s.input.tensionReductionFactor});
  readFreeForm(input, {&s.input.icpClayDrained, &s.input.plugCondition, &s.input.usaceLongPile});
}

void readSectionTable(AnalysisState& s, InputFile& input) {
  PileDefinition& pile = s.input.pile;
  readFreeForm(input, {&pile.sectionCount, &pile.sectionOption});
  checkCount(pile.sectionCount, kMaxSectionRows, "cross-section rows",
             "record 17 of the input file");
  for (int k = 1; k <= pile.sectionCount; ++k) {
    readFreeForm(input, {&pile.sectionDistance(k), &pile.sectionArea(k)});
  }
}

void readTzModifiers(AnalysisState& s, InputFile& input) {
  readFreeForm(input, {&s.input.tzModifierSwitch});
  if (s.input.tzModifierSwitch != 1) return;
  TzModifierTable& table = s.input.tzModifiers;
  readFreeForm(input, {&table.rowCount});
  checkCount(table.rowCount, kMaxModifierRows, "t-z modifier rows",
             "record 21 of the input file");
  for (int k = 1; k <= table.rowCount; ++k) {
    readFreeForm(input,
                 {&table.depth(k), &table.loadMultiplier(k), &table.movementMultiplier(k)});
  }
}

void readTipMovements(AnalysisState& s, InputFile& input) {
  readFreeForm(input, {&s.input.tipMovementSwitch});
  if (s.input.tipMovementSwitch != 1) return;
  readFreeForm(input, {&s.input.tipMovementCount});
  checkCount(s.input.tipMovementCount, kMaxTipMovements, "tip movements",
             "record 24 of the input file");
  for (int k = 1; k <= s.input.tipMovementCount; ++k) readFreeForm(input, {&s.input.tipMovement(k)});
}

void readTipCurveModifiers(AnalysisState& s, InputFile& input) {
  readFreeForm(input, {&s.input.tipModifierSwitch});
  if (s.input.tipModifierSwitch != 1) return;
  readFreeForm(input, {&s.input.tipModifiers.loadMultiplier, &s.input.tipModifiers.movementMultiplier});
}

}  // namespace

void readInputFile(AnalysisState& s, InputFile& input) {
  readProjectIdentification(s, input);
  readPileRecords(s, input);
  readSoilRows(s, input);
  readTzOutputDepths(s, input);
  readLoadingAndOptions(s, input);
  readSectionTable(s, input);
  readFreeForm(input, {&s.input.usaceCriticalDepthMethod, &s.input.usaceCriticalDepth});
  readTzModifiers(s, input);
  readTipMovements(s, input);
  readTipCurveModifiers(s, input);
}

void readAuxiliaryFile(AnalysisState& s, InputFile& aux) {
  std::int32_t notUsed = 0;
  readFreeForm(aux, {&notUsed, &s.input.cptPointCount});
  checkCount(s.input.cptPointCount, kMaxCptPoints, "CPT points",
             "record 1 of the auxiliary file");
  for (int k = 1; k <= s.input.cptPointCount; ++k) {
    readFreeForm(aux, {&s.input.cptDepth(k), &s.input.cptConeResistance(k)});
  }
  s.input.cptDepthsAscending = breakpointsAscending(s.input.cptDepth.view(1, s.input.cptPointCount));
}

}  // namespace quarn
