/*
 * Turns the text of a GEF, AGS4 or CSV file into cone tests in metres and kPa, then into the
 * points of a run. readCptFile loads the bytes and cptFormatOf picks the layout; parseCptText cuts
 * the text into lines and hands them to one of three parsers. Each parser boils its header down to
 * a list of Column entries and passes its data rows to addReading, which converts and stores them.
 * checkDepths runs once the parser is done, and cptRunData relies on the order it enforces.
 * Failures travel up as false with the message already written.
 */
#include "tools/cpt_import.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

namespace quarn::tools {

namespace {

// NaN compares unequal even to itself, so a void value has to be tested with std::isnan, not with
// ==.
constexpr double kVoid = std::numeric_limits<double>::quiet_NaN();
// What parseCptText and readCptFile return on failure; success is 0.
constexpr int kFileError = 3;

// Metres per foot and kPa per psf: one pound-force (4.4482216152605 N) on one square foot
// (0.09290304 m²) is 0.047880259 kPa.
constexpr double kMetresPerFoot = 0.3048;
constexpr double kKpaPerPsf = 4.4482216152605 / 0.09290304 / 1000.0;

// Works byte by byte. The cast to unsigned char is needed because std::tolower is undefined for
// negative values, which a plain char can hold for bytes above 127.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Once a first non-blank character is found, a last one exists too, so the length below cannot
// underflow; an all-blank string has to return before that.
std::string trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// The lines of a text, ended by LF, CR LF or CR alone.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' || c == '\r') {
      lines.push_back(line);
      line.clear();
      // Takes CR LF as one line end. Otherwise each such pair would add an empty line, and the
      // line numbers in messages, which are the index here plus 1, would run ahead of the file.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // A last line without a line end still counts, while a text that ends in a line end gains no
  // extra empty line.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The fields of one line separated by `separator`, a field in double quotes holding separators
// and doubled quotes as itself.
std::vector<std::string> splitFields(const std::string& line, char separator) {
  // There is at least one field in the result, even for an empty line, so callers may read
  // fields[0]. With a comma as separator, "a ""b""",c gives a "b" and c. The quoted state starts
  // afresh with each line, so a quoted field cannot run on to the next one, and an unclosed quote
  // takes the rest of its line.
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      // The doubled quote has to be tested before the single one, or its first half would end the
      // field.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == separator) {
      fields.push_back(trim(field));
      field.clear();
    } else {
      field += c;
    }
  }
  fields.push_back(trim(field));
  return fields;
}

// A run of blanks counts as one separator, so an empty field cannot be expressed in such a row; a
// void has to be written as the column's void value.
std::vector<std::string> splitWhitespace(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  std::string field;
  while (in >> field) fields.push_back(field);
  return fields;
}

// A number written in full (surrounding blanks allowed), or false.
bool parseNumber(const std::string& field, double& value) {
  const std::string s = trim(field);
  if (s.empty()) return false;
  const char* begin = s.data();
  // std::from_chars accepts a leading minus but not a plus, so the plus is stepped over first.
  if (*begin == '+') ++begin;
  const auto [end, error] = std::from_chars(begin, s.data() + s.size(), value);
  // The whole field must be used up: "1,25" stops at the comma and is refused rather than read as
  // 1. The isfinite test turns away "inf" and "nan", which from_chars accepts. `value` may have
  // been written even when the result is false.
  return error == std::errc() && end == s.data() + s.size() && std::isfinite(value);
}

// Metres per unit of length, or 0 for a unit not known.
double metresPer(const std::string& unit) {
  // No real unit has the factor 0, which is why 0 can stand for an unknown one; unitFactor relies
  // on that.
  static const std::map<std::string, double> units{
      {"m", 1.0}, {"cm", 0.01}, {"mm", 0.001}, {"ft", kMetresPerFoot}, {"feet", kMetresPerFoot}};
  const auto it = units.find(lower(trim(unit)));
  return it == units.end() ? 0.0 : it->second;
}

// kPa per unit of stress, or 0 for a unit not known.
double kpaPer(const std::string& unit) {
  // The customary units are multiples of psf: 1 psi is 144 psf, about 6.8948 kPa, and 1 tsf is
  // 2000 psf, about 95.76 kPa. Keys are in lower case because the lookup lowers the unit first.
  static const std::map<std::string, double> units{
      {"kpa", 1.0},
      {"mpa", 1000.0},
      {"pa", 0.001},
      {"bar", 100.0},
      {"psf", kKpaPerPsf},
      {"ksf", 1000.0 * kKpaPerPsf},
      {"tsf", 2000.0 * kKpaPerPsf},  // short tons
      {"psi", 144.0 * kKpaPerPsf},
  };
  const auto it = units.find(lower(trim(unit)));
  return it == units.end() ? 0.0 : it->second;
}

