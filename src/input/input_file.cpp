// Reading the input data file (unit 7) and the auxiliary CPT file (unit 4), record by record,
// with the derivations that follow some of the records. Every count is checked against the size
// of its table before any row of that table is read.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>
#include <string>
#include <string_view>

#include "input/input.hpp"
#include "model/interpolation.hpp"
#include "quarn/input.hpp"
#include "textio/free_form.hpp"

namespace quarn {

namespace {

// Used in two places that have to agree: the width readTextLine is given for records 1 to 3, and
// the width projectText cuts or pads to. With different widths, a title from a file and the same
// title from a deck in memory would end up different.
constexpr std::size_t kProjectTextWidth = 72;  // title, designer, job number

// The records and their values, named as the description of the input format names them.
using Names = std::string_view[];
// In each of these lists the order is the order of the values in the record, and the target lists
// in the read functions and the value lists in forEachRecord follow it. Messages pick a name by
// its 1-based position, so a name inserted or moved here without the same change there would label
// values wrongly. The arrays have static storage, so a RecordName that refers to one can be kept
// by InputPlaces.
constexpr Names kTitle{"project title"};
constexpr Names kDesigner{"designer"};
constexpr Names kJobNumber{"job number"};
constexpr Names kRecord4{"unit system", "output interval", "soil row count", "pile end"};
constexpr Names kRecord5{"perimeter",
                         "tip area",
                         "outside diameter",
                         "inside diameter",
                         "modulus of elasticity",
                         "total pile length",
                         "stick-up length"};
constexpr Names kRecord6{"enhanced end length", "enhanced end inside diameter", "batter angle"};
constexpr Names kRecord7{"zero friction length",
                         "length increment",
                         "pile type",
                         "taper angle",
                         "load-transfer method",
                         "CPT switch",
                         "reduced resistance switch"};
// The position in this list is the method number. Value 7, "ICP-05", is read into
// methodSelected[6] of the deck, and applyInputDeck passes it on as methodSelected(7). The Unified
// CPT method has no name here because no record carries its switch.
constexpr Names kRecord8{"FHWA",   "USACE",  "Revised Lambda", "API",   "user-specified",
                         "NGI-05", "ICP-05", "Fugro-05",       "UWA-05"};
constexpr Names kRecord9{"profile bottom depth", "cross-section area"};
constexpr Names kRecord10{"depth",          "soil type", "K", "effective unit weight",
                          "friction angle", "Nq"};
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

// For a record that occurs once in its file: the item is empty and the item number is 0.
// InputPlaces looks records up by record name and item number, so 0 is the number to ask for here.
RecordName record(std::string_view which, std::span<const std::string_view> fields) {
  return RecordName{which, {}, 0, fields};
}

// For a record that repeats, with number counted from 1. The record name alone does not tell the
// rows apart, and soil row 3 has both a record 10 and a record 11, so a lookup needs the name and
// the number together.
RecordName row(std::string_view item, int number, std::string_view which,
               std::span<const std::string_view> fields) {
  return RecordName{which, item, number, fields};
}

// Reads one record, keeping the places of its values when asked.
void readRecord(InputFile& file, InputPlaces* places, const RecordName& name,
                std::initializer_list<FreeFormTarget> targets) {
  // Without a place list nothing is remembered, which also spares the copy of the file text that
  // InputPlaces::add keeps.
  if (places == nullptr) {
    readFreeForm(file, name, targets);
    return;
  }
  // Taken before the read because the read moves the file's line number on. InputPlaces::describe
  // later skips forward to this line to read the record again.
  const std::size_t line = file.lineNumber() + 1;  // a record begins on the next line
  readFreeForm(file, name, targets);
  // Reached only when the read has returned, so a record whose read throws is not added to the
  // places.
  places->add(file, name, line, targets.size());
}

// Rejects a count that its table cannot hold: value `value` of the record just read.
void checkCount(int count, int limit, const char* what, const char* record, const InputFile& file,
                const RecordName& name, std::size_t value) {
  // Zero and negative counts pass here. The callers turn a negative count into an empty table with
  // std::max(count, 0), and their loops from 1 to count then do not run. The value argument is the
  // 1-based position of the count in its record, used to point the message at it.
  if (count <= limit) return;
  throw RunStopped{3, "input rejected: " + std::string(record) + " gives " + std::to_string(count) +
                          " " + what + "; at most " + std::to_string(limit) + " are allowed; " +
                          valueLocation(file, name, value) + " \"" + std::to_string(count) + "\""};
}

// The three text lines go through readTextLine and not readRecord, so they are never added to the
// places. Trailing blanks are dropped for the deck, and projectText pads the texts again when the
// deck is applied.
void readProjectIdentification(InputFile& input, InputDeck& deck) {
  const auto line = [&input](const RecordName& name) {
    return std::string(trimTrailingBlanks(readTextLine(input, kProjectTextWidth, name)));
  };
  deck.projectTitle = line(record("record 1", kTitle));
  deck.designer = line(record("record 2", kDesigner));
  deck.jobNumber = line(record("record 3", kJobNumber));
}

// The soil row count is handed back through a reference because the deck has no field for it:
// there the count is the size of soilRows. readSoilRows, which runs next, makes that table from
// it.
void readPileRecords(InputFile& input, InputDeck& d, std::int32_t& soilRowCount, InputPlaces* p) {
  const RecordName record4 = record("record 4", kRecord4);
  readRecord(input, p, record4, {&d.unitSystem, &d.outputInterval, &soilRowCount, &d.pileEnd});
  // The count is the third value of record 4, hence the 3. This check has to come before
  // readSoilRows, which allocates count rows without testing the upper limit itself.
  checkCount(soilRowCount, kMaxSoilRows, "soil rows", "record 4 of the input file", input, record4,
             3);
  readRecord(input, p, record("record 5", kRecord5),
             {&d.perimeter, &d.tipArea, &d.outsideDiameter, &d.insideDiameter,
              &d.modulusOfElasticity, &d.totalPileLength, &d.stickUpLength});
  readRecord(input, p, record("record 6", kRecord6),
             {&d.enhancedEndLength, &d.enhancedEndInsideDiameter, &d.batterAngle});
  readRecord(input, p, record("record 7", kRecord7),
             {&d.zeroFrictionLength, &d.lengthIncrement, &d.pileType, &d.taperAngle,
              &d.loadTransferMethod, &d.cptSwitch, &d.reducedResistanceSwitch});
  auto& m = d.methodSelected;
  readRecord(input, p, record("record 8", kRecord8),
             {&m[0], &m[1], &m[2], &m[3], &m[4], &m[5], &m[6], &m[7], &m[8]});
  readRecord(input, p, record("record 9", kRecord9), {&d.profileBottomDepth, &d.crossSectionArea});
}

// Each soil row takes two records, so the file holds 10, 11, 10, 11 and so on, not all of one kind
// first. Both are numbered with the same i. The count must already have passed checkCount.
void readSoilRows(InputFile& input, InputDeck& d, std::int32_t count, InputPlaces* p) {
  d.soilRows.assign(static_cast<std::size_t>(std::max(count, 0)), SoilRowInput{});
  for (int i = 1; i <= count; ++i) {
    SoilRowInput& r = d.soilRows[static_cast<std::size_t>(i - 1)];
    readRecord(input, p, row("soil row", i, "record 10", kRecord10),
               {&r.depth, &r.soilType, &r.k, &r.effectiveUnitWeight, &r.frictionAngle, &r.nq});
    readRecord(input, p, row("soil row", i, "record 11", kRecord11),
               {&r.maximumUnitFriction, &r.maximumUnitBearing, &r.undrainedShearStrength,
                &r.remoldedShearStrengthOrBlowCount, &r.blowCountOrYieldStressRatio, &r.property11,
                &r.property12, &r.userUnitSkinFriction, &r.userUnitEndBearing,
                &r.lrfdFactorOnUnitFriction, &r.lrfdFactorOnUnitBearing,
                &r.tipReferenceDisplacement, &r.peakDisplacement, &r.residualRatio});
  }
}

// A count record, checked against its table, and then that many rows.
std::int32_t readCount(InputFile& input, InputPlaces* p, const RecordName& name, int limit,
                       const char* what, const char* recordText) {
  std::int32_t count = 0;
  readRecord(input, p, name, {&count});
  // The count is the only value of such a record, so its position is 1. Records 4 and 17 and the
  // first auxiliary record carry their count beside other values and are checked by their own
  // functions.
  checkCount(count, limit, what, recordText, input, name, 1);
  // A negative count becomes 0 here, so callers can use the result both as a table size and as a
  // loop bound.
  return std::max(count, 0);
}

void readTzOutputDepths(InputFile& input, InputDeck& d, InputPlaces* p) {
  readRecord(input, p, record("record 12", kRecord12), {&d.tzDepthSwitch});
  // The switch decides the layout of the file: unless it is 1, records 13 and 14 are not there and
  // the next line belongs to record 15. forEachRecord has to make the same test, or a written deck
  // could not be read back. Records 20, 23 and 26 work in the same way.
  if (d.tzDepthSwitch != 1) return;
  const std::int32_t count = readCount(input, p, record("record 13", kRecord13), kMaxTzDepths,
                                       "t-z output depths", "record 13 of the input file");
  d.tzDepths.assign(static_cast<std::size_t>(count), 0.0);
  for (int k = 1; k <= count; ++k) {
    readRecord(input, p, row("t-z output depth", k, "record 14", kRecord14),
               {&d.tzDepths[static_cast<std::size_t>(k - 1)]});
  }
}

void readLoadingAndOptions(InputFile& input, InputDeck& d, InputPlaces* p) {
  readRecord(input, p, record("record 15", kRecord15), {&d.loadingType, &d.tensionReductionFactor});
  readRecord(input, p, record("record 16", kRecord16),
             {&d.icpClayCondition, &d.plugCondition, &d.usaceLongPileOption});
}

// Unlike the t-z tables this one has no switch. Record 17 is always read, and a count of 0 means
// that record 19 follows at once.
void readSectionTable(InputFile& input, InputDeck& d, InputPlaces* p) {
  const RecordName record17 = record("record 17", kRecord17);
  std::int32_t count = 0;
  readRecord(input, p, record17, {&count, &d.sectionOption});
  checkCount(count, kMaxSectionRows, "cross-section rows", "record 17 of the input file", input,
             record17, 1);
  d.sectionRows.assign(static_cast<std::size_t>(std::max(count, 0)), SectionRowInput{});
  for (int k = 1; k <= count; ++k) {
    SectionRowInput& r = d.sectionRows[static_cast<std::size_t>(k - 1)];
    readRecord(input, p, row("cross-section row", k, "record 18", kRecord18),
               {&r.distance, &r.crossSectionArea});
  }
}

void readTzModifiers(InputFile& input, InputDeck& d, InputPlaces* p) {
  readRecord(input, p, record("record 20", kRecord20), {&d.tzMultiplierSwitch});
  // With a switch other than 1 the rows of the deck stay as they were, and applyInputDeck does not
  // look at them.
  if (d.tzMultiplierSwitch != 1) return;
  const std::int32_t count = readCount(input, p, record("record 21", kRecord21), kMaxModifierRows,
                                       "t-z modifier rows", "record 21 of the input file");
  d.tzMultiplierRows.assign(static_cast<std::size_t>(count), TzModifierRowInput{});
  for (int k = 1; k <= count; ++k) {
    TzModifierRowInput& r = d.tzMultiplierRows[static_cast<std::size_t>(k - 1)];
    readRecord(input, p, row("t-z modifier row", k, "record 22", kRecord22),
               {&r.depth, &r.loadTransferMultiplier, &r.movementMultiplier});
  }
}

void readTipMovements(InputFile& input, InputDeck& d, InputPlaces* p) {
  readRecord(input, p, record("record 23", kRecord23), {&d.tipMovementSwitch});
  if (d.tipMovementSwitch != 1) return;
  const std::int32_t count = readCount(input, p, record("record 24", kRecord24), kMaxTipMovements,
                                       "tip movements", "record 24 of the input file");
  d.tipMovements.assign(static_cast<std::size_t>(count), 0.0);
  for (int k = 1; k <= count; ++k) {
    readRecord(input, p, row("tip movement", k, "record 25", kRecord25),
               {&d.tipMovements[static_cast<std::size_t>(k - 1)]});
  }
}

void readTipCurveModifiers(InputFile& input, InputDeck& d, InputPlaces* p) {
  readRecord(input, p, record("record 26", kRecord26), {&d.tipCurveMultiplierSwitch});
  // Record 27 is one pair of multipliers, so no count comes before it. When it is not read, both
  // multipliers keep the values the deck already had.
  if (d.tipCurveMultiplierSwitch != 1) return;
  readRecord(input, p, record("record 27", kRecord27),
             {&d.tipLoadMultiplier, &d.tipMovementMultiplier});
}

// ---- The records of a deck held in memory ------------------------------------------------------

// Calls `visit(unit, name, values)` for every free-form record of `d` as a file of it would hold
// it, in the order of the files (the text lines 1 to 3 are not visited).
template <class Visit>
void forEachRecord(const InputDeck& d, Visit&& visit) {
  // This is the counterpart of readInputDeckFile and readCptDeckFile: checking, writing and
  // describing a deck all go through it, so a change to the record order, a value list or a switch
  // test has to be made on both sides. A visitor must declare its third parameter as Values, since
  // a braced list cannot be deduced for a generic parameter, and must not keep the list after the
  // call returns.
  const int in = FileUnit::input;
  // The counts are visited as 32-bit integers, the integer type valueText looks for. The cast
  // would lose the upper part of a huge size, which is why checkInputDeck tests the sizes before
  // it visits the records.
  const auto count = [](std::size_t size) { return static_cast<std::int32_t>(size); };
  visit(in, record("record 4", kRecord4),
        {d.unitSystem, d.outputInterval, count(d.soilRows.size()), d.pileEnd});
  visit(in, record("record 5", kRecord5),
        {d.perimeter, d.tipArea, d.outsideDiameter, d.insideDiameter, d.modulusOfElasticity,
         d.totalPileLength, d.stickUpLength});
  visit(in, record("record 6", kRecord6),
        {d.enhancedEndLength, d.enhancedEndInsideDiameter, d.batterAngle});
  visit(in, record("record 7", kRecord7),
        {d.zeroFrictionLength, d.lengthIncrement, d.pileType, d.taperAngle, d.loadTransferMethod,
         d.cptSwitch, d.reducedResistanceSwitch});
  const auto& m = d.methodSelected;
  visit(in, record("record 8", kRecord8), {m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]});
  visit(in, record("record 9", kRecord9), {d.profileBottomDepth, d.crossSectionArea});
  int i = 0;
  for (const SoilRowInput& r : d.soilRows) {
    ++i;
    visit(in, row("soil row", i, "record 10", kRecord10),
          {r.depth, r.soilType, r.k, r.effectiveUnitWeight, r.frictionAngle, r.nq});
    visit(in, row("soil row", i, "record 11", kRecord11),
          {r.maximumUnitFriction, r.maximumUnitBearing, r.undrainedShearStrength,
           r.remoldedShearStrengthOrBlowCount, r.blowCountOrYieldStressRatio, r.property11,
           r.property12, r.userUnitSkinFriction, r.userUnitEndBearing, r.lrfdFactorOnUnitFriction,
           r.lrfdFactorOnUnitBearing, r.tipReferenceDisplacement, r.peakDisplacement,
           r.residualRatio});
  }
  visit(in, record("record 12", kRecord12), {d.tzDepthSwitch});
  // A table filled in while its switch is off is not visited, so its values are neither tested for
  // being finite nor written. This matches applyInputDeck, which ignores such a table as well.
  if (d.tzDepthSwitch == 1) {
    visit(in, record("record 13", kRecord13), {count(d.tzDepths.size())});
    for (std::size_t k = 0; k < d.tzDepths.size(); ++k) {
      visit(in, row("t-z output depth", static_cast<int>(k + 1), "record 14", kRecord14),
            {d.tzDepths[k]});
    }
  }
  visit(in, record("record 15", kRecord15), {d.loadingType, d.tensionReductionFactor});
  visit(in, record("record 16", kRecord16),
        {d.icpClayCondition, d.plugCondition, d.usaceLongPileOption});
  visit(in, record("record 17", kRecord17), {count(d.sectionRows.size()), d.sectionOption});
  for (std::size_t k = 0; k < d.sectionRows.size(); ++k) {
    visit(in, row("cross-section row", static_cast<int>(k + 1), "record 18", kRecord18),
          {d.sectionRows[k].distance, d.sectionRows[k].crossSectionArea});
  }
  visit(in, record("record 19", kRecord19), {d.criticalDepthMethod, d.criticalDepth});
  visit(in, record("record 20", kRecord20), {d.tzMultiplierSwitch});
  if (d.tzMultiplierSwitch == 1) {
    visit(in, record("record 21", kRecord21), {count(d.tzMultiplierRows.size())});
    for (std::size_t k = 0; k < d.tzMultiplierRows.size(); ++k) {
      const TzModifierRowInput& r = d.tzMultiplierRows[k];
      visit(in, row("t-z modifier row", static_cast<int>(k + 1), "record 22", kRecord22),
            {r.depth, r.loadTransferMultiplier, r.movementMultiplier});
    }
  }
  visit(in, record("record 23", kRecord23), {d.tipMovementSwitch});
  if (d.tipMovementSwitch == 1) {
    visit(in, record("record 24", kRecord24), {count(d.tipMovements.size())});
    for (std::size_t k = 0; k < d.tipMovements.size(); ++k) {
      visit(in, row("tip movement", static_cast<int>(k + 1), "record 25", kRecord25),
            {d.tipMovements[k]});
    }
  }
  visit(in, record("record 26", kRecord26), {d.tipCurveMultiplierSwitch});
  if (d.tipCurveMultiplierSwitch == 1) {
    visit(in, record("record 27", kRecord27), {d.tipLoadMultiplier, d.tipMovementMultiplier});
  }
  // Without CPT points there is no auxiliary record at all, not even a count of 0.
  // writeInputDeckRecords adds that record itself when a CPT file is wanted.
  if (d.cptPoints.empty()) return;
  const int aux = FileUnit::auxiliary;
  // The unused first value is visited as 0 to keep the count in second place, where
  // readCptDeckFile expects it.
  visit(aux, record("record 1", kAuxRecord1), {0, count(d.cptPoints.size())});
  for (std::size_t k = 0; k < d.cptPoints.size(); ++k) {
    visit(aux, row("CPT point", static_cast<int>(k + 1), "record 2", kAuxRecord2),
          {d.cptPoints[k].depth, d.cptPoints[k].coneResistance});
  }
}

using Values = std::initializer_list<FieldValue>;

// A value as a file would hold it: the shortest text that reads back the same.
std::string valueText(const FieldValue& value) {
  // 64 characters are more than the longest result needs: 11 for a 32-bit integer and 24 for the
  // shortest form of a double. The error code of to_chars is therefore not looked at. to_chars
  // writes no terminating zero, so the string is built from the start and the returned end. 0.1
  // gives "0.1", and a value that is not finite gives text such as "inf" or "nan", which the
  // messages quote.
  char buffer[64];
  if (const auto* integer = std::get_if<std::int32_t>(&value)) {
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, *integer).ptr);
  }
  if (const auto* real = std::get_if<double>(&value)) {
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, *real).ptr);
  }
  return std::string(std::get<std::string_view>(value));
}

