// The Excel workbook of a run: the input, one sheet per capacity table with every penetration
// step, the t-z and tip curves, the load distributions and the load-settlement curve. Each sheet
// starts with a header row that names the units; values are numeric cells, and a value the report
// shows as asterisks (too wide for its field, or not a number) is an empty cell.
//
// Numbers are written with 16 significant digits (the precision of the libxlsxwriter Debian
// ships); the CSV and JSON exports keep the shortest form that reads back as the same double.
#pragma once

#include <string>

#include "quarn/results.hpp"

namespace quarn::tools {

// Write the workbook to a file; throw std::runtime_error when it cannot be written.
void writeResultsXlsxFile(const RunResults& results, const std::string& path);

// The workbook itself, drawn inside the chart and Excel module (graphics_module.hpp), which
// writeResultsXlsxFile loads on first use.
namespace graphics {
void writeWorkbook(const RunResults& results, const std::string& path);
}  // namespace graphics

}  // namespace quarn::tools
