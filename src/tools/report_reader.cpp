// Reads the few things the tools need from a report's fixed text.
#include "tools/report_reader.hpp"

#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "capacity/methods.hpp"  // the methods' names, keys and table titles

namespace quarn::tools {

namespace {

// The second heading line of a tension table.
constexpr std::string_view kTensionHeading = "FRICTION        WEIGHT     CAPACITY";
constexpr std::string_view kEchoBox = "* INPUT INFORMATION *";
// A first nonblank line after the echo box that starts with this label means no title was echoed,
// and summary.title stays empty.
constexpr std::string_view kDesignerLabel = "DESIGNER   :";
constexpr std::string_view kLoadTransferHeading = "METHOD FOR UNIT LOAD TRANSFERS :";

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The words are views into the caller's buffer and must not outlive it. Blank text gives an empty
// list, which readTableRow rejects by its count.
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = text.find_first_not_of(" \t\r", pos);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find_first_of(" \t\r", start);
    if (end == std::string_view::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    pos = end;
  }
  return out;
}

// One fixed-point field as printed; the plug marker after the end bearing is dropped. False for a
// word that is no such field.
bool printedNumber(std::string_view word, std::optional<double>& value, int& decimals) {
  // Tested before the plug marker is dropped, since a lone star would otherwise shrink to an empty
  // word. words() yields no empty words, so back() below has a character to read. The word 123.4*
  // gives the value 123.4 with 1 decimal.
  if (word.find_first_not_of('*') == std::string_view::npos) {
    value.reset();
    decimals = 0;
    return true;
  }
  if (word.back() == '*') word.remove_suffix(1);
  const std::size_t point = word.find('.');
  decimals = point == std::string_view::npos ? 0 : static_cast<int>(word.size() - point - 1);
  try {
    std::size_t used = 0;
    const std::string text(word);
    value = std::stod(text, &used);
    // stod stops at the first character it cannot use, so the whole word must have been consumed:
    // 12.5ft converts to 12.5 but is refused here.
    return used == text.size();
  } catch (const std::exception&) {
    return false;
  }
}

// A capacity table row (penetration form: length, skin, end, ultimate[, plug]; depth form: length,
// depth, skin, end, ultimate[, plug]). False for any other line.
bool readTableRow(std::string_view text, bool depthForm, ReportRow& row) {
  const std::vector<std::string_view> w = words(text);
  const std::size_t columns = depthForm ? 5 : 4;
  if (w.size() != columns && w.size() != columns + 1) return false;
  // Word positions of length, skin, end and ultimate: 0, 1, 2, 3 in the penetration form and 0, 2,
  // 3, 4 in the depth form, where the depth is skipped. A further plug word passes the count above
  // but is not read.
  const std::size_t at[4] = {0, columns - 3, columns - 2, columns - 1};
  for (std::size_t k = 0; k < 4; ++k) {
    if (!printedNumber(w[at[k]], row.values[k], row.decimals[k])) return false;
  }
  return true;
}

}  // namespace

// The header states the count as a number of its own; this stops the build when the engine's
// registry gains or loses a method.
static_assert(kMethodCount == quarn::kMethodCount);

bool isPlottedMethod(int selectionNumber) {
  // The range is tested first, so methodInfo is asked about valid numbers only. A number outside
  // the range counts as plotted.
  return selectionNumber < 1 || selectionNumber > kMethodCount ||
         methodInfo(selectionNumber).deckFlag;
}

std::string methodName(int selectionNumber) {
  if (selectionNumber < 1 || selectionNumber > kMethodCount) {
    return "method " + std::to_string(selectionNumber);
  }
  return std::string(methodInfo(selectionNumber).name);
}

std::string methodKey(int selectionNumber) {
  if (selectionNumber < 1 || selectionNumber > kMethodCount) {
    return "method" + std::to_string(selectionNumber);
  }
  return std::string(methodInfo(selectionNumber).key);
}

ReportSummary summariseReport(const std::string& reportText) {
  ReportSummary summary;
  std::istringstream in(reportText);
  std::string line;
  enum class TitleSearch { box, boxEnd, title, done } search = TitleSearch::box;
  // Inside a capacity table: the heading (its form), the units line, then the rows.
  enum class Table { none, heading, units, rows } table = Table::none;
  bool depthForm = false;
  bool loadTransferNext = false;
  while (std::getline(in, line)) {
    const std::string_view text = trimmed(line);
    // Placed before the heading test below, so that the heading line is not taken for its own
    // answer. Blank lines keep the flag up; the first nonblank line clears it, whether or not it
    // matches a method.
    if (loadTransferNext && !text.empty()) {
      for (int m = 1; m <= kMethodCount; ++m) {
        if (text == methodInfo(m).echoLine) summary.loadTransferMethod = m;
      }
      loadTransferNext = false;
    }
    if (text == kLoadTransferHeading) loadTransferNext = true;
    switch (table) {
      case Table::none:
        break;
      case Table::heading:
        if (text.rfind("PILE LENGTH", 0) == 0) depthForm = true;
        if (text.rfind("PENETRATION", 0) == 0 || text.rfind("BELOW GND.", 0) == 0) {
          table = Table::units;
        }
        break;
      case Table::units:
        if (!text.empty()) {
          const std::vector<std::string_view> w = words(text);
          // The first table with a known unit settles the system: FT. gives 1, M. gives 2, and
          // another word leaves 0 for a later table to settle.
          if (!w.empty() && summary.unitSystem == 0) {
            summary.unitSystem = w.front() == "FT." ? 1 : w.front() == "M." ? 2 : 0;
          }
          table = Table::rows;
        }
        break;
      case Table::rows: {
        ReportRow row;
        // The first line that is no row, a blank one included, ends the table. back() exists here,
        // because the rows state is reached through a heading, which has already appended an
        // entry.
        if (readTableRow(text, depthForm, row)) {
          summary.tableRows.back().push_back(row);
        } else {
          table = Table::none;
        }
        break;
      }
    }
    if (search == TitleSearch::box && text == kEchoBox) {
      search = TitleSearch::boxEnd;
      continue;
    }
    if (search == TitleSearch::boxEnd) {
      search = TitleSearch::title;  // the closing row of stars
      continue;
    }
    if (search == TitleSearch::title && !text.empty()) {
      // Assigning to the string copies the text, which matters because the view points into `line`
      // and the next getline overwrites it. The continue below keeps a project title from being
      // matched as a table title or tension heading.
      if (text.substr(0, kDesignerLabel.size()) != kDesignerLabel) summary.title = text;
      search = TitleSearch::done;
      continue;
    }
    if (text.find(kTensionHeading) != std::string_view::npos) summary.tension = true;
    for (int m = 1; m <= kMethodCount; ++m) {
      if (text == methodInfo(m).title) {
        // Both lists grow together, so tableRows[i] holds the rows of tableMethods[i]. The form is
        // reset because the previous table may have had a depth column.
        summary.tableMethods.push_back(m);
        summary.tableRows.emplace_back();
        table = Table::heading;
        depthForm = false;
      }
    }
  }
  return summary;
}

ReportSummary readReportSummary(const std::string& path) {
  // Binary mode leaves line endings as they are; a carriage return left by getline is removed by
  // trimmed().
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open the report " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return summariseReport(text.str());
}

}  // namespace quarn::tools
