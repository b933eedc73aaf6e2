// quarn: the command-line tool. Runs an analysis on named files without the desktop front end.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <string>

#include "quarn/quarn.h"
#include "quarn/run.hpp"

namespace {

// The input's name with its extension replaced.
std::string withExtension(const std::string& input, const char* extension) {
  std::filesystem::path p(input);
  p.replace_extension(extension);
  return p.string();
}

quarn::RunFiles filesFor(const std::string& input, const std::string& cpt,
                         const std::string& report, const std::string& plot) {
  quarn::RunFiles files;
  files.inputFileName = input;
  files.auxFileName = cpt;
  files.reportFileName = report.empty() ? withExtension(input, ".out") : report;
  files.plotFileName = plot.empty() ? withExtension(input, ".plt") : plot;
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Quarn: axial capacity and load-settlement of a single driven pile"};
  app.set_version_flag("--version", std::string("quarn ") + quarn::versionString());
  app.require_subcommand(1);

  std::string input, cpt, report, plot;
  auto* run = app.add_subcommand("run", "Run one analysis");
  run->add_option("INPUT", input, "Input data file (default: the files named by names.dat)");
  run->add_option("--cpt", cpt, "Auxiliary CPT data file");
  run->add_option("--report", report, "Report file (default: INPUT with extension .out)");
  run->add_option("--plot", plot, "Plot data file (default: INPUT with extension .plt)");

  std::string checkInput, checkCpt, checkReport;
  auto* check = app.add_subcommand("check", "Read and validate an input; write the report header and echo only");
  check->add_option("INPUT", checkInput, "Input data file")->required();
  check->add_option("--cpt", checkCpt, "Auxiliary CPT data file");
  check->add_option("--report", checkReport, "Report file (default: INPUT with extension .out)");

  CLI11_PARSE(app, argc, argv);

  if (*run) {
    int status;
    if (input.empty()) {
      status = IQUARN(QUARN_GUARD_A, QUARN_GUARD_B);
    } else {
      const quarn::RunFiles files = filesFor(input, cpt, report, plot);
      status = quarn::runAnalysisFiles(files);
      std::cout << "report: " << files.reportFileName << "\nplot data: " << files.plotFileName
                << '\n';
    }
    if (status != 0) std::cerr << "quarn: status " << status << ": " << quarn_status_text(status) << '\n';
    return status;
  }
  if (*check) {
    quarn::RunFiles files = filesFor(checkInput, checkCpt, checkReport, "");
    files.plotFileName = withExtension(checkInput, ".plt");
    const int status = quarn::checkInputFiles(files);
    std::cout << "report: " << files.reportFileName << '\n';
    if (status != 0) std::cerr << "quarn: status " << status << ": " << quarn_status_text(status) << '\n';
    return status;
  }
  return 0;
}