std::string deckSource(int unit) {
  return unit == FileUnit::auxiliary ? "CPT points of the input deck" : "input deck";
}

// The in-memory counterpart of checkCount. It compares as size_t, before the size is narrowed to
// 32 bits anywhere, so a very large table cannot wrap round to a small or negative count and pass.
void checkDeckCount(std::size_t count, int limit, const char* what, const char* recordText,
                    std::size_t value, std::span<const std::string_view> fields, int unit) {
  if (count <= static_cast<std::size_t>(limit)) return;
  throw RunStopped{3, "input rejected: the input deck gives " + std::to_string(count) + " " + what +
                          "; at most " + std::to_string(limit) + " are allowed; " +
                          deckSource(unit) + ": " + recordPlace(record(recordText, fields), value) +
                          " \"" + std::to_string(count) + "\""};
}

void checkDeckText(const std::string& text, const char* recordText,
                   std::span<const std::string_view> fields) {
  // A line break would make one text into two lines when the deck is written, and each later
  // record would then be read from the wrong line. Length is not tested here, because projectText
  // cuts the text to its width.
  if (text.find('\n') == std::string::npos) return;  // a '\r' inside a line is read as it is
  throw RunStopped{3, "input rejected: the " + std::string(fields[0]) +
                          " holds a line break; a text record is one line; input deck: " +
                          recordText + " (" + std::string(fields[0]) + ")"};
}

