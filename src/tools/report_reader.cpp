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
constexpr std::string_view kDesignerLabel = "DESIGNER   :";

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

}  // namespace

static_assert(kMethodCount == quarn::kMethodCount);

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
  while (std::getline(in, line)) {
    const std::string_view text = trimmed(line);
    if (search == TitleSearch::box && text == kEchoBox) {
      search = TitleSearch::boxEnd;
      continue;
    }
    if (search == TitleSearch::boxEnd) {
      search = TitleSearch::title;  // the closing row of stars
      continue;
    }
    if (search == TitleSearch::title && !text.empty()) {
      if (text.substr(0, kDesignerLabel.size()) != kDesignerLabel) summary.title = text;
      search = TitleSearch::done;
      continue;
    }
    if (text.find(kTensionHeading) != std::string_view::npos) summary.tension = true;
    for (int m = 1; m <= kMethodCount; ++m) {
      if (text == methodInfo(m).title) summary.tableMethods.push_back(m);
    }
  }
  return summary;
}

ReportSummary readReportSummary(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open the report " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return summariseReport(text.str());
}

}  // namespace quarn::tools