// The order matters: the values serve as indexes into the five-element arrays in addReading and
// parseCsv, and addReading casts 0 to 4 back to a Quantity. A new entry needs those arrays, the
// loop bound, quantityName and valuesOf extended with it.
enum class Quantity { depth, qc, fs, u2, qt };

const char* quantityName(Quantity q) {
  switch (q) {
    case Quantity::depth:
      return "depth";
    case Quantity::qc:
      return "qc";
    case Quantity::fs:
      return "fs";
    case Quantity::u2:
      return "u2";
    case Quantity::qt:
      return "qt";
  }
  return "";
}

// Gives a reference into `test` itself, so pushing to the result adds to the test.
std::vector<double>& valuesOf(CptTest& test, Quantity q) {
  switch (q) {
    case Quantity::depth:
      return test.depth;
    case Quantity::qc:
      return test.qc;
    case Quantity::fs:
      return test.fs;
    case Quantity::u2:
      return test.u2;
    case Quantity::qt:
      return test.qt;
  }
  return test.depth;
}

// A column the reader takes: where it is in a row, what it holds, and its factor to m or kPa.
struct Column {
  // Counted from 0; messages add 1 to it.
  std::size_t index = 0;
  Quantity quantity = Quantity::depth;
  double factor = 1.0;
  // As written in the file, for messages and for CptTest::units.
  std::string unit;
  bool hasVoid = false;
  // In the file's own unit, so it has to be compared before `factor` is applied. Only parseGef
  // sets it.
  double voidValue = 0;
};

// Returns false in every case so that a parser can write the message and leave in one statement. A
// line of 0 leaves the number out, for errors that belong to the file as a whole.
bool fail(std::string& message, const std::string& name, int line, const std::string& what) {
  message = name + (line > 0 ? ":" + std::to_string(line) : "") + ": " + what;
  return false;
}

// The factor of `unit` for quantity `q`, or a message.
bool unitFactor(Quantity q, const std::string& unit, double& factor) {
  // On failure the factor is left at 0 and no message is written; the caller does that, since it
  // knows the column.
  factor = q == Quantity::depth ? metresPer(unit) : kpaPer(unit);
  return factor > 0;
}

// The flags follow the header, not the data: a friction column whose readings are all void still
// sets hasFs, and cptRunData then gives a list of NaN rather than an empty one.
void markColumns(CptTest& test, const std::vector<Column>& columns) {
  std::string units;
  for (const Column& c : columns) {
    if (c.quantity == Quantity::fs) test.hasFs = true;
    if (c.quantity == Quantity::u2) test.hasU2 = true;
    if (c.quantity == Quantity::qt) test.hasQt = true;
    units += std::string(units.empty() ? "" : ", ") + quantityName(c.quantity) + " " + c.unit;
  }
  test.units = units;
}

// Adds one reading of `fields` to `test`: a void or empty field gives NaN, a field that is not a
// number is refused with its line and column.
bool addReading(CptTest& test, const std::vector<Column>& columns,
                const std::vector<std::string>& fields, const std::string& name, int line,
                const std::vector<std::string>& columnNames, std::string& message) {
  // One slot per Quantity, void to begin with, so a quantity without a column stays NaN.
  double values[5] = {kVoid, kVoid, kVoid, kVoid, kVoid};
  for (const Column& c : columns) {
    // A row shorter than the header is accepted; the columns it does not reach are void.
    if (c.index >= fields.size() || trim(fields[c.index]).empty()) continue;
    double value = 0;
    if (!parseNumber(fields[c.index], value)) {
      return fail(message, name, line,
                  "column " + std::to_string(c.index + 1) + " (" + columnNames[c.index] + "): \"" +
                      fields[c.index] + "\" is not a number");
    }
    // Exact comparison works because both numbers come from parseNumber: "-999" and "-999.000"
    // give the same double. After scaling, a void of -999 in an MPa column would have become
    // -999000 kPa and passed for a reading.
    if (c.hasVoid && value == c.voidValue) continue;
    values[static_cast<int>(c.quantity)] = value * c.factor;
  }
  // All five vectors and `line` grow by one for each row, whatever the row holds, so one index
  // means the same reading in each of them. A refused field returns before this point and leaves
  // them in step.
  for (int q = 0; q < 5; ++q) valuesOf(test, static_cast<Quantity>(q)).push_back(values[q]);
  test.line.push_back(line);
  return true;
}