// Copies `text` as a text record is read: its first 72 characters, padded with blanks.
std::string projectText(const std::string& text) {
  // A text of 6 characters is kept whole and gets 66 blanks, one of 80 loses its last 8, and an
  // empty one becomes 72 blanks.
  std::string out = text.substr(0, std::min(text.size(), kProjectTextWidth));
  out.resize(kProjectTextWidth, ' ');
  return out;
}

// What only the in-memory input carries, for the Unified CPT method: each soil row's Fst above 0,
// and the CPT points' readings beside qc one per point (NaN: none), never infinite.
void checkUnifiedInput(const InputDeck& d) {
  // The rows are tested whether or not the Unified CPT method is selected, so a deck has to give
  // each soil row a usable factor in either case.
  for (std::size_t i = 0; i < d.soilRows.size(); ++i) {
    const double fst = d.soilRows[i].unifiedFst;
    // Written as a negated comparison so that NaN is refused too: fst <= 0.0 is false for NaN,
    // while !(fst > 0.0) is true. The second test catches positive infinity, which is above 0.
    if (!(fst > 0.0) || !std::isfinite(fst)) {
      throw RunStopped{3, "invalid value, input deck: soil row " + std::to_string(i + 1) +
                              ", the Unified CPT factor Fst \"" + valueText(fst) +
                              "\" is not above 0"};
    }
  }
  const std::pair<const char*, const std::vector<double>*> readings[] = {
      {"sleeve friction", &d.cptSleeveFriction},
      {"pore pressure u2", &d.cptPorePressure},
      {"corrected cone resistance qt", &d.cptCorrectedConeResistance}};
  for (const auto& [name, values] : readings) {
    // An empty list means that this reading was not taken. Otherwise reading k belongs to CPT
    // point k, so 3 readings for 5 points are refused, and so are readings without any points.
    if (!values->empty() && values->size() != d.cptPoints.size()) {
      throw RunStopped{3, "invalid value, input deck: " + std::to_string(values->size()) + " " +
                              name + " readings for " + std::to_string(d.cptPoints.size()) +
                              " CPT points; give one per point or none"};
    }
    for (std::size_t k = 0; k < values->size(); ++k) {
      // Only infinity is refused. NaN has to pass, as it marks a point without this reading.
      if (std::isinf((*values)[k])) {
        throw RunStopped{3, "input conversion error, input deck: CPT point " +
                                std::to_string(k + 1) + ", the " + name + " \"" +
                                valueText((*values)[k]) + "\" is not a number"};
      }
    }
  }
}

}  // namespace

