// quarn check INPUT: reads and validates an input and writes the report header and the input
// echo only, so that an input can be checked before it is run. No plot data is written.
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

int checkInput(const CheckOptions& options) {
  RunFiles files;
  files.inputFileName = options.input;
  files.auxFileName = options.cpt;
  files.reportFileName = options.report.empty() ? withExtension(options.input, ".out") : options.report;
  // Named in the report header as the file a run would write; the check does not touch it.
  files.plotFileName = withExtension(options.input, ".plt");
  RunResults results;
  const int status = checkInputFiles(files, {}, &results);
  tools::addInputWarnings(results);
  for (const std::string& warning : results.warnings) {
    std::cerr << "quarn: warning: " << warning << '\n';
  }
  if (status == 0) {
    std::cout << "quarn: input accepted; header and echo in " << files.reportFileName << '\n';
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
  check->add_option("INPUT", options->input, "Input data file")->required();
  check->add_option("--cpt", options->cpt, "Auxiliary CPT data file");
  check->add_option("--report", options->report, "Report file (default: INPUT with extension .out)");
  return {check, [options] { return checkInput(*options); }};
}

}  // namespace quarn::cli