// Depths must increase reading by reading (a void depth is skipped).
bool checkDepths(const CptTest& test, const std::string& name, std::string& message) {
  // The size of the list stands for "no earlier depth yet", as no reading has that index.
  std::size_t previous = test.depth.size();
  for (std::size_t i = 0; i < test.depth.size(); ++i) {
    if (std::isnan(test.depth[i])) continue;
    // Compares with the last depth that was not void, so a void in between cannot hide a step
    // back. Equal depths are refused as well. Depths here are already in metres, also for a file
    // in feet.
    if (previous < test.depth.size() && !(test.depth[i] > test.depth[previous])) {
      std::ostringstream what;
      what << "depth " << test.depth[i] << " m "
           << (test.depth[i] == test.depth[previous] ? "repeats" : "goes back from")
           << " the depth " << test.depth[previous] << " m of line " << test.line[previous]
           << "; depths must increase";
      return fail(message, name, test.line[i], what.str());
    }
    previous = i;
  }
  return true;
}

// ---- CSV ----------------------------------------------------------------------------------------

// The quantity a CSV header names, or false for a column the reader does not take.
bool csvQuantity(const std::string& columnName, Quantity& q) {
  static const std::map<std::string, Quantity> names{
      {"depth", Quantity::depth},
      {"z", Quantity::depth},
      {"penetration length", Quantity::depth},
      {"qc", Quantity::qc},
      {"cone resistance", Quantity::qc},
      {"fs", Quantity::fs},
      {"sleeve friction", Quantity::fs},
      {"u2", Quantity::u2},
      {"qt", Quantity::qt},
      {"corrected cone resistance", Quantity::qt},
  };
  const auto it = names.find(lower(trim(columnName)));
  if (it == names.end()) return false;
  q = it->second;
  return true;
}

// The header is the first line that is neither blank nor starts with #; lines starting with # are
// passed over only ahead of it. Columns with unknown headings are ignored, depth and qc are
// required, and the file gives exactly one test.
bool parseCsv(const std::vector<std::string>& lines, const std::string& name, CptFile& file,
              std::string& message) {
  std::size_t at = 0;
  while (at < lines.size() && (trim(lines[at]).empty() || trim(lines[at])[0] == '#')) ++at;
  if (at == lines.size()) return fail(message, name, 0, "no header line naming the columns");
  const std::string& header = lines[at];
  // Decided from the header alone and then used for all rows, comma first. "depth (m);qc (MPa)"
  // has no comma, so it is split at semicolons; a row value "1,25" then stays one field, which
  // parseNumber refuses.
  const char separator = header.find(',') != std::string::npos   ? ','
                         : header.find(';') != std::string::npos ? ';'
                                                                 : '\t';
  const std::vector<std::string> headings = splitFields(header, separator);
  const int headerLine = static_cast<int>(at) + 1;
  std::vector<Column> columns;
  bool found[5] = {};
  for (std::size_t i = 0; i < headings.size(); ++i) {
    std::string heading = headings[i], unit;
    // Splits "qc (MPa)" or "qc [MPa]" into the name "qc " and the unit "MPa"; csvQuantity trims
    // the name. Without a closing bracket the unit runs to the end of the heading.
    const auto open = heading.find_first_of("([");
    if (open != std::string::npos) {
      const auto close = heading.find_first_of(")]", open);
      unit = heading.substr(open + 1,
                            close == std::string::npos ? std::string::npos : close - open - 1);
      heading = heading.substr(0, open);
    }
    Quantity q{};
    // Comes before the unit checks, so a column that is not taken needs no unit, nor a known one.
    if (!csvQuantity(heading, q)) continue;
    const std::string where = "column " + std::to_string(i + 1) + " (" + headings[i] + ")";
    if (found[static_cast<int>(q)]) {
      return fail(message, name, headerLine, where + ": a second " + quantityName(q) + " column");
    }
    Column column{i, q, 1.0, trim(unit)};
    // No unit is assumed for a column that is used: a wrong guess between kPa and MPa would be out
    // by a factor of 1000.
    if (column.unit.empty()) {
      return fail(message, name, headerLine, where + ": no unit, as in \"qc (MPa)\"");
    }
    if (!unitFactor(q, column.unit, column.factor)) {
      return fail(message, name, headerLine, where + ": unit \"" + column.unit + "\" not known");
    }
    found[static_cast<int>(q)] = true;
    columns.push_back(column);
  }
  for (Quantity q : {Quantity::depth, Quantity::qc}) {
    if (!found[static_cast<int>(q)]) {
      return fail(message, name, headerLine,
                  std::string("no ") + quantityName(q) + " column in the header");
    }
  }
  CptTest test;
  markColumns(test, columns);
  // Both kinds of slash are recognised on any platform, so "data/site.csv" gives the id
  // "site.csv".
  const auto slash = name.find_last_of("/\\");
  test.id = name.substr(slash == std::string::npos ? 0 : slash + 1);
  for (std::size_t i = at + 1; i < lines.size(); ++i) {
    if (trim(lines[i]).empty()) continue;
    if (!addReading(test, columns, splitFields(lines[i], separator), name, static_cast<int>(i) + 1,
                    headings, message)) {
      return false;
    }
  }
  file.tests.push_back(std::move(test));
  return true;
}