// A deck built in memory has to pass here before applyInputDeck, which copies counts and rows
// without testing them. The first failure throws, so a deck with several errors reports one at a
// time. The counts come before the visit of the records, because forEachRecord narrows them to 32
// bits. Tables whose switch is not 1 are left out, as nothing reads them later.
void checkInputDeck(const InputDeck& d) {
  checkDeckText(d.projectTitle, "record 1", kTitle);
  checkDeckText(d.designer, "record 2", kDesigner);
  checkDeckText(d.jobNumber, "record 3", kJobNumber);
  const int in = FileUnit::input;
  checkDeckCount(d.soilRows.size(), kMaxSoilRows, "soil rows", "record 4", 3, kRecord4, in);
  if (d.tzDepthSwitch == 1) {
    checkDeckCount(d.tzDepths.size(), kMaxTzDepths, "t-z output depths", "record 13", 1, kRecord13,
                   in);
  }
  checkDeckCount(d.sectionRows.size(), kMaxSectionRows, "cross-section rows", "record 17", 1,
                 kRecord17, in);
  if (d.tzMultiplierSwitch == 1) {
    checkDeckCount(d.tzMultiplierRows.size(), kMaxModifierRows, "t-z modifier rows", "record 21", 1,
                   kRecord21, in);
  }
  if (d.tipMovementSwitch == 1) {
    checkDeckCount(d.tipMovements.size(), kMaxTipMovements, "tip movements", "record 24", 1,
                   kRecord24, in);
  }
  checkDeckCount(d.cptPoints.size(), kMaxCptPoints, "CPT points", "record 1", 2, kAuxRecord1,
                 FileUnit::auxiliary);
  // A file holds numbers only: what no file can give is refused as its reader refuses it.
  forEachRecord(d, [](int unit, const RecordName& name, Values values) {
    // Counts the values from 1, as recordPlace expects, so the message can name the one that
    // failed.
    std::size_t k = 0;
    for (const FieldValue& value : values) {
      ++k;
      const auto* real = std::get_if<double>(&value);
      // Integers are passed over, since only a double can hold NaN or infinity.
      if (real == nullptr || std::isfinite(*real)) continue;
      throw RunStopped{3, "input conversion error, " + deckSource(unit) + ": " +
                              recordPlace(name, k) + " \"" + valueText(value) +
                              "\" is not a number"};
    }
  });
  checkUnifiedInput(d);
}

