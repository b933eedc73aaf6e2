// The Excel export, written with libxlsxwriter.
#include "tools/xlsx_export.hpp"

#include <xlsxwriter.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/report_reader.hpp"
#include "tools/results_export.hpp"

namespace quarn::tools {

namespace {

// The report's field of each exported quantity (asterisks in it make an empty cell).
constexpr const char* kLengthField = "F7.2";
// The width decides what is left out: eight characters with one decimal hold 999999.9, while
// 1000000.0 needs nine and becomes an empty cell. The format is only a test; a value that passes
// is written in full, not rounded to the field's decimals.
constexpr const char* kFrictionField = "F8.1";
constexpr const char* kBearingField = "F8.1";
constexpr const char* kUltimateField = "F9.1";
constexpr const char* kPlugLengthField = "F9.2";
constexpr const char* kUnitFrictionField = "F9.3";
constexpr const char* kCurveDepthField = "E16.4";
constexpr const char* kCurveLoadField = "E17.4";
constexpr const char* kCurveMovementField = "E16.4";
constexpr const char* kTipLoadField = "E18.4";
constexpr const char* kTipMovementField = "E19.4";
// Shared by the distance, load and movement columns of the load distributions.
constexpr const char* kDistributionField = "E10.3";
constexpr const char* kTopLoadField = "E17.4";
// Used for the top movement and also for the tip load and tip movement of the load-settlement
// sheet, so those two are tested against a different field there than on the tip curve sheet.
constexpr const char* kSettlementField = "E16.4";

// Stress and load transfer are kept apart because they differ in English units (ksf for unit
// friction, psi for t); in SI both are kPa. The initialisers in unitsOf follow this member order.
struct Units {
  std::string length, force, stress, loadTransfer, movement;
};

// Only 1 selects English units; any other value is labelled as SI. These are labels alone, no
// value is converted.
Units unitsOf(int unitSystem) {
  if (unitSystem == 1) return {"ft", "kip", "ksf", "psi", "in"};
  return {"m", "kN", "kPa", "kPa", "m"};
}

std::string withUnit(const std::string& name, const std::string& unit) {
  return name + " (" + unit + ")";
}

// Runs only when an exception leaves writeWorkbook before it releases the workbook. Closing is
// also what writes the file and frees the memory, so even an abandoned export can leave a file
// behind; the result of the close is dropped here.
struct WorkbookCloser {
  void operator()(lxw_workbook* workbook) const { workbook_close(workbook); }
};

// A sheet written row by row; a failed write is remembered and reported when the workbook closes.
class Sheet {
 public:
  // Both pointers belong to the workbook, so a Sheet must not be used once the workbook is closed.
  Sheet(lxw_worksheet* sheet, lxw_format* bold) : sheet_(sheet), bold_(bold) {}

  // Cells are placed by the index of the name, not by column_, so this has to be called at the
  // start of a row. It ends the row itself; callers go straight on to the first data row.
  void header(const std::vector<std::string>& names) {
    for (std::size_t c = 0; c < names.size(); ++c) {
      check(
          worksheet_write_string(sheet_, row_, static_cast<lxw_col_t>(c), names[c].c_str(), bold_));
      // The width is the header's length plus two characters: "pile length (ft)" has 16, so its
      // column is 18 wide. Longer values below it do not widen the column.
      check(worksheet_set_column(sheet_, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                 static_cast<double>(names[c].size()) + 2, nullptr));
    }
    // Keeps every row down to and including the header in view; with the header on row 0 the split
    // is at row 1.
    worksheet_freeze_panes(sheet_, row_ + 1, 0);
    next();
  }
  // A value, or an empty cell where the report's field shows asterisks.
  void number(double value, const char* field) {
    // Skipping the cell must still move the column on, or the later values of the row would land
    // under the wrong headers.
    if (fitsReportField(value, field))
      plain(value);
    else
      ++column_;
  }
  // For values with no report field to satisfy, such as step numbers, flags and input data. The
  // column advances even if the write fails, so the rest of the row stays aligned.
  void plain(double value) {
    check(worksheet_write_number(sheet_, row_, column_++, value, nullptr));
  }
  void text(const std::string& value) {
    check(worksheet_write_string(sheet_, row_, column_++, value.c_str(), nullptr));
  }
  void empty() { ++column_; }
  void next() {
    ++row_;
    column_ = 0;
  }
  bool failed() const { return failed_; }

