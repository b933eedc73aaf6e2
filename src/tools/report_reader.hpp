// What the tools take from a report: the methods of its capacity tables in order (the plot data
// file holds their rows without naming them), the loading, and the project title.
#pragma once

#include <string>
#include <vector>

namespace quarn::tools {

// The methods, by their selection number (1 FHWA, 2 USACE, 3 Revised Lambda, 4 API RP-2A (2010),
// 5 user-specified, 6 NGI-05, 7 ICP-05, 8 Fugro-05, 9 UWA-05); their names, keys and table
// titles are the engine's method registry's.
inline constexpr int kMethodCount = 9;

// A short name for legends and exports ("API RP-2A (2010)"); "method N" outside 1..9.
std::string methodName(int selectionNumber);

// A name without blanks or punctuation for file names and keys ("api2010").
std::string methodKey(int selectionNumber);

struct ReportSummary {
  std::vector<int> tableMethods;  // the selection number of each capacity table, in report order
  bool tension = false;           // the tables show the self weight in place of the end bearing
  std::string title;              // the project title as echoed (trailing blanks removed)
};

// Reads the title boxes of the capacity tables, the tension heading and the title.
ReportSummary summariseReport(const std::string& reportText);

// Reads and summarises a report file; throws std::runtime_error when it cannot be read.
ReportSummary readReportSummary(const std::string& path);

}  // namespace quarn::tools
