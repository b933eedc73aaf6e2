// What the tools take from a report: the methods of its capacity tables in order (the plot data
// file holds their rows without naming them), the loading, and the project title.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quarn::tools {

// The methods, by their selection number (1 FHWA, 2 USACE, 3 Revised Lambda, 4 API RP-2A (2010),
// 5 user-specified, 6 NGI-05, 7 ICP-05, 8 Fugro-05, 9 UWA-05, 10 Unified CPT); their names, keys
// and table titles are the engine's method registry's.
inline constexpr int kMethodCount = 10;

// Whether the method's table has its rows in the plot data file (the methods of the input data
// file's flags; not Unified CPT).
bool isPlottedMethod(int selectionNumber);

// A short name for legends and exports ("API RP-2A (2010)"); "method N" outside 1..10.
std::string methodName(int selectionNumber);

// A name without blanks or punctuation for file names and keys ("api2010").
std::string methodKey(int selectionNumber);

// One printed row of a capacity table: pile length, skin friction, end bearing (the self weight
// in tension) and ultimate capacity; a field of asterisks gives no value.
struct ReportRow {
  std::array<std::optional<double>, 4> values;
  std::array<int, 4> decimals{};  // digits after the point, as printed
};

struct ReportSummary {
  std::vector<int> tableMethods;  // the selection number of each capacity table, in report order
  bool tension = false;           // the tables show the self weight in place of the end bearing
  std::string title;              // the project title as echoed (trailing blanks removed)
  int unitSystem = 0;             // 1 English, 2 SI, from the tables' units; 0 without a table
  int loadTransferMethod = 0;     // selection number of the method for unit load transfers; 0 if
                                  // the echo does not name one
  std::vector<std::vector<ReportRow>> tableRows;  // the rows of each capacity table, in order
};

// Reads the title boxes of the capacity tables, the tension heading and the title.
ReportSummary summariseReport(const std::string& reportText);

// Reads and summarises a report file; throws std::runtime_error when it cannot be read.
ReportSummary readReportSummary(const std::string& path);

}  // namespace quarn::tools
