// Splits a plot data file into its sections by the counts it holds.
#include "tools/plot_file_reader.hpp"

#include <cctype>
#include <charconv>
#include <cstddef>
#include <fstream>
#include <sstream>
#include <utility>

namespace quarn::tools {

// Turns the text of a plot file into a PlotData, front to back. LineCursor keeps the non-blank
// lines with their file line numbers and hands them out one record at a time, and parsePlotData
// asks it for each section in file order. That order matters, because counts read early decide how
// many later records belong to a section. Failures to open or parse end in a PlotFileError, whose
// message leaves out the line prefix when the line is 0 or less.
PlotFileError::PlotFileError(const std::string& message, int line)
    : std::runtime_error(line > 0 ? "plot file line " + std::to_string(line) + ": " + message
                                  : message),
      line_(line) {}

namespace {

// A fixed field: its first column (from 0) and its width.
struct Column {
  // Counted from 0, while error messages add 1: start 11 with width 8 is reported as columns 12 to
  // 19.
  std::size_t start;
  std::size_t width;
};

// Column sets of the fixed records, from their layouts.
// Capacity row: 2X, F7.2, 2X, F8.1, 2X, F8.1, 2X, F9.1, 2X, F9.3
const std::vector<Column> kCapacityColumns{{2, 7}, {11, 8}, {21, 8}, {31, 9}, {42, 9}};
// Curve node: 8X, I5, I11, E16.4
const std::vector<Column> kNodeColumns{{8, 5}, {13, 11}, {24, 16}};
// Curve point: 40X, E17.4, E16.4
const std::vector<Column> kCurvePointColumns{{40, 17}, {57, 16}};
// Tip curve point: E18.4, E19.4
const std::vector<Column> kTipColumns{{0, 18}, {18, 19}};
// Load distribution: 3X, E10.3, 3X, E10.3, 3X, E10.3
const std::vector<Column> kDistributionColumns{{3, 10}, {16, 10}, {29, 10}};
// Load-settlement row: E17.4, 3E16.4
const std::vector<Column> kLoadSettlementColumns{{0, 17}, {17, 16}, {33, 16}, {49, 16}};

// The tip curve has no count record in front of it, so its length is fixed here. A different value
// would shift the reading of every record after that curve.
constexpr int kCurvePointCount = 10;

std::string trimmed(const std::string& text) {
  std::size_t first = 0;
  while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
  std::size_t last = text.size();
  while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
  return text.substr(first, last - first);
}

std::vector<std::string> blankSeparated(const std::string& line) {
  std::vector<std::string> tokens;
  std::istringstream in(line);
  std::string token;
  while (in >> token) tokens.push_back(token);
  return tokens;
}

// Succeeds only when the whole text is one number: "12x" and an empty text both fail.
// std::from_chars ignores the locale but refuses a leading plus, so that sign is skipped first.
bool parseDouble(const std::string& text, double& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  const auto result = std::from_chars(first, last, value);
  return result.ec == std::errc() && result.ptr == last;
}

class LineCursor {
 public:
  explicit LineCursor(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      // Blank lines are counted before they are dropped, so the numbers in messages match the file
      // as an editor shows it.
      ++number;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (trimmed(line).empty()) continue;  // blank lines carry no record
      lines_.emplace_back(number, line);
    }
  }

  bool atEnd() const { return next_ >= lines_.size(); }
  int lineNumber() const {
    // Past the end, this names the line after the last non-blank one, where the absent record
    // would have stood.
    if (atEnd()) return lines_.empty() ? 1 : lines_.back().first + 1;
    return lines_[next_].first;
  }

  // Moves to the next record, so a caller that wants this record's line number for a message must
  // read lineNumber() first.
  const std::string& take(const char* what) {
    if (atEnd())
      throw PlotFileError(std::string("the file ends where ") + what + " should follow",
                          lineNumber());
    return lines_[next_++].second;
  }

