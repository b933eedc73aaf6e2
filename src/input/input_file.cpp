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

void readProjectIdentification(InputFile& input, AnalysisInput& in) {
  in.title = readTextLine(input, kProjectTextWidth, record("record 1", kTitle));
  in.designer = readTextLine(input, kProjectTextWidth, record("record 2", kDesigner));
  in.jobNumber = readTextLine(input, kProjectTextWidth, record("record 3", kJobNumber));
}

void readPileRecords(InputFile& input, AnalysisInput& in, InputPlaces* p) {
  PileDefinition& pile = in.pile;
  const RecordName record4 = record("record 4", kRecord4);
  readRecord(input, p, record4,
               {&in.unitSystem, &in.outputInterval, &in.soilLayerCount, &pile.pileEnd});
  checkCount(in.soilLayerCount, kMaxSoilRows, "soil rows", "record 4 of the input file", input,
             record4, 3);

  readRecord(input, p, record("record 5", kRecord5),
             {&pile.perimeter, &pile.tipAreaInput, &pile.outsideDiameterInput, &pile.insideDiameter,
              &pile.elasticModulus, &pile.totalPileLength, &pile.stickupLength});
  deriveTipAreaAndDiameters(pile, in.unitSystem);

  readRecord(input, p, record("record 6", kRecord6),
               {&pile.enhancedEndLength, &pile.enhancedEndInsideDiameter, &pile.batterAngle});
  deriveEnhancedEndDefaults(pile);

  readRecord(input, p, record("record 7", kRecord7),
             {&pile.zeroFrictionLength, &in.lengthIncrement, &pile.pileType, &pile.taperAngle,
              &in.loadTransferMethod, &in.cptDataSwitch, &in.reducedResistanceSwitch});
  readRecord(input, p, record("record 8", kRecord8),
             {&in.methodSelected(1), &in.methodSelected(2), &in.methodSelected(3),
              &in.methodSelected(4), &in.methodSelected(5), &in.methodSelected(6),
              &in.methodSelected(7), &in.methodSelected(8), &in.methodSelected(9)});
  readRecord(input, p, record("record 9", kRecord9),
             {&in.profileBottomDepth, &pile.crossSectionAreaInput});
  pile.crossSectionArea = pile.crossSectionAreaInput;
}

// Each row is completed (converted, water table found) before the next one is read.
void readSoilRows(InputFile& input, AnalysisInput& in, InputPlaces* p) {
  for (int i = 1; i <= in.soilLayerCount; ++i) {
    readRecord(input, p, row("soil row", i, "record 10", kRecord10),
               {&in.soilDepth(i), &in.soilProperty(i, 1), &in.soilProperty(i, 2),
                &in.soilProperty(i, 3), &in.soilProperty(i, 4), &in.soilProperty(i, 5)});
    readRecord(input, p, row("soil row", i, "record 11", kRecord11),
               {&in.soilProperty(i, 6), &in.soilProperty(i, 7), &in.soilProperty(i, 8),
                &in.soilProperty(i, 9), &in.soilProperty(i, 10), &in.soilProperty(i, 11),
                &in.soilProperty(i, 12), &in.soilProperty(i, 13), &in.soilProperty(i, 14),
                &in.soilProperty(i, 15), &in.soilProperty(i, 16), &in.soilProperty(i, 17),
                &in.soilProperty(i, 18), &in.soilProperty(i, 19)});
    deriveSoilRow(in, i);
  }
}

void readTzOutputDepths(InputFile& input, AnalysisInput& in, InputPlaces* p) {
  readRecord(input, p, record("record 12", kRecord12), {&in.tzDepthSwitch});
  if (in.tzDepthSwitch != 1) return;
  const RecordName record13 = record("record 13", kRecord13);
  readRecord(input, p, record13, {&in.tzDepthCount});
  checkCount(in.tzDepthCount, kMaxTzDepths, "t-z output depths", "record 13 of the input file",
             input, record13, 1);
  for (int k = 1; k <= in.tzDepthCount; ++k) {
    readRecord(input, p, row("t-z output depth", k, "record 14", kRecord14), {&in.tzDepth(k)});
  }
}

