// The chart and Excel module: PLplot and libxlsxwriter, with the libraries they bring (cairo
// drivers, freetype, OpenSSL's libcrypto), live in a module of their own, quarn-graphics.so,
// which the tools load the first time a chart or a workbook is drawn. A run that writes neither
// never loads them: relocating those libraries at start-up cost more than the analysis of a small
// input.
//
// The module and the tools are built together from the same sources and compiler; the table
// below is their only meeting point. Its functions never throw: they return an empty text on
// success and the message of the failure otherwise.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "quarn/results.hpp"
#include "tools/charts.hpp"
#include "tools/xlsx_export.hpp"

namespace quarn::tools {

// Raised whenever the table changes shape, so that a module left from another build is refused.
inline constexpr int kGraphicsModuleVersion = 1;

// The module's file name.
inline constexpr const char* kGraphicsModuleName = "quarn-graphics.so";

struct GraphicsModule {
  int version;
  std::string (*drawCharts)(const std::vector<Chart>& charts, const std::filesystem::path& folder,
                            ChartFormat format, std::vector<std::filesystem::path>& written);
  std::string (*writeResultsXlsxFile)(const RunResults& results, const std::string& path);
};

// Inside the module: the procedures the table's entries wrap; they throw std::runtime_error
// when a file cannot be written.
namespace graphics {
std::vector<std::filesystem::path> drawChartFiles(const std::vector<Chart>& charts,
                                                  const std::filesystem::path& folder,
                                                  ChartFormat format);
}  // namespace graphics

}  // namespace quarn::tools

// The module's one exported symbol.
extern "C" const quarn::tools::GraphicsModule* quarn_graphics_module();
