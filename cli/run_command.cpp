// quarn run [INPUT]: one analysis on named files, or on the files named by the names.dat of the
// current folder as the desktop front end does; on request its charts and exports.
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>

#include "cli/commands.hpp"
#include "quarn/quarn.h"
#include "quarn/run.hpp"
#include "tools/charts.hpp"

namespace quarn::cli {

namespace {

struct RunOptions {
  std::string input;
  std::string cpt;
  std::string report;
  std::string plot;
  std::string chartFolder;
  std::string chartFormat = "png";
};

RunFiles filesFor(const RunOptions& options) {
  RunFiles files;
  files.inputFileName = options.input;
  files.auxFileName = options.cpt;
  files.reportFileName =
      options.report.empty() ? withExtension(options.input, ".out") : options.report;
  files.plotFileName = options.plot.empty() ? withExtension(options.input, ".plt") : options.plot;
  return files;
}

bool wantsTools(const RunOptions& options) { return !options.chartFolder.empty(); }

// The names.dat of the current folder, exactly as the front end uses it.
int runNamesDat() {
  const int status = IQUARN(QUARN_GUARD_A, QUARN_GUARD_B);
  if (status != 0) {
    std::cerr << "quarn: status " << status << ": " << quarn_status_text(status) << '\n';
  } else {
    std::cout << "quarn: completed; files as named by names.dat\n";
  }
  return status;
}

int runInput(const RunOptions& options) {
  const RunFiles files = filesFor(options);
  const int status = runAnalysisFiles(files);
  std::ostringstream summary;
  summary << "quarn: " << (status == 0 ? "completed" : "status " + std::to_string(status))
          << "; report " << files.reportFileName << ", plot data " << files.plotFileName;

  int toolStatus = 0;
  if (status == 0 && !options.chartFolder.empty()) {
    try {
      const auto charts =
          tools::drawRunCharts(files.reportFileName, files.plotFileName, options.chartFolder,
                               tools::chartFormatFromName(options.chartFormat));
      summary << ", " << charts.size() << " charts in " << options.chartFolder;
    } catch (const std::exception& e) {
      std::cerr << "quarn: charts not drawn: " << e.what() << '\n';
      toolStatus = 3;
    }
  }
  std::cout << summary.str() << '\n';
  if (status != 0) {
    std::cerr << "quarn: status " << status << ": " << quarn_status_text(status) << '\n';
    if (wantsTools(options)) std::cerr << "quarn: no charts or exports from an incomplete run\n";
    return status;
  }
  return toolStatus;
}

}  // namespace

std::string withExtension(const std::string& input, const char* extension) {
  std::filesystem::path p(input);
  p.replace_extension(extension);
  return p.string();
}

Command addRunCommand(CLI::App& app) {
  auto options = std::make_shared<RunOptions>();
  CLI::App* run = app.add_subcommand("run", "Run one analysis");
  run->add_option("INPUT", options->input,
                  "Input data file (default: the files named by the names.dat of the current folder)");
  run->add_option("--cpt", options->cpt, "Auxiliary CPT data file");
  run->add_option("--report", options->report, "Report file (default: INPUT with extension .out)");
  run->add_option("--plot", options->plot, "Plot data file (default: INPUT with extension .plt)");
  run->add_option("--charts", options->chartFolder, "Draw the run's charts into this folder");
  run->add_option("--chart-format", options->chartFormat, "png, svg or pdf (default png)")
      ->check(CLI::IsMember({"png", "svg", "pdf"}));
  return {run, [options] {
            if (options->input.empty()) return runNamesDat();
            return runInput(*options);
          }};
}

}  // namespace quarn::cli