// The steps follow the order of the records, with each derivation placed after the fields of its
// record are stored. The deck counts from 0 and the tables of the analysis from 1, hence the k - 1
// in the loops.
void applyInputDeck(const InputDeck& d, AnalysisInput& in) {
  in.title = projectText(d.projectTitle);
  in.designer = projectText(d.designer);
  in.jobNumber = projectText(d.jobNumber);

  PileDefinition& pile = in.pile;
  in.unitSystem = d.unitSystem;
  in.outputInterval = d.outputInterval;
  in.soilLayerCount = static_cast<std::int32_t>(d.soilRows.size());
  pile.pileEnd = d.pileEnd;
  pile.perimeter = d.perimeter;
  pile.tipAreaInput = d.tipArea;
  pile.outsideDiameterInput = d.outsideDiameter;
  pile.insideDiameter = d.insideDiameter;
  pile.elasticModulus = d.modulusOfElasticity;
  pile.totalPileLength = d.totalPileLength;
  pile.stickupLength = d.stickUpLength;
  // Has to follow the unit system and the fields of record 5 stored above, since it is given both
  // and works on the pile in place.
  deriveTipAreaAndDiameters(pile, in.unitSystem);
  pile.enhancedEndLength = d.enhancedEndLength;
  pile.enhancedEndInsideDiameter = d.enhancedEndInsideDiameter;
  pile.batterAngle = d.batterAngle;
  deriveEnhancedEndDefaults(pile);
  pile.zeroFrictionLength = d.zeroFrictionLength;
  in.lengthIncrement = d.lengthIncrement;
  pile.pileType = d.pileType;
  pile.taperAngle = d.taperAngle;
  in.loadTransferMethod = d.loadTransferMethod;
  in.cptDataSwitch = d.cptSwitch;
  in.reducedResistanceSwitch = d.reducedResistanceSwitch;
  // The nine switches of record 8 are copied as they stand, whatever their value.
  for (int m = 1; m <= kDeckMethodCount; ++m) {
    in.methodSelected(m) = d.methodSelected[static_cast<std::size_t>(m - 1)];
  }
  // The Unified switch is not in the record, so it is set apart from the loop. It is reduced to 1
  // or 0: a unifiedMethod of 2, for example, counts as not selected.
  in.methodSelected(kUnified) = d.unifiedMethod == 1 ? 1 : 0;
  in.profileBottomDepth = d.profileBottomDepth;
  pile.crossSectionAreaInput = d.crossSectionArea;
  // The area is held twice, as given and as the working value. They start out equal, and a later
  // change of the working one leaves the given one as it was.
  pile.crossSectionArea = pile.crossSectionAreaInput;

  // Each row is completed (converted, water table found) before the next one, as on reading.
  for (int i = 1; i <= in.soilLayerCount; ++i) {
    const SoilRowInput& r = d.soilRows[static_cast<std::size_t>(i - 1)];
    in.soilDepth(i) = r.depth;
    // The position in this list is the property number used by soilProperty(i, j): soil type is 1,
    // Nq is 5, property11 and property12 fall on 11 and 12, and the residual ratio is 19. A value
    // added in the middle would shift all that follow. Too few values would compile and leave
    // zeros at the end, so the list and kSoilPropertyCount have to change together.
    const double values[kSoilPropertyCount] = {r.soilType,
                                               r.k,
                                               r.effectiveUnitWeight,
                                               r.frictionAngle,
                                               r.nq,
                                               r.maximumUnitFriction,
                                               r.maximumUnitBearing,
                                               r.undrainedShearStrength,
                                               r.remoldedShearStrengthOrBlowCount,
                                               r.blowCountOrYieldStressRatio,
                                               r.property11,
                                               r.property12,
                                               r.userUnitSkinFriction,
                                               r.userUnitEndBearing,
                                               r.lrfdFactorOnUnitFriction,
                                               r.lrfdFactorOnUnitBearing,
                                               r.tipReferenceDisplacement,
                                               r.peakDisplacement,
                                               r.residualRatio};
    for (int j = 1; j <= kSoilPropertyCount; ++j) in.soilProperty(i, j) = values[j - 1];
    in.unifiedFst(i) = r.unifiedFst;
    // Called when the depth, the properties and Fst of row i are all stored. The rows below it are
    // not filled yet at this point, so the derivation can rely on rows 1 to i and no further.
    deriveSoilRow(in, i);
  }

  in.tzDepthSwitch = d.tzDepthSwitch;
  // When the switch is not 1, the count and the depths in the analysis input keep what they held
  // before. The modifier, tip movement and tip multiplier blocks below do the same.
  if (in.tzDepthSwitch == 1) {
    in.tzDepthCount = static_cast<std::int32_t>(d.tzDepths.size());
    for (int k = 1; k <= in.tzDepthCount; ++k) in.tzDepth(k) = d.tzDepths[k - 1];
  }
  in.loadingType = d.loadingType;
  in.tensionReductionFactor = d.tensionReductionFactor;
  in.icpClayDrained = d.icpClayCondition;
  in.plugCondition = d.plugCondition;
  in.usaceLongPile = d.usaceLongPileOption;
  // The section rows are copied without a switch, so an empty table sets the count to 0.
  pile.sectionCount = static_cast<std::int32_t>(d.sectionRows.size());
  pile.sectionOption = d.sectionOption;
  for (int k = 1; k <= pile.sectionCount; ++k) {
    pile.sectionDistance(k) = d.sectionRows[k - 1].distance;
    pile.sectionArea(k) = d.sectionRows[k - 1].crossSectionArea;
  }
  in.usaceCriticalDepthMethod = d.criticalDepthMethod;
  in.usaceCriticalDepth = d.criticalDepth;
  in.tzModifierSwitch = d.tzMultiplierSwitch;
  if (in.tzModifierSwitch == 1) {
    TzModifierTable& table = in.tzModifiers;
    table.rowCount = static_cast<std::int32_t>(d.tzMultiplierRows.size());
    for (int k = 1; k <= table.rowCount; ++k) {
      table.depth(k) = d.tzMultiplierRows[k - 1].depth;
      table.loadMultiplier(k) = d.tzMultiplierRows[k - 1].loadTransferMultiplier;
      table.movementMultiplier(k) = d.tzMultiplierRows[k - 1].movementMultiplier;
    }
  }
  in.tipMovementSwitch = d.tipMovementSwitch;
  if (in.tipMovementSwitch == 1) {
    in.tipMovementCount = static_cast<std::int32_t>(d.tipMovements.size());
    for (int k = 1; k <= in.tipMovementCount; ++k) in.tipMovement(k) = d.tipMovements[k - 1];
  }
  in.tipModifierSwitch = d.tipCurveMultiplierSwitch;
  if (in.tipModifierSwitch == 1) {
    in.tipModifiers.loadMultiplier = d.tipLoadMultiplier;
    in.tipModifiers.movementMultiplier = d.tipMovementMultiplier;
  }

  // Leaves the CPT data of the analysis input untouched. A deck filled by readInputDeckFile has no
  // points, so applying it does not wipe out points that readAuxiliaryFile stores.
  if (d.cptPoints.empty()) return;
  in.cptPointCount = static_cast<std::int32_t>(d.cptPoints.size());
  for (int k = 1; k <= in.cptPointCount; ++k) {
    in.cptDepth(k) = d.cptPoints[k - 1].depth;
    in.cptConeResistance(k) = d.cptPoints[k - 1].coneResistance;
  }
  // Set once for the whole depth column, after the loop has filled it. readAuxiliaryFile sets it
  // in the same way, and any other code that changes the depths has to renew it.
  in.cptDepthsAscending = breakpointsAscending(in.cptDepth.view(1, in.cptPointCount));
  // qt beside every point, the point's qc where it has none.
  in.cptCorrectedGiven = d.cptCorrectedConeResistance.size() == d.cptPoints.size();
  // A deck without points has already returned, so equal sizes mean at least one reading. An empty
  // qt list gives false and leaves the corrected column unwritten, so that column has meaning only
  // while the flag is true.
  if (in.cptCorrectedGiven) {
    for (int k = 1; k <= in.cptPointCount; ++k) {
      const double qt = d.cptCorrectedConeResistance[static_cast<std::size_t>(k - 1)];
      // With a qc of 5.0 and a qt of NaN the point gets 5.0, so the stored column holds no gaps.
      in.cptCorrectedConeResistance(k) = std::isnan(qt) ? in.cptConeResistance(k) : qt;
    }
  }
}

