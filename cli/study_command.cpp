// quarn study STUDY.toml --out DIR [--jobs N] [--scheduler ADDRESS]: a parametric or
// probabilistic study, run by the Python package (quarn.study, numpy and pandas) under Debian's
// interpreter: this verb hands its arguments to `python3 -m quarn.study` with the package's
// folder first on PYTHONPATH. QUARN_PYTHON names another interpreter.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.hpp"

namespace quarn::cli {

namespace {

constexpr int kFileError = 3;

struct StudyOptions {
  std::string study;
  std::string out;
  int jobs = 0;
  std::string scheduler;
};

// The folder holding the package quarn for this tool: the build tree's beside the tool of the
// build tree; else the installed one, found from the tool's own place (PREFIX/bin/quarn) so that
// an install under any prefix finds its package.
std::string packageFolder() {
  std::error_code error;
  const auto self = std::filesystem::canonical("/proc/self/exe", error);
  if (error) return QUARN_PYTHON_INSTALL_DIR;
  if (self.parent_path() == std::filesystem::path(QUARN_CLI_BUILD_DIR))
    return QUARN_PYTHON_BUILD_DIR;
  const std::filesystem::path installed(QUARN_PYTHON_INSTALL_DIR);
  if (installed.is_absolute()) return installed.string();
  return (self.parent_path().parent_path() / installed).string();
}

int studyCommand(const StudyOptions& options) {
  const char* chosen = std::getenv("QUARN_PYTHON");
  const std::string python = chosen && *chosen ? chosen : "/usr/bin/python3";
  std::string path = packageFolder();
  if (const char* old = std::getenv("PYTHONPATH"); old && *old) path += std::string(":") + old;
  ::setenv("PYTHONPATH", path.c_str(), 1);

  std::vector<std::string> args{python, "-m", "quarn.study", options.study, "--out", options.out};
  if (options.jobs > 0) args.insert(args.end(), {"--jobs", std::to_string(options.jobs)});
  if (!options.scheduler.empty()) args.insert(args.end(), {"--scheduler", options.scheduler});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::cout.flush();
  ::execv(python.c_str(), argv.data());
  std::cerr << "quarn: cannot start " << python << " for the study (" << std::strerror(errno)
            << "); the study needs Debian's python3 with numpy, pandas, scipy and matplotlib\n";
  return kFileError;
}

}  // namespace

Command addStudyCommand(CLI::App& app) {
  auto options = std::make_shared<StudyOptions>();
  CLI::App* sub = app.add_subcommand(
      "study", "Run a parametric or probabilistic study (docs/studies.md) with the Python package");
  sub->add_option("study", options->study, "The study file (TOML)")->required();
  sub->add_option("--out", options->out, "The folder the results go to")->required();
  sub->add_option("--jobs", options->jobs, "Threads (default: every core)")
      ->check(CLI::PositiveNumber);
  sub->add_option("--scheduler", options->scheduler,
                  "Address of a Dask scheduler to run on (tcp://host:8786)");
  return {sub, [options] { return studyCommand(*options); }};
}

}  // namespace quarn::cli