// ---- GEF ----------------------------------------------------------------------------------------

// The quantity numbers of CPT-GEF's #COLUMNINFO the reader takes: 1 penetration length,
// 2 cone resistance, 3 sleeve (local) friction, 6 pore pressure u2 (behind the cone), 11 corrected
// depth, 13 corrected cone resistance qt. The corrected depth (along the vertical) is taken for
// the depth where the file has it, otherwise the penetration length.
bool parseGef(const std::vector<std::string>& lines, const std::string& name, CptFile& file,
              std::string& message) {
  // What the header says of one column. #COLUMNINFO and #COLUMNVOID may come in either order, as
  // each creates the entry if it is not there yet; one that has only a void keeps quantity 0 and
  // is not taken.
  struct Info {
    std::string unit, title;
    int quantity = 0;
    bool hasVoid = false;
    double voidValue = 0;
  };
  std::map<int, Info> infos;  // by column number (from 1)
  // Left empty, a column separator means splitting at blanks, and a record separator means there
  // is nothing to strip.
  std::string columnSeparator, recordSeparator;
  CptTest test;
  std::size_t at = 0;
  bool ended = false;
  for (; at < lines.size() && !ended; ++at) {
    const std::string line = trim(lines[at]);
    const int lineNumber = static_cast<int>(at) + 1;
    if (line.empty()) continue;
    if (line[0] != '#')
      return fail(message, name, lineNumber, "header line without #, before #EOH");
    const auto equals = line.find('=');
    // The text between # and the equals sign, or to the end of the line without one: "#COLUMNINFO=
    // 1, m" gives "columninfo".
    const std::string keyword =
        lower(trim(line.substr(1, equals == std::string::npos ? std::string::npos : equals - 1)));
    const std::string rest = equals == std::string::npos ? "" : line.substr(equals + 1);
    const std::vector<std::string> values = splitFields(rest, ',');
    auto number = [&](std::size_t i, double& value) {
      return i < values.size() && parseNumber(values[i], value);
    };
    double column = 0, value = 0;
    if (keyword == "eoh") {
      ended = true;
    } else if (keyword == "columninfo") {
      if (!number(0, column) || !number(3, value) || values.size() < 3) {
        return fail(message, name, lineNumber,
                    "#COLUMNINFO needs a column number, a unit, a name and a quantity number");
      }
      Info& info = infos[static_cast<int>(column)];
      info.unit = values[1];
      info.title = values[2];
      info.quantity = static_cast<int>(value);
    } else if (keyword == "columnvoid") {
      if (!number(0, column) || !number(1, value)) {
        return fail(message, name, lineNumber, "#COLUMNVOID needs a column number and a value");
      }
      infos[static_cast<int>(column)].hasVoid = true;
      infos[static_cast<int>(column)].voidValue = value;
    } else if (keyword == "columnseparator") {
      // A separator that is itself a blank or a tab is trimmed away to the empty string, which
      // sends the rows to splitWhitespace.
      columnSeparator = rest.empty() ? "" : trim(rest).substr(0, 1);
    } else if (keyword == "recordseparator") {
      recordSeparator = rest.empty() ? "" : trim(rest).substr(0, 1);
    } else if (keyword == "measurementvar") {
      if (number(0, column) && static_cast<int>(column) == 13 && number(1, value)) {
        // A depth without a unit, or with an unknown one, is taken as metres; 150 with cm gives
        // 1.5.
        const double factor = values.size() > 2 ? metresPer(values[2]) : 1.0;
        test.preExcavatedDepth = value * (factor > 0 ? factor : 1.0);
      }
    } else if (keyword == "zid") {
      test.surfaceLevel = trim(rest);
    } else if (keyword == "testid") {
      test.id = trim(rest);
    }
  }
  if (!ended) return fail(message, name, static_cast<int>(lines.size()), "no #EOH line");
  const int eohLine = static_cast<int>(at);

  std::vector<Column> columns;
  std::vector<std::string> columnNames;
  int depthColumn = 0;
  for (const auto& [number, info] : infos) {
    // Quantity 11 replaces whatever was chosen before, while quantity 1 is taken only if nothing
    // was. With 1 in column 1 and 11 in column 5 the choice goes from 1 to 5; the other way round,
    // the later quantity 1 is passed over.
    if (info.quantity == 11 || (info.quantity == 1 && depthColumn == 0)) depthColumn = number;
  }
  for (const auto& [number, info] : infos) {
    Quantity q{};
    // Tested by column number, so a penetration length that lost to a corrected depth falls
    // through to `continue` instead of becoming a second depth.
    if (number == depthColumn) {
      q = Quantity::depth;
    } else if (info.quantity == 2) {
      q = Quantity::qc;
    } else if (info.quantity == 3) {
      q = Quantity::fs;
    } else if (info.quantity == 6) {
      q = Quantity::u2;
    } else if (info.quantity == 13) {
      q = Quantity::qt;
    } else {
      continue;
    }
    // GEF counts columns from 1, Column::index from 0.
    Column c{static_cast<std::size_t>(number - 1),
             q,
             1.0,
             trim(info.unit),
             info.hasVoid,
             info.voidValue};
    if (!unitFactor(q, c.unit, c.factor)) {
      return fail(message, name, eohLine,
                  "column " + std::to_string(number) + " (" + info.title + "): unit \"" + c.unit +
                      "\" not known");
    }
    columns.push_back(c);
  }
  if (depthColumn == 0) {
    return fail(message, name, eohLine,
                "no #COLUMNINFO of quantity 1 (penetration length) or 11 (corrected depth)");
  }
  if (std::none_of(columns.begin(), columns.end(),
                   [](const Column& c) { return c.quantity == Quantity::qc; })) {
    return fail(message, name, eohLine, "no #COLUMNINFO of quantity 2 (cone resistance)");
  }
  // infos cannot be empty here, since a depth column was found above; that check has to stay ahead
  // of rbegin().
  const int lastColumn = infos.rbegin()->first;
  for (int i = 1; i <= lastColumn; ++i) {
    // Columns the header does not describe get an empty name, which keeps each name at its
    // column's index for the messages of addReading.
    columnNames.push_back(infos.count(i) ? infos[i].title : "");
  }
  markColumns(test, columns);
  if (test.id.empty()) {
    const auto slash = name.find_last_of("/\\");
    test.id = name.substr(slash == std::string::npos ? 0 : slash + 1);
  }
  for (; at < lines.size(); ++at) {
    std::string line = trim(lines[at]);
    // Without this, a record separator written straight after the last value, as in "2.5!", would
    // be part of that field and make it unreadable as a number.
    if (!recordSeparator.empty() && line.size() >= recordSeparator.size() &&
        line.compare(line.size() - recordSeparator.size(), recordSeparator.size(),
                     recordSeparator) == 0) {
      line = trim(line.substr(0, line.size() - recordSeparator.size()));
    }
    if (line.empty()) continue;
    std::vector<std::string> fields =
        columnSeparator.empty() ? splitWhitespace(line) : splitFields(line, columnSeparator[0]);
    if (columnNames.size() < fields.size()) columnNames.resize(fields.size());
    if (!addReading(test, columns, fields, name, static_cast<int>(at) + 1, columnNames, message)) {
      return false;
    }
  }
  file.tests.push_back(std::move(test));
  return true;
}

