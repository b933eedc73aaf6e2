// quarn check INPUT: reads and validates an input and writes the report header and the input
// echo only, so that an input can be checked before it is run: to standard output, or to the file
// named by --report. No plot data is written, and no report file unless --report names one.
#include <iostream>
#include <memory>

#include "cli/commands.hpp"
#include "quarn/quarn.h"
#include "quarn/results.hpp"
#include "quarn/run.hpp"
#include "tools/run_warnings.hpp"

namespace quarn::cli {

namespace {

struct CheckOptions {
  std::string input;
  std::string cpt;
  std::string report;
};

// The name the report's header shows when the report goes to standard output.
constexpr const char* kStandardOutput = "(standard output)";

// The check of a labelled input (.toml, .json, a results file): read, then checked in memory.
int checkLabelled(const RunFiles& files, const ConsoleSink& console, RunResults& results) {
  InputDeck deck;
  std::string message;
  if (readLabelledFile(files.inputFileName, files.auxFileName, deck, message) != 0) {
    return refuseInputFile(message, results);
  }
  MemoryRunOptions options;
  options.inputName = files.inputFileName;
  options.reportFileName = files.reportFileName;
  options.plotFileName = files.plotFileName;
  options.report = console.report;
  options.console = console.out ? console.out : &std::cout;
  const int status = checkInMemory(deck, results, options);
  if (status != 0 && !results.message.empty()) std::cerr << results.message << '\n';
  return status;
}

int checkInput(const CheckOptions& options) {
  if (saysInputUnreadable(options.input, options.cpt)) return QUARN_STATUS_FILE_ERROR;
  const bool toStandardOutput = options.report.empty();
  RunFiles files;
  files.inputFileName = options.input;
  files.auxFileName = options.cpt;
  files.reportFileName = toStandardOutput ? kStandardOutput : options.report;
  // Named in the report header as the file a run would write; the check does not touch it.
  files.plotFileName = withExtension(options.input, ".plt");
  // Standard output holds the report alone: the console lines go to stderr with the messages.
  ConsoleSink console;
  if (toStandardOutput) {
    console.out = &std::cerr;
    console.report = &std::cout;
  }
  RunResults results;
  const int status = isLabelledInput(options.input) ? checkLabelled(files, console, results)
                                                    : checkInputFiles(files, console, &results);
  tools::addInputWarnings(results);
  for (const std::string& warning : results.warnings) {
    std::cerr << "quarn: warning: " << warning << '\n';
  }
  std::ostream& summary = toStandardOutput ? std::cerr : std::cout;
  if (status == 0) {
    summary << "quarn: input accepted; header and echo in " << files.reportFileName << '\n';
  } else {
    std::cerr << "quarn: status " << status << ": " << quarn_status_text(status) << "; see "
              << files.reportFileName << '\n';
  }
  return status;
}

}  // namespace

Command addCheckCommand(CLI::App& app) {
  auto options = std::make_shared<CheckOptions>();
  CLI::App* check = app.add_subcommand(
      "check", "Read and validate an input; write the report header and echo only");
  check
      ->add_option("INPUT", options->input,
                   "Input data file, a .toml or .json labelled input, or the .json results file "
                   "of a run")
      ->required();
  check->add_option("--cpt", options->cpt, "Auxiliary CPT data file");
  check->add_option("--report", options->report,
                    "Write the header and echo to this file (default: standard output)");
  return {check, [options] { return checkInput(*options); }};
}

}  // namespace quarn::cli
