// CSV and JSON exports of a run's numbers before rounding.
#include "tools/results_export.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>
#include <string_view>

#include "textio/field_layout.hpp"
#include "tools/labelled_input.hpp"
#include "tools/report_reader.hpp"

namespace quarn::tools {

namespace {

using Json = nlohmann::ordered_json;

// The report's field of each exported quantity.
constexpr const char* kLengthField = "F7.2";          // pile length, depth
// These formats decide whether a value is exported, not how it is written. F8.1 is eight
// characters wide with one decimal: 999999.9 fits, while 1234567.8 needs nine and is exported as
// missing.
constexpr const char* kFrictionField = "F8.1";        // skin friction
constexpr const char* kBearingField = "F8.1";         // end bearing, self weight
constexpr const char* kUltimateField = "F9.1";        // ultimate capacity
constexpr const char* kPlugLengthField = "F9.2";      // plug length
constexpr const char* kUnitFrictionField = "F9.3";    // unit side friction (plot file)
constexpr const char* kCurveDepthField = "E16.4";     // t-z node depth
constexpr const char* kCurveLoadField = "E17.4";      // t of a t-z point
constexpr const char* kCurveMovementField = "E16.4";  // z of a t-z point
constexpr const char* kTipLoadField = "E18.4";        // tip curve load
constexpr const char* kTipMovementField = "E19.4";    // tip curve movement
constexpr const char* kDistributionField = "E10.3";   // load distributions
constexpr const char* kTopLoadField = "E17.4";        // load-settlement: top load
constexpr const char* kSettlementField = "E16.4";     // load-settlement: the other three

// Unit names for the CSV column heads and the JSON units block. Unit side friction and load
// transfer have separate entries because the English system uses ksf for one and psi for the
// other, though both are kPa in SI.
struct Units {
  const char* length;
  const char* force;
  const char* stress;
  const char* loadTransfer;
  const char* movement;
};

// A unit system other than 1 is treated as SI, an unset one included; writeResultsJson applies the
// same test for its unitSystem text.
Units unitsOf(int unitSystem) {
  if (unitSystem == 1) return {"ft", "kip", "ksf", "psi", "in"};
  return {"m", "kN", "kPa", "kPa", "m"};
}

// to_chars without a precision gives the fewest digits that read back to the same double,
// independent of locale: 0.1 stays 0.1. The longest such text has 24 characters, so the 32 in the
// buffer suffice and the error code need not be checked.
std::string shortest(double value) {
  std::array<char, 32> text{};
  const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), result.ptr);
}

// A CSV field: the value, or empty where the report shows asterisks.
std::string csvNumber(double value, const char* field) {
  // The value goes out unrounded when it fits: 12.3456 under F8.1 is exported as 12.3456, although
  // the field itself shows one decimal.
  return fitsReportField(value, field) ? shortest(value) : std::string();
}