// ---- AGS4 ---------------------------------------------------------------------------------------

bool parseAgs(const std::vector<std::string>& lines, const std::string& name, CptFile& file,
              std::string& message) {
  // Rows drive the state: GROUP clears it, HEADING gives the positions, UNIT builds `columns`, and
  // DATA adds readings. The rows must come in that order, as each step uses what the one before it
  // left. DATA rows of groups other than SCPG and SCPT are skipped.
  std::string group;
  std::vector<std::string> headings;
  std::vector<std::string> units;
  std::vector<Column> columns;
  std::size_t locaColumn = 0, tesnColumn = 0;
  bool hasTesn = false;
  // The map sorts its keys, so this list is what keeps the tests in the order they first appear in
  // the file.
  std::vector<std::pair<std::string, std::string>> keys;  // (LOCA_ID, TESN) in order
  std::map<std::pair<std::string, std::string>, CptTest> tests;
  // References into a std::map stay valid when other entries are added, so the returned test may
  // be held while more are created.
  auto testFor = [&](const std::pair<std::string, std::string>& key) -> CptTest& {
    if (!tests.count(key)) keys.push_back(key);
    return tests[key];
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (trim(lines[i]).empty()) continue;
    const int lineNumber = static_cast<int>(i) + 1;
    const std::vector<std::string> fields = splitFields(lines[i], ',');
    const std::string kind = fields[0];
    if (kind == "GROUP") {
      group = fields.size() > 1 ? fields[1] : "";
      headings.clear();
      units.clear();
      columns.clear();
    } else if (kind == "HEADING") {
      // Keeps the word HEADING at index 0, so a heading's index is also that of its field in the
      // UNIT and DATA rows.
      headings = fields;
      const auto find = [&](const std::string& h, std::size_t& index) {
        const auto it = std::find(headings.begin(), headings.end(), h);
        index = static_cast<std::size_t>(it - headings.begin());
        return it != headings.end();
      };
      if ((group == "SCPG" || group == "SCPT") && !find("LOCA_ID", locaColumn)) {
        return fail(message, name, lineNumber, group + " group without a LOCA_ID heading");
      }
      // When the heading is absent, `find` sets the index to one past the end, so tesnColumn
      // counts only together with hasTesn.
      hasTesn = find("SCPG_TESN", tesnColumn);
    } else if (kind == "UNIT" && group == "SCPT") {
      units = fields;
      static const std::pair<const char*, Quantity> taken[] = {{"SCPT_DPTH", Quantity::depth},
                                                               {"SCPT_RES", Quantity::qc},
                                                               {"SCPT_FRES", Quantity::fs},
                                                               {"SCPT_PWP2", Quantity::u2},
                                                               {"SCPT_QT", Quantity::qt}};
      for (const auto& [heading, q] : taken) {
        const auto it = std::find(headings.begin(), headings.end(), heading);
        if (it == headings.end()) {
          if (q == Quantity::depth || q == Quantity::qc) {
            return fail(message, name, lineNumber,
                        std::string("SCPT group without a ") + heading + " heading");
          }
          continue;
        }
        const auto index = static_cast<std::size_t>(it - headings.begin());
        // A UNIT row too short for the column gives an empty unit, which is refused below like a
        // blank one.
        Column c{index, q, 1.0, index < units.size() ? units[index] : ""};
        const std::string where = "column " + std::to_string(index + 1) + " (" + heading + ")";
        if (c.unit.empty()) return fail(message, name, lineNumber, where + ": no unit");
        if (!unitFactor(q, c.unit, c.factor)) {
          return fail(message, name, lineNumber, where + ": unit \"" + c.unit + "\" not known");
        }
        columns.push_back(c);
      }
    } else if (kind == "DATA" && (group == "SCPG" || group == "SCPT")) {
      const std::pair<std::string, std::string> key{
          locaColumn < fields.size() ? fields[locaColumn] : "",
          hasTesn && tesnColumn < fields.size() ? fields[tesnColumn] : ""};
      // An SCPG row creates its test without readings; SCPT rows with the same location and test
      // number then fill it.
      CptTest& test = testFor(key);
      if (group == "SCPT") {
        if (columns.empty()) {
          return fail(message, name, lineNumber, "SCPT data before the group's UNIT row");
        }
        // `units` is empty only until markColumns has run, because depth and qc are certain to be
        // among the columns; each test is marked at its first reading.
        if (test.units.empty()) markColumns(test, columns);
        if (!addReading(test, columns, fields, name, lineNumber, headings, message)) return false;
      }
    }
  }
  std::map<std::string, int> perLocation;
  // The counts must be complete before any id is given. Tests 1 and 2 at BH1 become "BH1/1" and
  // "BH1/2", while a sole test at BH2 is just "BH2".
  for (const auto& key : keys) ++perLocation[key.first];
  for (const auto& key : keys) {
    CptTest& test = tests[key];
    test.id = perLocation[key.first] > 1 ? key.first + "/" + key.second : key.first;
    // A test known only from its SCPG row has no readings and is dropped here. Moving out of the
    // map is fine because `keys` holds each key once.
    if (!test.depth.empty()) file.tests.push_back(std::move(test));
  }
  if (file.tests.empty()) return fail(message, name, 0, "no SCPT readings in the file");
  return true;
}

}  // namespace

