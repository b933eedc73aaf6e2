// The verbs of the quarn command-line tool, one source file each. Each adds its subcommand to the
// application and returns what runs it once the command line has been parsed.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <string>

#include "tools/batch_runner.hpp"

namespace quarn::cli {

struct Command {
  CLI::App* subcommand;
  std::function<int()> run;  // the exit status
};

Command addRunCommand(CLI::App& app);
Command addCheckCommand(CLI::App& app);
Command addChartsCommand(CLI::App& app);
Command addBatchCommand(CLI::App& app);

// The input's name with its extension replaced (one helper with the batch runner's).
using tools::withExtension;

}  // namespace quarn::cli