 private:
  // Failure is sticky: writing goes on after an error, and the particular error code is not kept,
  // only the fact that one occurred.
  void check(lxw_error error) {
    if (error != LXW_NO_ERROR) failed_ = true;
  }
  lxw_worksheet* sheet_;
  lxw_format* bold_;
  lxw_row_t row_ = 0;
  lxw_col_t column_ = 0;
  bool failed_ = false;
};

// A name Excel accepts: at most 31 characters, none of []:*?/\, not used before.
std::string sheetName(std::string name, std::set<std::string>& used) {
  for (char& c : name) {
    // Replaced rather than dropped, so the name keeps its length and its parts stay separated.
    if (std::string_view("[]:*?/\\").find(c) != std::string_view::npos) c = '-';
  }
  // Cut before the search for duplicates, so two long names that agree in their first 31
  // characters count as the same name.
  if (name.size() > 31) name.resize(31);
  std::string unique = name;
  // Numbering starts at 2: a second "API" becomes "API 2", a third "API 3". The base is shortened
  // to make room for the suffix, so a full 31-character name keeps 29 characters before " 2".
  for (int n = 2; used.count(unique) != 0; ++n) {
    const std::string suffix = " " + std::to_string(n);
    unique = name.substr(0, 31 - suffix.size()) + suffix;
  }
  used.insert(unique);
  return unique;
}

// One row per value rather than one column per field, since the number of rows depends on the
// input. Values go out through plain, untested against any report field.
void writeInput(Sheet& sheet, const RunInput& in, const Units& u) {
  sheet.header({"field", "value", "unit"});
  auto field = [&](const std::string& name, double value, const std::string& unit) {
    sheet.text(name);
    sheet.plain(value);
    // An empty unit leaves the third cell blank. That is the case for switches and factors, but
    // also for dimensioned values such as the perimeter and the diameters.
    if (unit.empty())
      sheet.empty();
    else
      sheet.text(unit);
    sheet.next();
  };
  auto label = [&](const std::string& name, const std::string& value) {
    sheet.text(name);
    sheet.text(value);
    sheet.next();
  };
  label("title", in.title);
  label("designer", in.designer);
  label("job number", in.jobNumber);
  field("unit system (1 English, 2 SI)", in.unitSystem, "");
  field("output interval", in.outputInterval, "");
  field("pile end", in.pileEnd, "");
  field("perimeter", in.perimeter, "");
  field("tip area", in.tipArea, "");
  field("outside diameter", in.outsideDiameter, "");
  field("inside diameter", in.insideDiameter, "");
  field("elastic modulus", in.elasticModulus, "");
  field("total pile length", in.totalPileLength, u.length);
  field("stick-up length", in.stickupLength, u.length);
  field("enhanced end length", in.enhancedEndLength, u.length);
  field("enhanced end inside diameter", in.enhancedEndInsideDiameter, "");
  field("batter angle", in.batterAngle, "degrees");
  field("zero friction length", in.zeroFrictionLength, u.length);
  field("length increment", in.lengthIncrement, u.length);
  field("pile type", in.pileType, "");
  field("taper angle", in.taperAngle, "degrees");
  field("load-transfer method", in.loadTransferMethod, "");
  field("CPT data switch", in.cptDataSwitch, "");
  field("reduced resistance switch", in.reducedResistanceSwitch, "");
  // Methods are numbered from 1, so methodSelected[0] is listed as "method 1 selected".
  for (std::size_t m = 0; m < in.methodSelected.size(); ++m) {
    field("method " + std::to_string(m + 1) + " selected", in.methodSelected[m], "");
  }
  // Not a flag of the input data file: listed only when selected.
  if (in.unifiedMethod) field("method 10 (Unified CPT) selected", 1, "");
  field("profile bottom depth", in.profileBottomDepth, u.length);
  field("cross-section area", in.crossSectionArea, "");
  field("loading type (1 tension)", in.loadingType, "");
  field("tension reduction factor", in.tensionReductionFactor, "");
  field("ICP clay drained", in.icpClayDrained, "");
  field("plug condition", in.plugCondition, "");
  field("USACE long pile", in.usaceLongPile, "");
  field("section option", in.sectionOption, "");
  field("USACE critical depth method", in.usaceCriticalDepthMethod, "");
  field("USACE critical depth", in.usaceCriticalDepth, u.length);
  // Without given modifiers the rows are absent, which tells a multiplier that was not given from
  // one given as 1.
  if (in.tipCurveModifiersGiven) {
    field("tip curve load multiplier", in.tipLoadMultiplier, "");
    field("tip curve movement multiplier", in.tipMovementMultiplier, "");
  }
  // Repeated values share one field name and are told apart only by their order.
  for (double depth : in.tzDepths) field("t-z verification depth", depth, u.length);
  for (double movement : in.tipMovements) field("tip movement", movement, "");
  // Each section takes two consecutive rows, and each t-z modifier below takes three; only their
  // order ties a depth to its values, so the rows of one entry must stay together.
  for (const RunInput::SectionRow& s : in.sections) {
    field("section distance from top", s.distance, u.length);
    field("section area", s.area, "");
  }
  for (const RunInput::TzModifierRow& m : in.tzModifiers) {
    field("t-z modifier depth", m.depth, u.length);
    field("t-z load multiplier", m.loadMultiplier, "");
    field("t-z movement multiplier", m.movementMultiplier, "");
  }
}

void writeSoilRows(Sheet& sheet, const RunInput& in, const Units& u) {
  std::vector<std::string> names{withUnit("depth", u.length)};
  // Property p is element p - 1 of the row's array. The 19 names must match the array's size,
  // because the loop below writes all of its elements.
  for (int p = 1; p <= 19; ++p) names.push_back("property " + std::to_string(p));
  sheet.header(names);
  for (const RunInput::SoilRow& row : in.soilRows) {
    sheet.plain(row.depth);
    for (double p : row.property) sheet.plain(p);
    sheet.next();
  }
}

void writeCpt(Sheet& sheet, const RunInput& in, const Units& u) {
  sheet.header({withUnit("depth", u.length), "cone resistance"});
  for (const RunInput::CptPoint& p : in.cptPoints) {
    sheet.plain(p.depth);
    sheet.plain(p.coneResistance);
    sheet.next();
  }
}

// Writes every computed step and marks those that the report also shows. The header and the row
// loop build the same columns independently, so a column added to one must be added at the same
// place in the other.
void writeTable(Sheet& sheet, const CapacityTable& table, const Units& u) {
  std::vector<std::string> names{"step",
                                 withUnit("pile length", u.length),
                                 withUnit("depth", u.length),
                                 withUnit("skin friction", u.force),
                                 withUnit(table.tension ? "self weight" : "end bearing", u.force),
                                 withUnit("ultimate capacity", u.force)};
  // The same condition guards the two plug cells in the row loop; if they differed, the columns
  // after them would shift.
  if (table.plugColumn) {
    names.push_back("plugged (1 yes, 0 no)");
    names.push_back(withUnit("plug length", u.length));
  }
  names.push_back(withUnit("unit side friction", u.stress));
  names.push_back("in report (1 yes, 0 no)");
  sheet.header(names);
  std::set<std::int32_t> shown;
  // Rows are matched by step number, not by position. If rows holds steps 1 and 11 and allRows
  // holds 1 to 11, steps 2 to 10 get 0 in the last column.
  for (const CapacityTableRow& row : table.rows) shown.insert(row.step);
  for (const CapacityTableRow& row : table.allRows) {
    sheet.plain(row.step);
    sheet.number(row.pileLength, kLengthField);
    sheet.number(row.depth, kLengthField);
    sheet.number(row.skinFriction, kFrictionField);
    sheet.number(row.endBearing, kBearingField);
    sheet.number(row.ultimateCapacity, kUltimateField);
    if (table.plugColumn) {
      // Only state 2 is written as 0; every other state counts as plugged.
      sheet.plain(row.plugState == 2 ? 0 : 1);
      sheet.number(row.plugLength, kPlugLengthField);
    }
    sheet.number(row.unitSideFriction, kUnitFrictionField);
    sheet.plain(shown.count(row.step) != 0 ? 1 : 0);
    sheet.next();
  }
}

// Serves both the t-z curves and the verification curves. Number and depth are repeated on every
// point so that a row can be filtered or sorted by itself; a curve without points leaves no row.
void writeCurves(Sheet& sheet, const std::vector<TzCurve>& curves, const Units& u) {
  sheet.header({"curve", withUnit("depth", u.length), withUnit("t", u.loadTransfer),
                withUnit("z", u.movement)});
  for (const TzCurve& curve : curves) {
    for (const CurvePoint& p : curve.points) {
      sheet.plain(curve.number);
      sheet.number(curve.depth, kCurveDepthField);
      sheet.number(p.load, kCurveLoadField);
      sheet.number(p.movement, kCurveMovementField);
      sheet.next();
    }
  }
}

void writeTipCurve(Sheet& sheet, const std::vector<CurvePoint>& points, const Units& u) {
  sheet.header({withUnit("tip load", u.force), withUnit("tip movement", u.movement)});
  for (const CurvePoint& p : points) {
    sheet.number(p.load, kTipLoadField);
    sheet.number(p.movement, kTipMovementField);
    sheet.next();
  }
}

// The distributions of all points follow each other in one list. The point number, counted from 1,
// is the same as on the load-settlement sheet, so the two sheets can be joined on it.
void writeDistributions(Sheet& sheet, const std::vector<LoadSettlementPoint>& points,
                        const Units& u) {
  sheet.header({"point", withUnit("distance from top", u.length), withUnit("load", u.force),
                withUnit("movement", u.movement)});
  for (std::size_t n = 0; n < points.size(); ++n) {
    for (const DistributionPoint& d : points[n].distribution) {
      sheet.plain(static_cast<double>(n + 1));
      sheet.number(d.distanceFromTop, kDistributionField);
      sheet.number(d.load, kDistributionField);
      sheet.number(d.movement, kDistributionField);
      sheet.next();
    }
  }
}

void writeLoadSettlement(Sheet& sheet, const std::vector<LoadSettlementPoint>& points,
                         const Units& u) {
  sheet.header({"point", withUnit("top load", u.force), withUnit("top movement", u.movement),
                withUnit("tip load", u.force), withUnit("tip movement", u.movement)});
  for (std::size_t n = 0; n < points.size(); ++n) {
    const LoadSettlementPoint& p = points[n];
    sheet.plain(static_cast<double>(n + 1));
    sheet.number(p.topLoad, kTopLoadField);
    sheet.number(p.topMovement, kSettlementField);
    sheet.number(p.tipLoad, kSettlementField);
    sheet.number(p.tipMovement, kSettlementField);
    sheet.next();
  }
}

}  // namespace

namespace graphics {

// Sheets appear in the workbook in the order of the calls below. Errors are gathered while writing
// and thrown once at the end, after the workbook has been closed.
void writeWorkbook(const RunResults& results, const std::string& path) {
  std::unique_ptr<lxw_workbook, WorkbookCloser> owner(workbook_new(path.c_str()));
  if (!owner) throw std::runtime_error("cannot write " + path);
  lxw_workbook* workbook = owner.get();
  lxw_format* bold = workbook_add_format(workbook);
  format_set_bold(bold);
  const Units u = unitsOf(results.input.unitSystem);
  std::set<std::string> used;
  bool failed = false;
  // Adds a sheet under a unique name, lets the given function fill it and merges its failure into
  // the common flag. The parameter is auto because each caller passes a lambda of its own type.
  auto sheet = [&](const std::string& name, auto write) {
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheetName(name, used).c_str());
    if (worksheet == nullptr) {
      // A sheet that cannot be added is skipped and the others are still written, but the export
      // as a whole then ends in an exception.
      failed = true;
      return;
    }
    Sheet s(worksheet, bold);
    write(s);
    failed = failed || s.failed();
  };
  if (results.inputRead) {
    sheet("Input", [&](Sheet& s) { writeInput(s, results.input, u); });
    sheet("Soil rows", [&](Sheet& s) { writeSoilRows(s, results.input, u); });
    if (!results.input.cptPoints.empty()) {
      sheet("CPT", [&](Sheet& s) { writeCpt(s, results.input, u); });
    }
  }
  for (const CapacityTable& table : results.tables) {
    // Tables whose methods share a name still get separate sheets, through the suffix added by
    // sheetName.
    sheet(methodName(table.method), [&](Sheet& s) { writeTable(s, table, u); });
  }
  // These four sheets are added even when there is no data, and then hold just their header; the
  // CPT and verification sheets are left out when empty.
  sheet("t-z curves", [&](Sheet& s) { writeCurves(s, results.tzCurves, u); });
  sheet("Tip curve", [&](Sheet& s) { writeTipCurve(s, results.tipCurve, u); });
  sheet("Load distributions", [&](Sheet& s) { writeDistributions(s, results.loadSettlement, u); });
  sheet("Load-settlement", [&](Sheet& s) { writeLoadSettlement(s, results.loadSettlement, u); });
  if (!results.verificationCurves.empty()) {
    sheet("t-z verification", [&](Sheet& s) { writeCurves(s, results.verificationCurves, u); });
  }
  // Ownership is released first because workbook_close frees the workbook, whether or not it
  // succeeds; otherwise the owner would close it a second time on leaving.
  const lxw_error closed = workbook_close(owner.release());
  if (failed || closed != LXW_NO_ERROR) {
    throw std::runtime_error("cannot write " + path + " (" + lxw_strerror(closed) + ")");
  }
}

}  // namespace graphics

}  // namespace quarn::tools