// The content is tried before the extension, so a file named site.csv that starts with #GEFID is
// read as GEF. The byte order mark and leading blanks are skipped for this test only.
CptFormat cptFormatOf(const std::string& path, const std::string& text) {
  std::size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;  // a UTF-8 byte order mark
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  if (text.compare(start, 6, "#GEFID") == 0) return CptFormat::gef;
  if (text.compare(start, 7, "\"GROUP\"") == 0) return CptFormat::ags4;
  const std::string lowered = lower(path);
  const auto endsWith = [&](const std::string& end) {
    // The size test comes first because the subtraction after it is unsigned and would wrap for a
    // path shorter than the extension.
    return lowered.size() >= end.size() &&
           lowered.compare(lowered.size() - end.size(), end.size(), end) == 0;
  };
  if (endsWith(".gef")) return CptFormat::gef;
  if (endsWith(".ags")) return CptFormat::ags4;
  return CptFormat::csv;
}

int parseCptText(const std::string& text, CptFormat format, const std::string& name, CptFile& file,
                 std::string& message) {
  // Whatever `file` held is discarded. After a failure it may hold tests already read, for
  // instance when only the depth check fails, so its content counts only with a return of 0.
  file = CptFile{};
  file.format = format;
  // A byte order mark left in place would stick to the first field, so that a first heading
  // "depth" would not be recognised.
  std::string body = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text;
  const std::vector<std::string> lines = splitLines(body);
  bool read = false;
  switch (format) {
    case CptFormat::csv:
      read = parseCsv(lines, name, file, message);
      break;
    case CptFormat::gef:
      read = parseGef(lines, name, file, message);
      break;
    case CptFormat::ags4:
      read = parseAgs(lines, name, file, message);
      break;
  }
  if (!read) return kFileError;
  for (const CptTest& test : file.tests) {
    if (!checkDepths(test, name, message)) return kFileError;
  }
  return 0;
}