// The three text lines are written first because forEachRecord does not visit them. What is not
// part of a record, such as the Unified switch, the Fst factors and the readings beside qc, does
// not reach the files, so a deck read back from them lacks it.
void writeInputDeckRecords(const InputDeck& d, OutputFile& input, OutputFile* cpt) {
  for (const std::string* text : {&d.projectTitle, &d.designer, &d.jobNumber}) {
    input.write(*text + "\n");
  }
  forEachRecord(d, [&](int unit, const RecordName&, Values values) {
    // When no CPT file is given, the pointer is null for the auxiliary records and they are
    // dropped. The records of the input file are still written.
    OutputFile* file = unit == FileUnit::auxiliary ? cpt : &input;
    if (file != nullptr) writeFreeForm(*file, values);
  });
  // A CPT file asked for but without points holds "0 0": no points.
  if (cpt != nullptr && d.cptPoints.empty()) writeFreeForm(*cpt, {0, 0});
}

// The order of the calls is the layout of the file. Each reader starts at the line where the one
// before it stopped, so a call moved or left out would make all later records read the wrong
// lines.
void readInputDeckFile(InputFile& input, InputDeck& deck, InputPlaces* p) {
  readProjectIdentification(input, deck);
  std::int32_t soilRowCount = 0;
  readPileRecords(input, deck, soilRowCount, p);
  readSoilRows(input, deck, soilRowCount, p);
  readTzOutputDepths(input, deck, p);
  readLoadingAndOptions(input, deck, p);
  readSectionTable(input, deck, p);
  // Record 19 stands between the section table and the t-z modifiers and has to be read exactly
  // here, although it has no function of its own.
  readRecord(input, p, record("record 19", kRecord19),
             {&deck.criticalDepthMethod, &deck.criticalDepth});
  readTzModifiers(input, deck, p);
  readTipMovements(input, deck, p);
  readTipCurveModifiers(input, deck, p);
}

