// quarn charts REPORT PLOT --out DIR [--format png|svg|pdf]: the charts of an earlier run.
#include <iostream>
#include <memory>

#include "cli/commands.hpp"
#include "tools/charts.hpp"

namespace quarn::cli {

namespace {

// Redraws the charts of a finished run from its report and plot data file, without running the
// analysis again. The subcommand's options write into a shared options object while the command
// line is parsed, and the returned function hands that object to the drawing step afterwards.
struct ChartsOptions {
  std::string report;
  std::string plot;
  std::string folder;
  std::string format = "png";
};

int drawCharts(const ChartsOptions& options) {
  try {
    // The format name is turned into a format before drawing starts, so an exception from either
    // call lands in the handler below and gives status 3.
    const auto files = tools::drawRunCharts(options.report, options.plot, options.folder,
                                            tools::chartFormatFromName(options.format));
    std::cout << "quarn: " << files.size() << " charts (" << options.format << ") in "
              << options.folder << '\n';
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "quarn: " << e.what() << '\n';
    return 3;
  }
}

}  // namespace

Command addChartsCommand(CLI::App& app) {
  auto options = std::make_shared<ChartsOptions>();
  CLI::App* charts = app.add_subcommand(
      "charts", "Draw the charts of an earlier run from its report and plot data file");
  charts->add_option("REPORT", options->report, "Report file of the run (names its tables)")
      ->required();
  charts->add_option("PLOT", options->plot, "Plot data file of the run")->required();
  charts->add_option("--out", options->folder, "Folder for the charts (created when missing)")
      ->required();
  charts->add_option("--format", options->format, "png, svg or pdf (default png)")
      ->check(CLI::IsMember({"png", "svg", "pdf"}));
  // The captured shared pointer keeps the options alive after this function returns; the parser
  // still writes into them.
  return {charts, [options] { return drawCharts(*options); }};
}

}  // namespace quarn::cli