int readCptFile(const std::string& path, CptFile& file, std::string& message) {
  // Binary mode leaves the line ends as they are in the file; splitLines deals with them.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    message = path + ": cannot be opened";
    return kFileError;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parseCptText(text.str(), cptFormatOf(path, text.str()), path, file, message);
}

// The result points into `file.tests`, so it holds only while `file` lives and its list is not
// changed. A non-empty id has to match even when the file has a single test; among equal ids the
// first wins.
const CptTest* selectCptTest(const CptFile& file, const std::string& id, const std::string& name,
                             std::string& message) {
  if (id.empty() && file.tests.size() == 1) return &file.tests[0];
  for (const CptTest& test : file.tests) {
    if (test.id == id) return &test;
  }
  std::string list;
  for (const CptTest& test : file.tests) list += (list.empty() ? "" : ", ") + test.id;
  message = name + ": " +
            (id.empty() ? std::string("holds several tests; choose one with --test")
                        : "no test \"" + id + "\"") +
            " (tests: " + list + ")";
  return nullptr;
}

namespace {

// `value` to 12 significant digits: a unit conversion's last-bit error (2.0125 MPa giving
// 2012.5000000000002 kPa) left out; no cone reading is known to that many digits.
double roundTo12Digits(double value) {
  // The longest output of this format, with sign, point and a three-digit exponent, is about 20
  // characters, so 32 are enough. snprintf and strtod follow the same locale, so the decimal point
  // written is the one read back.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.12g", value);
  return std::strtod(buffer, nullptr);
}

}  // namespace