  // A count record of `n` integers; like a free-form read it may run over several lines, and the
  // rest of its last line is passed over.
  std::vector<int> counts(std::size_t n, const char* what) {
    std::vector<int> values;
    while (values.size() < n) {
      const int line = lineNumber();
      for (const std::string& token : blankSeparated(take(what))) {
        // Tokens after the nth are never parsed, so text may follow the counts: with n = 1, "3
        // curves" gives 3.
        if (values.size() == n) break;
        int value = 0;
        const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
        // Both tests are needed: "12.5" parses as 12 without an error but stops at the dot, and is
        // refused for that.
        if (result.ec != std::errc() || result.ptr != token.data() + token.size()) {
          throw PlotFileError(std::string(what) + ": \"" + token + "\" is not a count", line);
        }
        values.push_back(value);
      }
    }
    return values;
  }

  int count(const char* what) {
    const int line = lineNumber();
    const int value = counts(1, what).front();
    if (value < 0) throw PlotFileError(std::string(what) + " is negative", line);
    return value;
  }

  // A fixed record: the values of its columns. When the line splits at blanks into exactly the
  // expected number of numbers, those are its values (this also reads a record whose columns
  // drifted in a hand-edited file); otherwise the columns decide, which reads fields filled with
  // asterisks that touch their neighbours.
  std::vector<MaybeNumber> fixed(const std::vector<Column>& columns, const char* what) {
    const int line = lineNumber();
    const std::string& text = take(what);
    std::vector<MaybeNumber> values;
    const std::vector<std::string> tokens = blankSeparated(text);
    if (tokens.size() == columns.size()) {
      for (const std::string& token : tokens) {
        double value = 0;
        // A field of asterisks or an exponent without its letter fails here too, which leaves the
        // list short and sends the record to the column reading below.
        if (!parseDouble(token, value)) break;
        values.emplace_back(value);
      }
      if (values.size() == columns.size()) return values;
      // Drops the numbers read before the failing token, which would otherwise stay in front of
      // the column values.
      values.clear();
    }
    for (const Column& column : columns) {
      // substr throws when the start lies past the end of the text, so a line that is too short
      // yields an empty field, which parseFixedField refuses.
      const std::string field =
          column.start < text.size() ? text.substr(column.start, column.width) : std::string();
      try {
        values.push_back(parseFixedField(field));
      } catch (const std::invalid_argument&) {
        throw PlotFileError(std::string(what) + ": \"" + trimmed(field) +
                                "\" is not a number in columns " +
                                std::to_string(column.start + 1) + " to " +
                                std::to_string(column.start + column.width),
                            line);
      }
    }
    return values;
  }

 private:
  std::vector<std::pair<int, std::string>> lines_;
  std::size_t next_ = 0;
};

// A field of asterisks has no value and counts as 0; a fraction is cut off, so 3.7 gives 3.
int integerOf(const MaybeNumber& value) { return value ? static_cast<int>(*value) : 0; }

std::vector<TzCurve> readCurves(LineCursor& in, int count, const char* what) {
  std::vector<TzCurve> curves;
  for (int k = 0; k < count; ++k) {
    const int line = in.lineNumber();
    // The node record holds the curve's number, its point count and its depth, in that order; the
    // count says how many point records follow.
    const std::vector<MaybeNumber> node = in.fixed(kNodeColumns, what);
    TzCurve curve;
    curve.number = integerOf(node[0]);
    curve.depth = node[2];
    const int points = integerOf(node[1]);
    if (points < 0 || points > 1000) {
      throw PlotFileError(std::string(what) + ": a curve of " + std::to_string(points) + " points",
                          line);
    }
    for (int p = 0; p < points; ++p) {
      const std::vector<MaybeNumber> point = in.fixed(kCurvePointColumns, what);
      curve.points.push_back({point[0], point[1]});
    }
    curves.push_back(std::move(curve));
  }
  return curves;
}

}  // namespace

