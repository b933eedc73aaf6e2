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

void readProjectIdentification(InputFile& input, AnalysisInput& in) {
  in.title = readTextLine(input, kProjectTextWidth);
  in.designer = readTextLine(input, kProjectTextWidth);
  in.jobNumber = readTextLine(input, kProjectTextWidth);
}

void readPileRecords(InputFile& input, AnalysisInput& in) {
  PileDefinition& pile = in.pile;
  readFreeForm(input, {&in.unitSystem, &in.outputInterval, &in.soilLayerCount, &pile.pileEnd});
  checkCount(in.soilLayerCount, kMaxSoilRows, "soil rows",
             "record 4 of the input file");

  readFreeForm(input, {&pile.perimeter, &pile.tipAreaInput, &pile.outsideDiameterInput,
                       &pile.insideDiameter, &pile.elasticModulus, &pile.totalPileLength,
                       &pile.stickupLength});
  deriveTipAreaAndDiameters(pile, in.unitSystem);

  readFreeForm(input,
               {&pile.enhancedEndLength, &pile.enhancedEndInsideDiameter, &pile.batterAngle});
  deriveEnhancedEndDefaults(pile);

  readFreeForm(input, {&pile.zeroFrictionLength, &in.lengthIncrement, &pile.pileType,
                       &pile.taperAngle, &in.loadTransferMethod, &in.cptDataSwitch,
                       &in.reducedResistanceSwitch});
  readFreeForm(input, {&in.methodSelected(1), &in.methodSelected(2), &in.methodSelected(3),
                       &in.methodSelected(4), &in.methodSelected(5), &in.methodSelected(6),
                       &in.methodSelected(7), &in.methodSelected(8), &in.methodSelected(9)});
  readFreeForm(input, {&in.profileBottomDepth, &pile.crossSectionAreaInput});
  pile.crossSectionArea = pile.crossSectionAreaInput;
}

// Each row is completed (converted, water table found) before the next one is read.
void readSoilRows(InputFile& input, AnalysisInput& in) {
  for (int i = 1; i <= in.soilLayerCount; ++i) {
    readFreeForm(input, {&in.soilDepth(i), &in.soilProperty(i, 1), &in.soilProperty(i, 2),
                         &in.soilProperty(i, 3), &in.soilProperty(i, 4), &in.soilProperty(i, 5)});
    readFreeForm(input,
                 {&in.soilProperty(i, 6), &in.soilProperty(i, 7), &in.soilProperty(i, 8),
                  &in.soilProperty(i, 9), &in.soilProperty(i, 10), &in.soilProperty(i, 11),
                  &in.soilProperty(i, 12), &in.soilProperty(i, 13), &in.soilProperty(i, 14),
                  &in.soilProperty(i, 15), &in.soilProperty(i, 16), &in.soilProperty(i, 17),
                  &in.soilProperty(i, 18), &in.soilProperty(i, 19)});
    deriveSoilRow(in, i);
  }
}

void readTzOutputDepths(InputFile& input, AnalysisInput& in) {
  readFreeForm(input, {&in.tzDepthSwitch});
  if (in.tzDepthSwitch != 1) return;
  readFreeForm(input, {&in.tzDepthCount});
  checkCount(in.tzDepthCount, kMaxTzDepths, "t-z output depths",
             "record 13 of the input file");
  for (int k = 1; k <= in.tzDepthCount; ++k) readFreeForm(input, {&in.tzDepth(k)});
}

void readLoadingAndOptions(InputFile& input, AnalysisInput& in) {
  readFreeForm(input, {&in.loadingType, &in.tensionReductionFactor});
  readFreeForm(input, {&in.icpClayDrained, &in.plugCondition, &in.usaceLongPile});
}

void readSectionTable(InputFile& input, AnalysisInput& in) {
  PileDefinition& pile = in.pile;
  readFreeForm(input, {&pile.sectionCount, &pile.sectionOption});
  checkCount(pile.sectionCount, kMaxSectionRows, "cross-section rows",
             "record 17 of the input file");
  for (int k = 1; k <= pile.sectionCount; ++k) {
    readFreeForm(input, {&pile.sectionDistance(k), &pile.sectionArea(k)});
  }
}

void readTzModifiers(InputFile& input, AnalysisInput& in) {
  readFreeForm(input, {&in.tzModifierSwitch});
  if (in.tzModifierSwitch != 1) return;
  TzModifierTable& table = in.tzModifiers;
  readFreeForm(input, {&table.rowCount});
  checkCount(table.rowCount, kMaxModifierRows, "t-z modifier rows",
             "record 21 of the input file");
  for (int k = 1; k <= table.rowCount; ++k) {
    readFreeForm(input,
                 {&table.depth(k), &table.loadMultiplier(k), &table.movementMultiplier(k)});
  }
}

void readTipMovements(InputFile& input, AnalysisInput& in) {
  readFreeForm(input, {&in.tipMovementSwitch});
  if (in.tipMovementSwitch != 1) return;
  readFreeForm(input, {&in.tipMovementCount});
  checkCount(in.tipMovementCount, kMaxTipMovements, "tip movements",
             "record 24 of the input file");
  for (int k = 1; k <= in.tipMovementCount; ++k) readFreeForm(input, {&in.tipMovement(k)});
}

void readTipCurveModifiers(InputFile& input, AnalysisInput& in) {
  readFreeForm(input, {&in.tipModifierSwitch});
  if (in.tipModifierSwitch != 1) return;
  readFreeForm(input, {&in.tipModifiers.loadMultiplier, &in.tipModifiers.movementMultiplier});
}

}  // namespace

void readInputFile(InputFile& input, AnalysisInput& in) {
  readProjectIdentification(input, in);
  readPileRecords(input, in);
  readSoilRows(input, in);
  readTzOutputDepths(input, in);
  readLoadingAndOptions(input, in);
  readSectionTable(input, in);
  readFreeForm(input, {&in.usaceCriticalDepthMethod, &in.usaceCriticalDepth});
  readTzModifiers(input, in);
  readTipMovements(input, in);
  readTipCurveModifiers(input, in);
}

void readAuxiliaryFile(InputFile& aux, AnalysisInput& in) {
  std::int32_t notUsed = 0;
  readFreeForm(aux, {&notUsed, &in.cptPointCount});
  checkCount(in.cptPointCount, kMaxCptPoints, "CPT points",
             "record 1 of the auxiliary file");
  for (int k = 1; k <= in.cptPointCount; ++k) {
    readFreeForm(aux, {&in.cptDepth(k), &in.cptConeResistance(k)});
  }
  in.cptDepthsAscending = breakpointsAscending(in.cptDepth.view(1, in.cptPointCount));
}

}  // namespace quarn