// Quotes a text that holds a comma, a quote or a line feed, and doubles the quotes inside it: a
// "b", c becomes "a ""b"", c". Other text passes through unchanged.
std::string csvText(const std::string& text) {
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// The JSON counterpart of csvNumber: a value that does not fit its field becomes null, so the key
// is still present and readers can tell a missing value from zero.
Json jsonNumber(double value, const char* field) {
  return fitsReportField(value, field) ? Json(value) : Json(nullptr);
}

// Text made of blanks alone becomes empty. Leading blanks stay, and so do trailing tabs, since
// just the space character is looked for.
std::string withoutTrailingBlanks(const std::string& text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

// Builds the derivedInput block. Numbers are stored as they are, without the report field test
// that the result values go through. The ordered JSON type keeps keys in the order of assignment,
// so moving a line here changes the layout of the output.
Json inputJson(const RunInput& in) {
  Json soil = Json::array();
  for (const RunInput::SoilRow& row : in.soilRows) {
    Json properties = Json::array();
    for (double p : row.property) properties.push_back(p);
    // A braced list of name and value pairs becomes a JSON object, while `properties` stays an
    // array in the order of the row's values.
    soil.push_back({{"depth", row.depth}, {"properties", properties}});
  }
  Json sections = Json::array();
  for (const RunInput::SectionRow& row : in.sections) {
    sections.push_back({{"distance", row.distance}, {"area", row.area}});
  }
  Json modifiers = Json::array();
  for (const RunInput::TzModifierRow& row : in.tzModifiers) {
    modifiers.push_back({{"depth", row.depth},
                         {"loadMultiplier", row.loadMultiplier},
                         {"movementMultiplier", row.movementMultiplier}});
  }
  Json cpt = Json::array();
  for (const RunInput::CptPoint& p : in.cptPoints) {
    cpt.push_back({{"depth", p.depth}, {"coneResistance", p.coneResistance}});
  }
  Json selected = Json::array();
  for (int flag : in.methodSelected) selected.push_back(flag);

  Json j;
  j["title"] = withoutTrailingBlanks(in.title);
  j["designer"] = withoutTrailingBlanks(in.designer);
  j["jobNumber"] = withoutTrailingBlanks(in.jobNumber);
  j["unitSystem"] = in.unitSystem;
  j["outputInterval"] = in.outputInterval;
  j["pileEnd"] = in.pileEnd;
  j["perimeter"] = in.perimeter;
  j["tipArea"] = in.tipArea;
  j["outsideDiameter"] = in.outsideDiameter;
  j["insideDiameter"] = in.insideDiameter;
  j["elasticModulus"] = in.elasticModulus;
  j["totalPileLength"] = in.totalPileLength;
  j["stickupLength"] = in.stickupLength;
  j["enhancedEndLength"] = in.enhancedEndLength;
  j["enhancedEndInsideDiameter"] = in.enhancedEndInsideDiameter;
  j["batterAngle"] = in.batterAngle;
  j["zeroFrictionLength"] = in.zeroFrictionLength;
  j["lengthIncrement"] = in.lengthIncrement;
  j["pileType"] = in.pileType;
  j["taperAngle"] = in.taperAngle;
  j["loadTransferMethod"] = in.loadTransferMethod;
  j["cptDataSwitch"] = in.cptDataSwitch;
  j["reducedResistanceSwitch"] = in.reducedResistanceSwitch;
  j["methodSelected"] = selected;
  if (in.unifiedMethod) j["unifiedMethod"] = true;  // not a flag of the input data file
  j["profileBottomDepth"] = in.profileBottomDepth;
  j["crossSectionArea"] = in.crossSectionArea;
  j["soilRows"] = soil;
  j["tzDepths"] = in.tzDepths;
  j["loadingType"] = in.loadingType;
  j["tensionReductionFactor"] = in.tensionReductionFactor;
  j["icpClayDrained"] = in.icpClayDrained;
  j["plugCondition"] = in.plugCondition;
  j["usaceLongPile"] = in.usaceLongPile;
  j["sectionOption"] = in.sectionOption;
  j["sections"] = sections;
  j["usaceCriticalDepthMethod"] = in.usaceCriticalDepthMethod;
  j["usaceCriticalDepth"] = in.usaceCriticalDepth;
  // Null says that the input gave no modifiers, which differs from an empty list. The tip
  // movements and tip curve modifiers below follow the same rule, each with its own given flag.
  j["tzModifiers"] = in.tzModifiersGiven ? modifiers : Json(nullptr);
  j["tipMovements"] = in.tipMovementsGiven ? Json(in.tipMovements) : Json(nullptr);
  j["tipCurveModifiers"] = in.tipCurveModifiersGiven
                               ? Json{{"loadMultiplier", in.tipLoadMultiplier},
                                      {"movementMultiplier", in.tipMovementMultiplier}}
                               : Json(nullptr);
  j["cptPoints"] = cpt;
  return j;
}

// Writes the table's `rows`; the `allRows` list that the CSV export can choose is not part of the
// JSON.
Json tableJson(const CapacityTable& table) {
  Json rows = Json::array();
  for (const CapacityTableRow& row : table.rows) {
    Json r;
    r["step"] = row.step;
    r["pileLength"] = jsonNumber(row.pileLength, kLengthField);
    r["depth"] = jsonNumber(row.depth, kLengthField);
    r["skinFriction"] = jsonNumber(row.skinFriction, kFrictionField);
    // The same member holds the self weight in tension, so the key changes with the table's
    // loading while the value and its field stay the same.
    r[table.tension ? "selfWeight" : "endBearing"] = jsonNumber(row.endBearing, kBearingField);
    r["ultimateCapacity"] = jsonNumber(row.ultimateCapacity, kUltimateField);
    // Without a plug column both plug entries are null rather than false or zero. State 2 means
    // unplugged here; the CSV column has the opposite sense and writes 0 for that state.
    r["unplugged"] = table.plugColumn ? Json(row.plugState == 2) : Json(nullptr);
    r["plugLength"] =
        table.plugColumn ? jsonNumber(row.plugLength, kPlugLengthField) : Json(nullptr);
    r["unitSideFriction"] = jsonNumber(row.unitSideFriction, kUnitFrictionField);
    rows.push_back(std::move(r));
  }
  return Json{{"method", table.method},           {"methodName", methodName(table.method)},
              {"tension", table.tension},         {"plugColumn", table.plugColumn},
              {"depthColumn", table.depthColumn}, {"rows", rows}};
}

// Serves the t-z curves and the verification curves alike, so a change of keys or fields here
// shows in both sections. No curves give an empty array, not null.
Json curvesJson(const std::vector<TzCurve>& curves) {
  Json list = Json::array();
  for (const TzCurve& curve : curves) {
    Json points = Json::array();
    for (const CurvePoint& p : curve.points) {
      points.push_back({{"t", jsonNumber(p.load, kCurveLoadField)},
                        {"z", jsonNumber(p.movement, kCurveMovementField)}});
    }
    list.push_back({{"number", curve.number},
                    {"depth", jsonNumber(curve.depth, kCurveDepthField)},
                    {"points", points}});
  }
  return list;
}

// Nests each point's load distribution inside the point, so the two need no matching by index. The
// distribution keeps the order it has in the results.
Json loadSettlementJson(const std::vector<LoadSettlementPoint>& points) {
  Json list = Json::array();
  for (const LoadSettlementPoint& p : points) {
    Json distribution = Json::array();
    for (const DistributionPoint& d : p.distribution) {
      distribution.push_back(
          {{"distanceFromTop", jsonNumber(d.distanceFromTop, kDistributionField)},
           {"load", jsonNumber(d.load, kDistributionField)},
           {"movement", jsonNumber(d.movement, kDistributionField)}});
    }
    list.push_back({{"topLoad", jsonNumber(p.topLoad, kTopLoadField)},
                    {"topMovement", jsonNumber(p.topMovement, kSettlementField)},
                    {"tipLoad", jsonNumber(p.tipLoad, kSettlementField)},
                    {"tipMovement", jsonNumber(p.tipMovement, kSettlementField)},
                    {"distribution", distribution}});
  }
  return list;
}

// Opens the file, lets the callback fill it and checks the stream twice. An existing file is
// emptied on opening, so its old content is gone even if the callback then throws.
template <typename Write>
void writeFile(const std::string& path, Write write) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path);
  write(out);
  // Output may still sit in the buffer at this point. Flushing before the check brings a failure
  // such as a full disk to light here, whereas the stream's destructor would not report it.
  out.flush();
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

bool fitsReportField(double value, const char* format) {
  // Infinities and NaN are refused before any rendering, so they leave both exports as missing
  // values.
  if (!std::isfinite(value)) return false;
  // The few report fields the exports ask about, parsed once.
  static const std::array<std::pair<std::string_view, FieldLayout>, 9> kFields{{
      {"F7.2", FieldLayout::parse("F7.2")},
      {"F8.1", FieldLayout::parse("F8.1")},
      {"F9.1", FieldLayout::parse("F9.1")},
      {"F9.2", FieldLayout::parse("F9.2")},
      {"F9.3", FieldLayout::parse("F9.3")},
      {"E10.3", FieldLayout::parse("E10.3")},
      {"E16.4", FieldLayout::parse("E16.4")},
      {"E17.4", FieldLayout::parse("E17.4")},
      {"E18.4", FieldLayout::parse("E18.4")},
  }};
  // The comparison is by text, not by pointer, so a caller may pass its own copy of a format. The
  // test itself renders the value and looks for an asterisk, which follows the layout's own
  // overflow rule instead of repeating it here.
  for (const auto& [name, layout] : kFields) {
    if (name == format) return layout.render({value}).find('*') == std::string::npos;
  }
  // A format outside the table, such as the tip movement's E19.4, is parsed on each call and
  // answered by the same test. Adding it to the table changes the cost, not the result; the array
  // size must then grow too.
  return FieldLayout::parse(format).render({value}).find('*') == std::string::npos;
}

// Writes one header line, then a line per row, table after table, with the method name repeated on
// each line so that the rows can be filtered. Without tables the header still goes out.
void writeCapacityCsv(const RunResults& results, std::ostream& out, bool allSteps) {
  const Units u = unitsOf(results.input.unitSystem);
  // The file has a single header, so the first table decides whether the column is called
  // self_weight or end_bearing for them all.
  const bool tension = !results.tables.empty() && results.tables.front().tension;
  const std::string force = std::string("_") + u.force;
  const std::string length = std::string("_") + u.length;
  // Units are part of the column names: with unit system 1 the header begins
  // method,pile_length_ft,depth_ft,skin_friction_kip. The order here must match the order of the
  // fields in the row loop below.
  out << "method,pile_length" << length << ",depth" << length << ",skin_friction" << force
      << (tension ? ",self_weight" : ",end_bearing") << force << ",ultimate_capacity" << force
      << ",plugged,plug_length" << length << ",unit_side_friction_" << u.stress << "\n";
  for (const CapacityTable& table : results.tables) {
    const std::string method = csvText(methodName(table.method));
    for (const CapacityTableRow& row : allSteps ? table.allRows : table.rows) {
      // The plugged field has three outcomes: 0 for plug state 2, 1 for another state, and empty
      // when the table has no plug column. Empty fields keep their commas, so the column count
      // stays constant.
      out << method << ',' << csvNumber(row.pileLength, kLengthField) << ','
          << csvNumber(row.depth, kLengthField) << ','
          << csvNumber(row.skinFriction, kFrictionField) << ','
          << csvNumber(row.endBearing, kBearingField) << ','
          << csvNumber(row.ultimateCapacity, kUltimateField) << ','
          << (table.plugColumn ? (row.plugState == 2 ? "0" : "1") : "") << ','
          << (table.plugColumn ? csvNumber(row.plugLength, kPlugLengthField) : std::string()) << ','
          << csvNumber(row.unitSideFriction, kUnitFrictionField) << "\n";
    }
  }
}

// Gathers the sections into one object and writes it at the end. `given` may be null; the `input`
// entry is then null as well.
void writeResultsJson(const RunResults& results, std::ostream& out, const InputDeck* given) {
  const Units u = unitsOf(results.input.unitSystem);
  Json tables = Json::array();
  for (const CapacityTable& table : results.tables) tables.push_back(tableJson(table));
  Json tipCurve = Json::array();
  for (const CurvePoint& p : results.tipCurve) {
    tipCurve.push_back({{"load", jsonNumber(p.load, kTipLoadField)},
                        {"movement", jsonNumber(p.movement, kTipMovementField)}});
  }
  Json j;
  j["format"] = "quarn-results";
  j["version"] = 2;  // 2: `input` in the labelled schema, the derived input under `derivedInput`
  j["unitSystem"] = results.input.unitSystem == 1 ? "English" : "SI";
  j["units"] = {{"length", u.length},
                {"force", u.force},
                {"unitSideFriction", u.stress},
                {"loadTransfer", u.loadTransfer},
                {"movement", u.movement}};
  Json labelled(nullptr);
  std::string text;
  std::string message;
  // The labelled input arrives as JSON text and is parsed again, so that it is nested as an object
  // and not as one long string. A nonzero return leaves `input` null and the rest of the export
  // goes on.
  if (given != nullptr && formatLabelledInput(*given, LabelledFormat::json, text, message) == 0) {
    labelled = Json::parse(text);
  }
  j["input"] = labelled;
  // Null unless the input was read, so that default values are not mistaken for a run's input.
  j["derivedInput"] = results.inputRead ? inputJson(results.input) : Json(nullptr);
  j["capacityTables"] = tables;
  j["tzCurves"] = curvesJson(results.tzCurves);
  j["tipCurve"] = tipCurve;
  j["loadSettlement"] = loadSettlementJson(results.loadSettlement);
  j["verificationCurves"] = curvesJson(results.verificationCurves);
  j["warnings"] = results.warnings;
  // The whole document is turned into text before the first character reaches `out`. dump throws
  // on strings that are not valid UTF-8, and in that case nothing has been written to the stream.
  out << j.dump(2) << "\n";
}

void writeCapacityCsvFile(const RunResults& results, const std::string& path, bool allSteps) {
  // Capturing by reference is fine because writeFile runs the callback before it returns. Failures
  // to open or write reach the caller as std::runtime_error.
  writeFile(path, [&](std::ostream& out) { writeCapacityCsv(results, out, allSteps); });
}

void writeResultsJsonFile(const RunResults& results, const std::string& path,
                          const InputDeck* given) {
  writeFile(path, [&](std::ostream& out) { writeResultsJson(results, out, given); });
}

}  // namespace quarn::tools
