// quarn run [INPUT]: one analysis on named files, or on the files named by the names.dat of the
// current folder as the desktop front end does; on request its charts and exports.
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.hpp"
#include "quarn/quarn.h"
#include "quarn/results.hpp"
#include "quarn/run.hpp"
#include "tools/charts.hpp"
#include "tools/results_export.hpp"
#include "tools/run_warnings.hpp"
#include "tools/xlsx_export.hpp"

namespace quarn::cli {

namespace {

// What the command line asked for. addRunCommand binds the fields to options, the parser fills
// them, and runCommand then only reads them. An empty string means the option was not given: empty
// input selects names.dat, empty report or plot selects a name derived from the input, and an
// empty export field skips that export.
struct RunOptions {
  std::string input;
  std::string cpt;
  std::string report;
  std::string plot;
  std::string chartFolder;
  std::string chartFormat = "png";
  std::string csv;
  bool csvAllSteps = false;
  std::string json;
  std::string xlsx;
  // Methods beyond the input's own selection ("unified").
  std::vector<std::string> methods;
};

// Looks for the word anywhere in the list, so a repeated --method unified counts the same as one.
bool wantsUnified(const RunOptions& options) {
  return std::find(options.methods.begin(), options.methods.end(), "unified") !=
         options.methods.end();
}

// A deck run with a method its files cannot select: read into memory, the method added, run
// there with the report and plot files a run of the files writes.
int runDeckWithMethods(const RunFiles& files, bool unified, RunResults& results, InputDeck& deck) {
  std::string message;
  // Any failure to read ends here as a file error, before the run that writes the report and plot
  // files is started.
  if (readInputDeck(files.inputFileName, files.auxFileName, deck, message) != 0) {
    return refuseInputFile(message, results);
  }
  return runDeckToFiles(files, deck, unified, results);
}

// Needs a non-empty input, since the default report and plot names are built from it. Each default
// applies separately: giving --report alone still derives the plot name from the input.
RunFiles filesFor(const RunOptions& options) {
  RunFiles files;
  files.inputFileName = options.input;
  files.auxFileName = options.cpt;
  files.reportFileName =
      options.report.empty() ? withExtension(options.input, ".out") : options.report;
  files.plotFileName = options.plot.empty() ? withExtension(options.input, ".plt") : options.plot;
  return files;
}

void printWarnings(const RunResults& results) {
  for (const std::string& warning : results.warnings) {
    std::cerr << "quarn: warning: " << warning << '\n';
  }
}

// Charts and exports of a completed run; adds what was written to the summary. Returns 0, or 3
// when one of them could not be written.
int writeToolOutputs(const RunOptions& options, const RunFiles& files, const RunResults& results,
                     const InputDeck* given, std::ostream& summary) {
  // Each output below has its own try block, so a failure does not stop the ones after it, and no
  // later success sets the status back to 0. The summary is extended only after a write succeeds.
  // If the charts fail and the CSV is written, the summary names just the CSV and the result is 3.
  int status = 0;
  if (!options.chartFolder.empty()) {
    try {
      // The charts are drawn from the report and plot files on disk, whereas the other exports
      // take the results in memory, so the run must have written both files by now.
      const auto charts =
          tools::drawRunCharts(files.reportFileName, files.plotFileName, options.chartFolder,
                               tools::chartFormatFromName(options.chartFormat));
      summary << ", " << charts.size() << " charts in " << options.chartFolder;
    } catch (const std::exception& e) {
      std::cerr << "quarn: charts not drawn: " << e.what() << '\n';
      status = 3;
    }
  }
  if (!options.csv.empty()) {
    try {
      tools::writeCapacityCsvFile(results, options.csv, options.csvAllSteps);
      summary << ", CSV " << options.csv;
    } catch (const std::exception& e) {
      std::cerr << "quarn: CSV not written: " << e.what() << '\n';
      status = 3;
    }
  }
  if (!options.json.empty()) {
    try {
      tools::writeResultsJsonFile(results, options.json, given);
      summary << ", JSON " << options.json;
    } catch (const std::exception& e) {
      std::cerr << "quarn: JSON not written: " << e.what() << '\n';
      status = 3;
    }
  }
  if (!options.xlsx.empty()) {
    try {
      tools::writeResultsXlsxFile(results, options.xlsx);
      summary << ", Excel " << options.xlsx;
    } catch (const std::exception& e) {
      std::cerr << "quarn: Excel workbook not written: " << e.what() << '\n';
      status = 3;
    }
  }
  return status;
}

// The chart format is left out because it holds "png" even when nothing was asked for, and
// --csv-all-steps because it cannot be given without --csv.
bool wantsToolOutputs(const RunOptions& options) {
  return !options.chartFolder.empty() || !options.csv.empty() || !options.json.empty() ||
         !options.xlsx.empty();
}

// Returns the run's own status if that is not 0, otherwise the status of the charts and exports.
int runFiles(const RunOptions& options, const RunFiles& files) {
  RunResults results;
  InputDeck given;  // the input as typed, for the JSON export
  const bool unified = wantsUnified(options);
  const bool labelled = isLabelledInput(files.inputFileName);
  int status;
  // A labelled input is tested first because its route takes the unified flag along; only a deck
  // without added methods runs straight from its files.
  if (labelled) {
    status = runLabelledInput(files, results, given, unified);
  } else if (unified) {
    status = runDeckWithMethods(files, unified, results, given);
  } else {
    status = runAnalysisFiles(files, {}, &results);
  }
  // The first two routes leave the deck they read in given; the third never fills it.
  bool haveGiven = labelled || (unified && status != QUARN_STATUS_FILE_ERROR);
  if (status == 0 && !options.json.empty() && !haveGiven) {
    std::string message;
    // A second read of the input, made only for a completed run that wants JSON. If it fails, the
    // export is still written, with a null deck, and the exit status is unaffected.
    haveGiven = readInputDeck(files.inputFileName, files.auxFileName, given, message) == 0;
    if (!haveGiven)
      std::cerr << "quarn: warning: the JSON export holds no input: " << message << '\n';
  }
  // Warnings on the input are added even when the run failed, those on the results only when it
  // completed. Both come before the printing and the exports, which take the same results object.
  tools::addInputWarnings(results);
  if (status == 0) tools::addResultWarnings(results);
  printWarnings(results);

  std::ostringstream summary;
  summary << "quarn: "
          << (status == 0 ? "completed" : "stopped with status " + std::to_string(status))
          << "; report " << files.reportFileName;
  if (status == 0) summary << ", plot data " << files.plotFileName;
  // Kept apart from status so that a failed export does not make the analysis read as stopped:
  // with status 0 and an unwritable CSV the summary still says "completed", and the command
  // returns 3.
  int toolStatus = 0;
  if (status == 0)
    toolStatus = writeToolOutputs(options, files, results, haveGiven ? &given : nullptr, summary);
  std::cout << summary.str() << '\n';
  if (status != 0) {
    std::cerr << "quarn: status " << status << ": " << quarn_status_text(status) << '\n';
    if (wantsToolOutputs(options))
      std::cerr << "quarn: no charts or exports from an incomplete run\n";
    return status;
  }
  return toolStatus;
}

int runCommand(const RunOptions& options) {
  if (!options.input.empty()) {
    if (saysInputUnreadable(options.input, options.cpt)) return QUARN_STATUS_FILE_ERROR;
    return runFiles(options, filesFor(options));
  }
  // No input named: the names.dat of the current folder, as the desktop front end runs it.
  RunFiles files;
  // This fills in the file names that filesFor would otherwise build. The options for the CPT,
  // report and plot files are empty here, as the parser refuses them without INPUT.
  const std::int32_t status = readNamesFile(files);
  if (status != 0) {
    std::cerr << "quarn: status " << status << ": " << quarn_status_text(status)
              << " (names.dat of the current folder)\n";
    return status;
  }
  return runFiles(options, files);
}

}  // namespace

Command addRunCommand(CLI::App& app) {
  // Shared ownership, because the parser writes into these fields after this function has
  // returned. The copy held by the returned lambda keeps them alive until the command has run.
  auto options = std::make_shared<RunOptions>();
  CLI::App* run = app.add_subcommand("run", "Run one analysis");
  // The pointer is kept so that the file options below can be made to depend on it.
  CLI::Option* input = run->add_option(
      "INPUT", options->input,
      "Input data file, a .toml or .json labelled input, or the .json results file of a "
      "run (default: the files "
      "named by the names.dat of the current folder)");
  // names.dat names all four files itself.
  run->add_option("--cpt", options->cpt, "Auxiliary CPT data file")->needs(input);
  run->add_option("--report", options->report, "Report file (default: INPUT with extension .out)")
      ->needs(input);
  run->add_option("--plot", options->plot, "Plot data file (default: INPUT with extension .plt)")
      ->needs(input);
  run->add_option("--charts", options->chartFolder, "Draw the run's charts into this folder");
  run->add_option("--chart-format", options->chartFormat, "png, svg or pdf (default png)")
      ->check(CLI::IsMember({"png", "svg", "pdf"}));
  CLI::Option* csv =
      run->add_option("--csv", options->csv, "Write every capacity table as CSV rows to this file");
  run->add_flag("--csv-all-steps", options->csvAllSteps,
                "The CSV holds every penetration step, not only the rows the report shows")
      ->needs(csv);
  run->add_option("--method", options->methods,
                  "Add a method the input's own selection does not hold: unified (the Unified "
                  "CPT method, with CPT data); may be repeated")
      ->check(CLI::IsMember({"unified"}));
  run->add_option("--json", options->json, "Write the whole result as JSON to this file");
  run->add_option("--xlsx", options->xlsx,
                  "Write the input, every table at every step, the curves and the load "
                  "distributions as an Excel workbook to this file");
  // The lambda must be called after parsing; before that it would see only the defaults.
  return {run, [options] { return runCommand(*options); }};
}

}  // namespace quarn::cli
