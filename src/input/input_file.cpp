// Reading the input data file (unit 7) and the auxiliary CPT file (unit 4), record by record,
// with the derivations that follow some of the records. Every count is checked against the size
// of its table before any row of that table is read.
#include <span>
#include <string>
#include <string_view>

#include "model/interpolation.hpp"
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

// Reads one record, keeping the places of its values when asked.
void readRecord(InputFile& file, InputPlaces* places, const RecordName& name,
                std::initializer_list<FreeFormTarget> targets) {
  if (places == nullptr) {
    readFreeForm(file, name, targets);
    return;
  }
  std::vector<ValuePlace> values;
  readFreeForm(file, name, targets, &values);
  places->add(file, name, std::move(values));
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
  s.input.title = readTextLine(input, kProjectTextWidth, record("record 1", kTitle));
  s.input.designer = readTextLine(input, kProjectTextWidth, record("record 2", kDesigner));
  s.input.jobNumber = readTextLine(input, kProjectTextWidth, record("record 3", kJobNumber));
}

void readPileRecords(AnalysisState& s, InputFile& input, InputPlaces* p) {
  PileDefinition& pile = s.input.pile;
  const RecordName record4 = record("record 4", kRecord4);
  readRecord(input, p, record4,
               {&s.input.unitSystem, &s.input.outputInterval, &s.input.soilLayerCount, &pile.pileEnd});
  checkCount(s.input.soilLayerCount, kMaxSoilRows, "soil rows", "record 4 of the input file", input,
             record4, 3);

  readRecord(input, p, record("record 5", kRecord5),
             {&pile.perimeter, &pile.tipAreaInput, &pile.outsideDiameterInput, &pile.insideDiameter,
              &pile.elasticModulus, &pile.totalPileLength, &pile.stickupLength});
  deriveTipAreaAndDiameters(s);

  readRecord(input, p, record("record 6", kRecord6),
               {&pile.enhancedEndLength, &pile.enhancedEndInsideDiameter, &pile.batterAngle});
  deriveEnhancedEndDefaults(s);

  readRecord(input, p, record("record 7", kRecord7),
             {&pile.zeroFrictionLength, &s.input.lengthIncrement, &pile.pileType, &pile.taperAngle,
              &s.input.loadTransferMethod, &s.input.cptDataSwitch, &s.input.reducedResistanceSwitch});
  readRecord(input, p, record("record 8", kRecord8),
             {&s.input.methodSelected(1), &s.input.methodSelected(2), &s.input.methodSelected(3),
              &s.input.methodSelected(4), &s.input.methodSelected(5), &s.input.methodSelected(6),
              &s.input.methodSelected(7), &s.input.methodSelected(8), &s.input.methodSelected(9)});
  readRecord(input, p, record("record 9", kRecord9),
             {&s.input.profileBottomDepth, &pile.crossSectionAreaInput});
  pile.crossSectionArea = pile.crossSectionAreaInput;
}

// Each row is completed (converted, water table found) before the next one is read.
void readSoilRows(AnalysisState& s, InputFile& input, InputPlaces* p) {
  for (int i = 1; i <= s.input.soilLayerCount; ++i) {
    readRecord(input, p, row("soil row", i, "record 10", kRecord10),
               {&s.input.soilDepth(i), &s.input.soilProperty(i, 1), &s.input.soilProperty(i, 2),
                &s.input.soilProperty(i, 3), &s.input.soilProperty(i, 4), &s.input.soilProperty(i, 5)});
    readRecord(input, p, row("soil row", i, "record 11", kRecord11),
               {&s.input.soilProperty(i, 6), &s.input.soilProperty(i, 7), &s.input.soilProperty(i, 8),
                &s.input.soilProperty(i, 9), &s.input.soilProperty(i, 10), &s.input.soilProperty(i, 11),
                &s.input.soilProperty(i, 12), &s.input.soilProperty(i, 13), &s.input.soilProperty(i, 14),
                &s.input.soilProperty(i, 15), &s.input.soilProperty(i, 16), &s.input.soilProperty(i, 17),
                &s.input.soilProperty(i, 18), &s.input.soilProperty(i, 19)});
    deriveSoilRow(s, i);
  }
}

void readTzOutputDepths(AnalysisState& s, InputFile& input, InputPlaces* p) {
  readRecord(input, p, record("record 12", kRecord12), {&s.input.tzDepthSwitch});
  if (s.input.tzDepthSwitch != 1) return;
  const RecordName record13 = record("record 13", kRecord13);
  readRecord(input, p, record13, {&s.input.tzDepthCount});
  checkCount(s.input.tzDepthCount, kMaxTzDepths, "t-z output depths", "record 13 of the input file",
             input, record13, 1);
  for (int k = 1; k <= s.input.tzDepthCount; ++k) {
    readRecord(input, p, row("t-z output depth", k, "record 14", kRecord14), {&s.input.tzDepth(k)});
  }
}

void readLoadingAndOptions(AnalysisState& s, InputFile& input, InputPlaces* p) {
  readRecord(input, p, record("record 15", kRecord15),
               {&s.input.loadingType, &s.input.tensionReductionFactor});
  readRecord(input, p, record("record 16", kRecord16),
             {&s.input.icpClayDrained, &s.input.plugCondition, &s.input.usaceLongPile});
}