MaybeNumber parseFixedField(const std::string& field) {
  std::string text = trimmed(field);
  if (text.empty()) throw std::invalid_argument("empty field");
  // All asterisks mean a number that did not fit its field: it is returned as no value, not as an
  // error.
  if (text.find_first_not_of('*') == std::string::npos) return std::nullopt;
  // An exponent of three digits is written without its letter: 0.1234+100.
  if (text.find_first_of("EeDd") == std::string::npos) {
    // The search starts at 1 to pass over the number's own sign: "-0.1234+100" has its exponent
    // sign at 7 and becomes "-0.1234E+100".
    const std::size_t sign = text.find_first_of("+-", 1);
    if (sign != std::string::npos) text.insert(sign, "E");
  }
  // std::from_chars knows only E as the exponent letter, so 0.5D+01 is read as 0.5E+01.
  for (char& c : text) {
    if (c == 'D' || c == 'd') c = 'E';
  }
  double value = 0;
  if (!parseDouble(text, value)) throw std::invalid_argument("not a number: " + text);
  return value;
}

PlotData parsePlotData(const std::string& text) {
  LineCursor in(text);
  if (in.atEnd()) throw PlotFileError("the plot file is empty", 1);
  PlotData data;
  const std::vector<int> header = in.counts(4, "the header");
  data.header = {header[0], header[1], header[2], header[3]};
  // counts() accepts negative values, unlike count(), so the two header fields used as loop limits
  // are checked here.
  if (data.header.tableCount < 0 || data.header.rowCount < 0) {
    throw PlotFileError("the header holds a negative count", 1);
  }

  for (int t = 0; t < data.header.tableCount; ++t) {
    CapacityTable table;
    for (int r = 0; r < data.header.rowCount; ++r) {
      const std::vector<MaybeNumber> v = in.fixed(kCapacityColumns, "a capacity row");
      table.rows.push_back({v[0], v[1], v[2], v[3], v[4]});
    }
    data.tables.push_back(std::move(table));
  }
  // A file may end after the capacity tables; anything further must be the complete
  // load-settlement part.
  if (in.atEnd()) return data;

  data.hasLoadSettlement = true;
  data.tzCurves = readCurves(in, in.count("the number of t-z curves"), "a t-z curve");
  for (int p = 0; p < kCurvePointCount; ++p) {
    const std::vector<MaybeNumber> v = in.fixed(kTipColumns, "a tip curve point");
    data.tipCurve.push_back({v[0], v[1]});
  }
  // This one count governs two sections: with 3 movements and 20 rows, 60 distribution records
  // come first, then 3 load-settlement records.
  const int movements = in.count("the number of tip movements");
  for (int j = 0; j < movements; ++j) {
    LoadDistribution distribution;
    for (int r = 0; r < data.header.rowCount; ++r) {
      const std::vector<MaybeNumber> v = in.fixed(kDistributionColumns, "a load distribution");
      distribution.points.push_back({v[0], v[1], v[2]});
    }
    data.distributions.push_back(std::move(distribution));
  }
  for (int j = 0; j < movements; ++j) {
    const std::vector<MaybeNumber> v = in.fixed(kLoadSettlementColumns, "a load-settlement point");
    data.loadSettlement.push_back({v[0], v[1], v[2], v[3]});
  }
  if (in.atEnd()) return data;

  data.verificationCurves =
      readCurves(in, in.count("the number of verification curves"), "a verification curve");
  // A record left over means the counts and the contents disagree, so the file is refused rather
  // than partly read.
  if (!in.atEnd()) {
    throw PlotFileError("unexpected record after the verification curves", in.lineNumber());
  }
  return data;
}

PlotData readPlotFile(const std::string& path) {
  // Binary mode leaves line ends as they are; LineCursor removes the carriage returns.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PlotFileError("cannot open the plot file " + path, 0);
  std::ostringstream text;
  text << in.rdbuf();
  return parsePlotData(text.str());
}

}  // namespace quarn::tools
