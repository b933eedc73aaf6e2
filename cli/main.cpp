// quarn: the command-line tool. Runs an analysis on named files without the desktop front end,
// checks an input, and draws charts and exports from a run.
#include <CLI/CLI.hpp>

#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.hpp"
#include "quarn/run.hpp"

namespace {

// Exit status of a command line that cannot be parsed (an unknown option, a missing argument),
// the usage error of the BSD sysexits convention.
constexpr int kUsageError = 64;

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Quarn: axial capacity and load-settlement of a single driven pile"};
  app.set_version_flag("--version", std::string("quarn ") + quarn::versionString());
  app.require_subcommand(1);

  // When the first argument names a verb, only that verb is set up: setting up the options of
  // every verb costs more than reading a small input. Anything else (no verb, a misspelt one,
  // --help, --version) sets up all of them, for the listing and the messages.
  struct Verb {
    const char* name;
    quarn::cli::Command (*add)(CLI::App&);
  };
  static constexpr Verb kVerbs[] = {
      {"run", quarn::cli::addRunCommand},
      {"check", quarn::cli::addCheckCommand},
      {"charts", quarn::cli::addChartsCommand},
      {"batch", quarn::cli::addBatchCommand},
      {"convert", quarn::cli::addConvertCommand},
      {"cpt", quarn::cli::addCptCommand},
      {"batch-merge", quarn::cli::addBatchMergeCommand},
      {"study", quarn::cli::addStudyCommand},
  };
  std::vector<quarn::cli::Command> commands;
  const std::string first = argc > 1 ? argv[1] : "";
  for (const Verb& verb : kVerbs) {
    if (first == verb.name) commands.push_back(verb.add(app));
  }
  if (commands.empty()) {
    for (const Verb& verb : kVerbs) commands.push_back(verb.add(app));
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // One line: what is wrong and where to read the usage.
    std::string help = "quarn";
    for (const quarn::cli::Command& command : commands) {
      if (command.subcommand->parsed()) help += " " + command.subcommand->get_name();
    }
    std::cerr << "quarn: " << e.what() << "; see '" << help << " --help'\n";
    return kUsageError;
  }

  for (const quarn::cli::Command& command : commands) {
    if (command.subcommand->parsed()) return command.run();
  }
  return 0;
}
