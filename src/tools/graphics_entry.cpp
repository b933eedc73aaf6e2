// The entry of the chart and Excel module (see graphics_module.hpp): the table of its procedures,
// each turning a failure into its message so that no exception crosses the module's edge.
#include <exception>

#include "tools/graphics_module.hpp"

namespace quarn::tools {

namespace {

std::string messageOf(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

std::string drawChartsEntry(const std::vector<Chart>& charts, const std::filesystem::path& folder,
                            ChartFormat format, std::vector<std::filesystem::path>& written) {
  try {
    written = graphics::drawChartFiles(charts, folder, format);
    return {};
  } catch (...) {
    return messageOf(std::current_exception());
  }
}

std::string writeWorkbookEntry(const RunResults& results, const std::string& path) {
  try {
    graphics::writeWorkbook(results, path);
    return {};
  } catch (...) {
    return messageOf(std::current_exception());
  }
}

constexpr GraphicsModule kModule{kGraphicsModuleVersion, drawChartsEntry, writeWorkbookEntry};

}  // namespace

}  // namespace quarn::tools

extern "C" __attribute__((visibility("default"))) const quarn::tools::GraphicsModule*
quarn_graphics_module() {
  return &quarn::tools::kModule;
}
