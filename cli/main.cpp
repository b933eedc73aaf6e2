// quarn: the command-line tool. Runs an analysis on named files without the desktop front end,
// checks an input, and draws charts and exports from a run.
#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "cli/commands.hpp"
#include "quarn/run.hpp"

int main(int argc, char** argv) {
  CLI::App app{"Quarn: axial capacity and load-settlement of a single driven pile"};
  app.set_version_flag("--version", std::string("quarn ") + quarn::versionString());
  app.require_subcommand(1);

  const std::vector<quarn::cli::Command> commands{
      quarn::cli::addRunCommand(app),
      quarn::cli::addCheckCommand(app),
      quarn::cli::addChartsCommand(app),
      quarn::cli::addBatchCommand(app),
  };

  CLI11_PARSE(app, argc, argv);

  for (const quarn::cli::Command& command : commands) {
    if (command.subcommand->parsed()) return command.run();
  }
  return 0;
}