void readCptDeckFile(InputFile& aux, InputDeck& deck, InputPlaces* p) {
  std::int32_t notUsed = 0;
  std::int32_t count = 0;
  const RecordName record1 = record("record 1", kAuxRecord1);
  readRecord(aux, p, record1, {&notUsed, &count});
  // The count is the second value of the record. The first is read only to get past it.
  checkCount(count, kMaxCptPoints, "CPT points", "record 1 of the auxiliary file", aux, record1, 2);
  deck.cptPoints.assign(static_cast<std::size_t>(std::max(count, 0)), CptPointInput{});
  // Each point below adds one record to the places, so the room is asked for once, after the count
  // has been found to be within its limit.
  if (p != nullptr) p->reserve(deck.cptPoints.size());
  for (int k = 1; k <= count; ++k) {
    CptPointInput& point = deck.cptPoints[static_cast<std::size_t>(k - 1)];
    readRecord(aux, p, row("CPT point", k, "record 2", kAuxRecord2),
               {&point.depth, &point.coneResistance});
  }
}

// Called by describe only when a deck is set, so deck_ is not null here.
std::string InputPlaces::describeInDeck(int unit, std::string_view record, int itemNumber,
                                        std::size_t value) const {
  std::string out;
  forEachRecord(*deck_, [&](int u, const RecordName& name, Values values) {
    // forEachRecord cannot be stopped early. Once out holds a result, this test makes the
    // remaining visits return at once, so the first match stands.
    if (!out.empty() || u != unit || name.record != record || name.itemNumber != itemNumber) {
      return;
    }
    // value counts from 1. A position outside the record leaves out empty, and the caller then
    // gets an empty text and not an error.
    if (value < 1 || value > values.size()) return;
    out = "; " + deckSource(unit) + ": " + recordPlace(name, value) + " \"" +
          valueText(values.begin()[value - 1]) + "\"";
  });
  return out;
}

