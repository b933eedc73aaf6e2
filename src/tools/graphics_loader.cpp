// Charts and Excel workbooks through the chart and Excel module, loaded on first use (see
// graphics_module.hpp). The module is looked for where an installation puts it relative to the
// program that holds this code (bin/quarn: lib/quarn/ of the same prefix), then at the
// installation's own path and in the build tree this code was built in. The dynamic
// loader keeps the module once loaded: later calls find it at once.
#include <dlfcn.h>

#include <stdexcept>
#include <string>

#include "tools/charts.hpp"
#include "tools/graphics_module.hpp"
#include "tools/xlsx_export.hpp"

#ifndef QUARN_GRAPHICS_RELATIVE_FOLDER
#define QUARN_GRAPHICS_RELATIVE_FOLDER "../lib/quarn"
#endif
#ifndef QUARN_GRAPHICS_INSTALLED_PATH
#define QUARN_GRAPHICS_INSTALLED_PATH ""
#endif
#ifndef QUARN_GRAPHICS_BUILD_PATH
#define QUARN_GRAPHICS_BUILD_PATH ""
#endif

namespace quarn::tools {

namespace {

// The folder of the program or shared library this function is part of.
std::filesystem::path folderOfThisCode() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&folderOfThisCode), &info) == 0 ||
      info.dli_fname == nullptr) {
    return {};
  }
  std::error_code error;
  const std::filesystem::path self = std::filesystem::canonical(info.dli_fname, error);
  return error ? std::filesystem::path() : self.parent_path();
}

const GraphicsModule& graphicsModule() {
  std::vector<std::filesystem::path> candidates;
  if (const std::filesystem::path folder = folderOfThisCode(); !folder.empty()) {
    candidates.push_back(folder / QUARN_GRAPHICS_RELATIVE_FOLDER / kGraphicsModuleName);
  }
  for (const char* path : {QUARN_GRAPHICS_INSTALLED_PATH, QUARN_GRAPHICS_BUILD_PATH}) {
    if (*path != '\0') candidates.emplace_back(path);
  }
  std::string tried;
  for (const std::filesystem::path& candidate : candidates) {
    std::error_code error;
    if (!std::filesystem::exists(candidate, error)) {
      tried += (tried.empty() ? "" : ", ") + candidate.string();
      continue;
    }
    void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* reason = dlerror();
      throw std::runtime_error("the chart and Excel module " + candidate.string() +
                               " cannot be loaded: " + (reason ? reason : "unknown reason"));
    }
    using Entry = const GraphicsModule* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, "quarn_graphics_module"));
    const GraphicsModule* module = entry ? entry() : nullptr;
    if (module == nullptr || module->version != kGraphicsModuleVersion) {
      throw std::runtime_error("the chart and Excel module " + candidate.string() +
                               " is not of this version of Quarn");
    }
    return *module;
  }
  throw std::runtime_error(std::string("the chart and Excel module ") + kGraphicsModuleName +
                           " is not installed (looked for " + tried + ")");
}

}  // namespace

std::vector<std::filesystem::path> drawCharts(const std::vector<Chart>& charts,
                                              const std::filesystem::path& folder,
                                              ChartFormat format) {
  std::vector<std::filesystem::path> written;
  const std::string failure = graphicsModule().drawCharts(charts, folder, format, written);
  if (!failure.empty()) throw std::runtime_error(failure);
  return written;
}

void writeResultsXlsxFile(const RunResults& results, const std::string& path) {
  const std::string failure = graphicsModule().writeResultsXlsxFile(results, path);
  if (!failure.empty()) throw std::runtime_error(failure);
}

}  // namespace quarn::tools
