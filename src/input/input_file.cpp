// Reading the input data file (unit 7) and the auxiliary CPT file (unit 4), record by record,
// with the derivations that follow some of the records. Every count is checked against the size
// of its table before any row of that table is read.
#include <span>
#include <string>
#include <string_view>

#include "engine/interpolation.hpp"
#include "input/input.hpp"
#include "textio/free_form.hpp"

namespace quarn {

namespace {

constexpr std::size_t kProjectTextWidth = 72;  // title, designer, job number

// The records and their values, named as the description of the input format names them.
using Names = std::string_view[];
constexpr Names kTitle{"project title"};
constexpr Names kDesigner{"designer"};
constexpr Names kJobNumber{"job number"};
constexpr Names kRecord4{"unit system", "output interval", "soil row count", "pile end"};
constexpr Names kRecord5{"perimeter",       "tip area",          "outside diameter",
                         "inside diameter", "modulus of elasticity", "total pile length",
                         "stick-up length"};
constexpr Names kRecord6{"enhanced end length", "enhanced end inside diameter", "batter angle"};
constexpr Names kRecord7{"zero friction length", "length increment", "pile type",
                         "taper angle",          "load-transfer method", "CPT switch",
                         "reduced resistance switch"};
constexpr Names kRecord8{"FHWA",   "USACE", "Revised Lambda", "API",  "user-specified",
                         "NGI-05", "ICP-05", "Fugro-05",      "UWA-05"};
constexpr Names kRecord9{"profile bottom depth", "cross-section area"};
constexpr Names kRecord10{"depth", "soil type", "K", "effective unit weight", "friction angle",
                          "Nq"};
constexpr Names kRecord11{"maximum unit friction",
                          "maximum unit bearing",
                          "undrained shear strength",
                          "remolded shear strength or blow count",
                          "blow count or yield stress ratio",
                          "property 11",
                          "property 12",
                          "user unit skin friction",
                          "user unit end bearing",
                          "LRFD factor on unit friction",
                          "LRFD factor on unit bearing",
                          "tip reference displacement",
                          "peak displacement",
                          "residual ratio"};
constexpr Names kRecord12{"t-z depth switch"};
constexpr Names kRecord13{"number of t-z depths"};
constexpr Names kRecord14{"depth"};
constexpr Names kRecord15{"loading type", "tension reduction factor"};
constexpr Names kRecord16{"ICP clay condition", "plug condition", "USACE long pile option"};
constexpr Names kRecord17{"section row count", "section option"};
constexpr Names kRecord18{"distance", "cross-section area"};
constexpr Names kRecord19{"critical depth method", "critical depth"};
constexpr Names kRecord20{"t-z multiplier switch"};
constexpr Names kRecord21{"row count"};
constexpr Names kRecord22{"depth", "load-transfer multiplier", "movement multiplier"};
constexpr Names kRecord23{"tip movement switch"};
constexpr Names kRecord24{"number of movements"};
constexpr Names kRecord25{"tip movement"};
constexpr Names kRecord26{"tip curve multiplier switch"};
constexpr Names kRecord27{"load multiplier", "movement multiplier"};
constexpr Names kAuxRecord1{"not used", "number of points"};
constexpr Names kAuxRecord2{"depth", "cone resistance"};

RecordName record(std::string_view which, std::span<const std::string_view> fields) {
  return RecordName{which, {}, 0, fields};
}

RecordName row(std::string_view item, int number, std::string_view which,
               std::span<const std::string_view> fields) {
  return RecordName{which, item, number, fields};
}

// Rejects a count that its table cannot hold: value `value` of the record just read.
void checkCount(int count, int limit, const char* what, const char* record, const InputFile& file,
                const RecordName& name, std::size_t value) {
  if (count <= limit) return;
  throw RunStopped{3, "input rejected: " + std::string(record) + " gives " +
                          std::to_string(count) + " " + what + "; at most " +
                          std::to_string(limit) + " are allowed; " +
                          valueLocation(file, name, value) + " \"" + std::to_string(count) +
                          "\""};
}

void readProjectIdentification(AnalysisState& s, InputFile& input) {
  s.title = readTextLine(input, kProjectTextWidth, record("record 1", kTitle));
  s.designer = readTextLine(input, kProjectTextWidth, record("record 2", kDesigner));
  s.jobNumber = readTextLine(input, kProjectTextWidth, record("record 3", kJobNumber));
}

void readPileRecords(AnalysisState& s, InputFile& input) {
  PileDefinition& pile = s.pile;
  const RecordName record4 = record("record 4", kRecord4);
  readFreeForm(input, record4,
               {&s.unitSystem, &s.outputInterval, &s.soilLayerCount, &pile.pileEnd});
  checkCount(s.soilLayerCount, kMaxSoilRows, "soil rows", "record 4 of the input file", input,
             record4, 3);

  readFreeForm(input, record("record 5", kRecord5), {&pile.perimeter, &pile.tipAreaInput, &pile.outsideDiameterInput,
                       &pile.insideDiameter, &pile.elasticModulus, &pile.totalPileLength,
                       &pile.stickupLength});
  deriveTipAreaAndDiameters(s);

  readFreeForm(input, record("record 6", kRecord6),
               {&pile.enhancedEndLength, &pile.enhancedEndInsideDiameter, &pile.batterAngle});
  deriveEnhancedEndDefaults(s);

  readFreeForm(input, record("record 7", kRecord7), {&pile.zeroFrictionLength, &s.lengthIncrement, &pile.pileType,
                       &pile.taperAngle, &s.loadTransferMethod, &s.cptDataSwitch,
                       &s.reducedResistanceSwitch});
  readFreeForm(input, record("record 8", kRecord8), {&s.methodSelected(1), &s.methodSelected(2), &s.methodSelected(3),
                       &s.methodSelected(4), &s.methodSelected(5), &s.methodSelected(6),
                       &s.methodSelected(7), &s.methodSelected(8), &s.methodSelected(9)});
  readFreeForm(input, record("record 9", kRecord9), {&s.profileBottomDepth, &pile.crossSectionAreaInput});
  pile.crossSectionArea = pile.crossSectionAreaInput;
}

// Each row is completed (converted, water table found) before the next one is read.
void readSoilRows(AnalysisState& s, InputFile& input) {
  for (int i = 1; i <= s.soilLayerCount; ++i) {
    readFreeForm(input, row("soil row", i, "record 10", kRecord10), {&s.soilDepth(i), &s.soilProperty(i, 1), &s.soilProperty(i, 2),
                         &s.soilProperty(i, 3), &s.soilProperty(i, 4), &s.soilProperty(i, 5)});
    readFreeForm(input, row("soil row", i, "record 11", kRecord11),
                 {&s.soilProperty(i, 6), &s.soilProperty(i, 7), &s.soilProperty(i, 8),
                  &s.soilProperty(i, 9), &s.soilProperty(i, 10), &s.soilProperty(i, 11),
                  &s.soilProperty(i, 12), &s.soilProperty(i, 13), &s.soilProperty(i, 14),
                  &s.soilProperty(i, 15), &s.soilProperty(i, 16), &s.soilProperty(i, 17),
                  &s.soilProperty(i, 18), &s.soilProperty(i, 19)});
    deriveSoilRow(s, i);
  }
}

void readTzOutputDepths(AnalysisState& s, InputFile& input) {
  readFreeForm(input, record("record 12", kRecord12), {&s.tzDepthSwitch});
  if (s.tzDepthSwitch != 1) return;
  const RecordName record13 = record("record 13", kRecord13);
  readFreeForm(input, record13, {&s.tzDepthCount});
  checkCount(s.tzDepthCount, kMaxTzDepths, "t-z output depths", "record 13 of the input file",
             input, record13, 1);
  for (int k = 1; k <= s.tzDepthCount; ++k) {
    readFreeForm(input, row("t-z output depth", k, "record 14", kRecord14), {&s.tzDepth(k)});
  }
}

void readLoadingAndOptions(AnalysisState& s, InputFile& input) {
  readFreeForm(input, record("record 15", kRecord15),
               {&s.loadingType, &s.tensionReductionFactor});
  readFreeForm(input, record("record 16", kRecord16), {&s.icpClayDrained, &s.plugCondition, &s.usaceLongPile});
}

void readSectionTable(AnalysisState& s, InputFile& input) {
  PileDefinition& pile = s.pile;
  const RecordName record17 = record("record 17", kRecord17);
  readFreeForm(input, record17, {&pile.sectionCount, &pile.sectionOption});
  checkCount(pile.sectionCount, kMaxSectionRows, "cross-section rows",
             "record 17 of the input file", input, record17, 1);
  for (int k = 1; k <= pile.sectionCount; ++k) {
    readFreeForm(input, row("cross-section row", k, "record 18", kRecord18),
                 {&pile.sectionDistance(k), &pile.sectionArea(k)});
  }
}

void readTzModifiers(AnalysisState& s, InputFile& input) {
  readFreeForm(input, record("record 20", kRecord20), {&s.tzModifierSwitch});
  if (s.tzModifierSwitch != 1) return;
  TzModifierTable& table = s.tzModifiers;
  const RecordName record21 = record("record 21", kRecord21);
  readFreeForm(input, record21, {&table.rowCount});
  checkCount(table.rowCount, kMaxModifierRows, "t-z modifier rows",
             "record 21 of the input file", input, record21, 1);
  for (int k = 1; k <= table.rowCount; ++k) {
    readFreeForm(input, row("t-z modifier row", k, "record 22", kRecord22),
                 {&table.depth(k), &table.loadMultiplier(k), &table.movementMultiplier(k)});
  }
}

void readTipMovements(AnalysisState& s, InputFile& input) {
  readFreeForm(input, record("record 23", kRecord23), {&s.tipMovementSwitch});
  if (s.tipMovementSwitch != 1) return;
  const RecordName record24 = record("record 24", kRecord24);
  readFreeForm(input, record24, {&s.tipMovementCount});
  checkCount(s.tipMovementCount, kMaxTipMovements, "tip movements",
             "record 24 of the input file", input, record24, 1);
  for (int k = 1; k <= s.tipMovementCount; ++k) {
    readFreeForm(input, row("tip movement", k, "record 25", kRecord25), {&s.tipMovement(k)});
  }
}

void readTipCurveModifiers(AnalysisState& s, InputFile& input) {
  readFreeForm(input, record("record 26", kRecord26), {&s.tipModifierSwitch});
  if (s.tipModifierSwitch != 1) return;
  readFreeForm(input, record("record 27", kRecord27), {&s.tipModifiers.loadMultiplier, &s.tipModifiers.movementMultiplier});
}

}  // namespace

void readInputFile(AnalysisState& s, InputFile& input) {
  readProjectIdentification(s, input);
  readPileRecords(s, input);
  readSoilRows(s, input);
  readTzOutputDepths(s, input);
  readLoadingAndOptions(s, input);
  readSectionTable(s, input);
  readFreeForm(input, record("record 19", kRecord19), {&s.usaceCriticalDepthMethod, &s.usaceCriticalDepth});
  readTzModifiers(s, input);
  readTipMovements(s, input);
  readTipCurveModifiers(s, input);
}

void readAuxiliaryFile(AnalysisState& s, InputFile& aux) {
  std::int32_t notUsed = 0;
  const RecordName record1 = record("record 1", kAuxRecord1);
  readFreeForm(aux, record1, {&notUsed, &s.cptPointCount});
  checkCount(s.cptPointCount, kMaxCptPoints, "CPT points", "record 1 of the auxiliary file", aux,
             record1, 2);
  for (int k = 1; k <= s.cptPointCount; ++k) {
    readFreeForm(aux, row("CPT point", k, "record 2", kAuxRecord2), {&s.cptDepth(k), &s.cptConeResistance(k)});
  }
  s.cptDepthsAscending = breakpointsAscending(s.cptDepth.view(1, s.cptPointCount));
}

}  // namespace quarn