void readSectionTable(AnalysisState& s, InputFile& input, InputPlaces* p) {
  PileDefinition& pile = s.input.pile;
  const RecordName record17 = record("record 17", kRecord17);
  readRecord(input, p, record17, {&pile.sectionCount, &pile.sectionOption});
  checkCount(pile.sectionCount, kMaxSectionRows, "cross-section rows",
             "record 17 of the input file", input, record17, 1);
  for (int k = 1; k <= pile.sectionCount; ++k) {
    readRecord(input, p, row("cross-section row", k, "record 18", kRecord18),
                 {&pile.sectionDistance(k), &pile.sectionArea(k)});
  }
}

void readTzModifiers(AnalysisState& s, InputFile& input, InputPlaces* p) {
  readRecord(input, p, record("record 20", kRecord20), {&s.input.tzModifierSwitch});
  if (s.input.tzModifierSwitch != 1) return;
  TzModifierTable& table = s.input.tzModifiers;
  const RecordName record21 = record("record 21", kRecord21);
  readRecord(input, p, record21, {&table.rowCount});
  checkCount(table.rowCount, kMaxModifierRows, "t-z modifier rows",
             "record 21 of the input file", input, record21, 1);
  for (int k = 1; k <= table.rowCount; ++k) {
    readRecord(input, p, row("t-z modifier row", k, "record 22", kRecord22),
                 {&table.depth(k), &table.loadMultiplier(k), &table.movementMultiplier(k)});
  }
}

void readTipMovements(AnalysisState& s, InputFile& input, InputPlaces* p) {
  readRecord(input, p, record("record 23", kRecord23), {&s.input.tipMovementSwitch});
  if (s.input.tipMovementSwitch != 1) return;
  const RecordName record24 = record("record 24", kRecord24);
  readRecord(input, p, record24, {&s.input.tipMovementCount});
  checkCount(s.input.tipMovementCount, kMaxTipMovements, "tip movements",
             "record 24 of the input file", input, record24, 1);
  for (int k = 1; k <= s.input.tipMovementCount; ++k) {
    readRecord(input, p, row("tip movement", k, "record 25", kRecord25), {&s.input.tipMovement(k)});
  }
}

void readTipCurveModifiers(AnalysisState& s, InputFile& input, InputPlaces* p) {
  readRecord(input, p, record("record 26", kRecord26), {&s.input.tipModifierSwitch});
  if (s.input.tipModifierSwitch != 1) return;
  readRecord(input, p, record("record 27", kRecord27),
             {&s.input.tipModifiers.loadMultiplier, &s.input.tipModifiers.movementMultiplier});
}

}  // namespace

void InputPlaces::add(const InputFile& file, const RecordName& name,
                      std::vector<ValuePlace> values) {
  records_.push_back(Record{file.unit(), std::string(trimTrailingBlanks(file.name())), name,
                            std::move(values)});
}

std::string InputPlaces::describe(int unit, std::string_view record, int itemNumber,
                                  std::size_t value) const {
  for (const Record& r : records_) {
    if (r.unit != unit || r.name.record != record || r.name.itemNumber != itemNumber) continue;
    if (value < 1 || value > r.values.size() || r.values[value - 1].line == 0) return {};
    const ValuePlace& place = r.values[value - 1];
    std::string out = "; unit " + std::to_string(unit) + ", file " + r.file + ", line " +
                      std::to_string(place.line) + ": ";
    if (!r.name.item.empty()) {
      out += r.name.item;
      out += ' ';
      out += std::to_string(r.name.itemNumber);
      out += ", ";
    }
    out += r.name.record;
    out += ", value " + std::to_string(value);
    if (value <= r.name.fields.size()) {
      out += " (";
      out += r.name.fields[value - 1];
      out += ')';
    }
    out += " \"" + place.text + "\"";
    return out;
  }
  return {};
}

void readInputFile(AnalysisState& s, InputFile& input, InputPlaces* p) {
  readProjectIdentification(s, input);
  readPileRecords(s, input, p);
  readSoilRows(s, input, p);
  readTzOutputDepths(s, input, p);
  readLoadingAndOptions(s, input, p);
  readSectionTable(s, input, p);
  readRecord(input, p, record("record 19", kRecord19),
             {&s.input.usaceCriticalDepthMethod, &s.input.usaceCriticalDepth});
  readTzModifiers(s, input, p);
  readTipMovements(s, input, p);
  readTipCurveModifiers(s, input, p);
}

void readAuxiliaryFile(AnalysisState& s, InputFile& aux, InputPlaces* p) {
  std::int32_t notUsed = 0;
  const RecordName record1 = record("record 1", kAuxRecord1);
  readRecord(aux, p, record1, {&notUsed, &s.input.cptPointCount});
  checkCount(s.input.cptPointCount, kMaxCptPoints, "CPT points", "record 1 of the auxiliary file", aux,
             record1, 2);
  for (int k = 1; k <= s.input.cptPointCount; ++k) {
    readRecord(aux, p, row("CPT point", k, "record 2", kAuxRecord2),
               {&s.input.cptDepth(k), &s.input.cptConeResistance(k)});
  }
  s.input.cptDepthsAscending = breakpointsAscending(s.input.cptDepth.view(1, s.input.cptPointCount));
}

}  // namespace quarn