void InputPlaces::add(const InputFile& file, const RecordName& name, std::size_t line,
                      std::size_t values) {
  // Only the file kept last is compared, so consecutive records of one file share a single copy of
  // its text. The text is copied so that describe can still read it when the InputFile is gone.
  if (files_.empty() || files_.back().unit != file.unit() ||
      files_.back().name != trimTrailingBlanks(file.name())) {
    files_.push_back(KeptFile{file.unit(), std::string(trimTrailingBlanks(file.name())),
                              std::string(file.text())});
  }
  // The file is remembered by its index in files_ and not by a pointer, because a later push_back
  // may move the elements.
  records_.push_back(Record{file.unit(), files_.size() - 1, name, line, values});
}

std::string InputPlaces::describe(int unit, std::string_view record, int itemNumber,
                                  std::size_t value) const {
  // A deck in memory goes first: when one is set, the records kept from files are not searched.
  if (deck_ != nullptr) return describeInDeck(unit, record, itemNumber, value);
  // The result is empty when the record was never read, when value is out of range, or when the
  // second read does not succeed. Otherwise it starts with "; " so that it can be appended to a
  // message.
  for (const Record& r : records_) {
    if (r.unit != unit || r.name.record != record || r.name.itemNumber != itemNumber) continue;
    if (value < 1 || value > r.count) return {};
    // The record read again from its first line: the tokens, and so the places, do not depend
    // on what the values are read into, and every value read into a text converts.
    const KeptFile& kept = files_[r.file];
    InputFile again(unit, kept.name);
    again.openText(kept.text);
    std::string_view skipped;
    for (std::size_t line = 1; line < r.line; ++line) again.nextLine(skipped);
    // Made at its full size before the loop below takes the address of each element. Growing this
    // vector afterwards would leave the targets pointing at freed memory.
    std::vector<std::string> texts(r.count);
    std::vector<FreeFormTarget> targets;
    targets.reserve(r.count);
    for (std::string& text : texts) targets.emplace_back(TextTarget{&text, 0});
    std::vector<ValuePlace> places;
    // This variant reports a status, so a failure here ends in an empty description and does not
    // replace the message being built.
    if (readFreeFormStatus(again, targets, nullptr, &places) != ReadStatus::ok) return {};
    const ValuePlace& place = places[value - 1];
    // Lines count from 1, so 0 stands for a value without a place in the file.
    if (place.line == 0) return {};
    return "; unit " + std::to_string(unit) + ", file " + kept.name + ", line " +
           std::to_string(place.line) + ": " + recordPlace(r.name, value) + " \"" + place.text +
           "\"";
  }
  return {};
}

// The file is read completely into a local deck before anything is stored in the analysis input,
// so a read that throws leaves that input as it was. checkInputDeck is not called, since the
// counts were checked as their records were read.
void readInputFile(InputFile& input, AnalysisInput& in, InputPlaces* p) {
  InputDeck deck;
  readInputDeckFile(input, deck, p);
  applyInputDeck(deck, in);
}

// The points are copied here and not through applyInputDeck, because this deck holds nothing but
// CPT points and applying it would overwrite the pile, soil and option data with the values of an
// unfilled deck. Also unlike applyInputDeck, a file without points sets the count to 0.
void readAuxiliaryFile(InputFile& aux, AnalysisInput& in, InputPlaces* p) {
  InputDeck deck;
  readCptDeckFile(aux, deck, p);
  in.cptPointCount = static_cast<std::int32_t>(deck.cptPoints.size());
  for (int k = 1; k <= in.cptPointCount; ++k) {
    in.cptDepth(k) = deck.cptPoints[k - 1].depth;
    in.cptConeResistance(k) = deck.cptPoints[k - 1].coneResistance;
  }
  in.cptDepthsAscending = breakpointsAscending(in.cptDepth.view(1, in.cptPointCount));
}

}  // namespace quarn