void readLoadingAndOptions(InputFile& input, AnalysisInput& in, InputPlaces* p) {
  readRecord(input, p, record("record 15", kRecord15),
               {&in.loadingType, &in.tensionReductionFactor});
  readRecord(input, p, record("record 16", kRecord16),
             {&in.icpClayDrained, &in.plugCondition, &in.usaceLongPile});
}

void readSectionTable(InputFile& input, AnalysisInput& in, InputPlaces* p) {
  PileDefinition& pile = in.pile;
  const RecordName record17 = record("record 17", kRecord17);
  readRecord(input, p, record17, {&pile.sectionCount, &pile.sectionOption});
  checkCount(pile.sectionCount, kMaxSectionRows, "cross-section rows",
             "record 17 of the input file", input, record17, 1);
  for (int k = 1; k <= pile.sectionCount; ++k) {
    readRecord(input, p, row("cross-section row", k, "record 18", kRecord18),
                 {&pile.sectionDistance(k), &pile.sectionArea(k)});
  }
}

void readTzModifiers(InputFile& input, AnalysisInput& in, InputPlaces* p) {
  readRecord(input, p, record("record 20", kRecord20), {&in.tzModifierSwitch});
  if (in.tzModifierSwitch != 1) return;
  TzModifierTable& table = in.tzModifiers;
  const RecordName record21 = record("record 21", kRecord21);
  readRecord(input, p, record21, {&table.rowCount});
  checkCount(table.rowCount, kMaxModifierRows, "t-z modifier rows",
             "record 21 of the input file", input, record21, 1);
  for (int k = 1; k <= table.rowCount; ++k) {
    readRecord(input, p, row("t-z modifier row", k, "record 22", kRecord22),
                 {&table.depth(k), &table.loadMultiplier(k), &table.movementMultiplier(k)});
  }
}

void readTipMovements(InputFile& input, AnalysisInput& in, InputPlaces* p) {
  readRecord(input, p, record("record 23", kRecord23), {&in.tipMovementSwitch});
  if (in.tipMovementSwitch != 1) return;
  const RecordName record24 = record("record 24", kRecord24);
  readRecord(input, p, record24, {&in.tipMovementCount});
  checkCount(in.tipMovementCount, kMaxTipMovements, "tip movements",
             "record 24 of the input file", input, record24, 1);
  for (int k = 1; k <= in.tipMovementCount; ++k) {
    readRecord(input, p, row("tip movement", k, "record 25", kRecord25), {&in.tipMovement(k)});
  }
}

void readTipCurveModifiers(InputFile& input, AnalysisInput& in, InputPlaces* p) {
  readRecord(input, p, record("record 26", kRecord26), {&in.tipModifierSwitch});
  if (in.tipModifierSwitch != 1) return;
  readRecord(input, p, record("record 27", kRecord27),
             {&in.tipModifiers.loadMultiplier, &in.tipModifiers.movementMultiplier});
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

void readInputFile(InputFile& input, AnalysisInput& in, InputPlaces* p) {
  readProjectIdentification(input, in);
  readPileRecords(input, in, p);
  readSoilRows(input, in, p);
  readTzOutputDepths(input, in, p);
  readLoadingAndOptions(input, in, p);
  readSectionTable(input, in, p);
  readRecord(input, p, record("record 19", kRecord19),
             {&in.usaceCriticalDepthMethod, &in.usaceCriticalDepth});
  readTzModifiers(input, in, p);
  readTipMovements(input, in, p);
  readTipCurveModifiers(input, in, p);
}

void readAuxiliaryFile(InputFile& aux, AnalysisInput& in, InputPlaces* p) {
  std::int32_t notUsed = 0;
  const RecordName record1 = record("record 1", kAuxRecord1);
  readRecord(aux, p, record1, {&notUsed, &in.cptPointCount});
  checkCount(in.cptPointCount, kMaxCptPoints, "CPT points", "record 1 of the auxiliary file", aux,
             record1, 2);
  for (int k = 1; k <= in.cptPointCount; ++k) {
    readRecord(aux, p, row("CPT point", k, "record 2", kAuxRecord2),
               {&in.cptDepth(k), &in.cptConeResistance(k)});
  }
  in.cptDepthsAscending = breakpointsAscending(in.cptDepth.view(1, in.cptPointCount));
}

}  // namespace quarn