CptRunData cptRunData(const CptTest& test, bool english, int maxPoints, std::string& note) {
  note.clear();
  // The test is stored in metres and kPa, hence the reciprocals: 3.048 m gives 10 ft, and 1 kPa
  // about 20.885 psf.
  const double lengthFactor = english ? 1.0 / kMetresPerFoot : 1.0;
  const double stressFactor = english ? 1.0 / kKpaPerPsf : 1.0;
  // The readings with a depth and a cone resistance: depth, qc, then fs, u2 and qt.
  const std::vector<double>* sides[3] = {test.hasFs ? &test.fs : nullptr,
                                         test.hasU2 ? &test.u2 : nullptr,
                                         test.hasQt ? &test.qt : nullptr};
  struct Reading {
    double depth, qc, side[3];
  };
  std::vector<Reading> readings;
  for (std::size_t i = 0; i < test.depth.size(); ++i) {
    // Dropping readings breaks the match with the indexes of `test`, so the side values are copied
    // into the same Reading rather than looked up later.
    if (std::isnan(test.depth[i]) || std::isnan(test.qc[i])) continue;
    Reading r{roundTo12Digits(test.depth[i] * lengthFactor),
              roundTo12Digits(test.qc[i] * stressFactor),
              {kVoid, kVoid, kVoid}};
    for (int s = 0; s < 3; ++s) {
      if (sides[s] != nullptr && !std::isnan((*sides[s])[i])) {
        r.side[s] = roundTo12Digits((*sides[s])[i] * stressFactor);
      }
    }
    readings.push_back(r);
  }
  CptRunData data;
  // Must keep the order of `sides`, since `add` pairs the two by index.
  std::vector<double>* outSides[3] = {&data.sleeveFriction, &data.porePressure,
                                      &data.correctedConeResistance};
  auto add = [&](double depth, double qc, const double side[3]) {
    data.points.push_back({depth, qc});
    for (int s = 0; s < 3; ++s) {
      // A list whose column exists grows with each point, NaN included, so it stays parallel to
      // data.points; the others stay empty.
      if (sides[s] != nullptr) outSides[s]->push_back(side[s]);
    }
  };
  // A maxPoints below 1 means no limit, and taking it here keeps the division below from meeting
  // 0. An empty list also leaves here, so front() and back() have readings to work on.
  if (static_cast<int>(readings.size()) <= maxPoints || maxPoints < 1) {
    for (const Reading& r : readings) add(r.depth, r.qc, r.side);
    return data;
  }

  const double top = readings.front().depth, bottom = readings.back().depth;
  // Readings from 0 to 10 m with maxPoints 4 give windows 2.5 m wide, ending at 2.5, 5, 7.5 and 10
  // m. A reading at exactly 2.5 m is not below the first end and goes into the second window.
  const double width = (bottom - top) / maxPoints;
  std::size_t i = 0;
  for (int w = 0; w < maxPoints && i < readings.size(); ++w) {
    const double end = top + (w + 1) * width;
    double depthSum = 0, qcSum = 0, sideSum[3] = {0, 0, 0};
    int count = 0, sideCount[3] = {0, 0, 0};
    // `i` runs on from window to window, which works only because the depths increase. The last
    // window takes all that is left: the deepest reading lies at its end, not below it, and would
    // otherwise be lost.
    while (i < readings.size() && (w == maxPoints - 1 || readings[i].depth < end)) {
      depthSum += readings[i].depth;
      qcSum += readings[i].qc;
      for (int s = 0; s < 3; ++s) {
        if (!std::isnan(readings[i].side[s])) {
          sideSum[s] += readings[i].side[s];
          ++sideCount[s];
        }
      }
      ++count;
      ++i;
    }
    // A gap in the readings gives no point instead of a division by zero, so there may be fewer
    // points than maxPoints.
    if (count == 0) continue;
    double side[3];
    // Divides by the number of readings that have the value, not by `count`: friction of 20, void
    // and 40 averages to 30.
    for (int s = 0; s < 3; ++s) side[s] = sideCount[s] > 0 ? sideSum[s] / sideCount[s] : kVoid;
    add(depthSum / count, qcSum / count, side);
  }
  std::ostringstream text;
  text << readings.size() << " readings are more than the " << maxPoints
       << " points a run takes: averaged over " << maxPoints
       << " equal depth windows from the first to the last reading (the mean depth and mean cone "
          "resistance of the readings in each window), giving "
       << data.points.size() << " points";
  note = text.str();
  return data;
}

}  // namespace quarn::tools
