// The verbs of the quarn command-line tool, one source file each. Each adds its subcommand to the
// application and returns what runs it once the command line has been parsed.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <string>

#include "quarn/input.hpp"
#include "quarn/results.hpp"
#include "quarn/run.hpp"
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
Command addConvertCommand(CLI::App& app);
Command addCptCommand(CLI::App& app);
Command addBatchMergeCommand(CLI::App& app);
Command addStudyCommand(CLI::App& app);

// Whether `input` names a labelled input (.toml, .json) rather than a deck.
bool isLabelledInput(const std::string& input);

// Reads a labelled input into `deck`; a CPT file named beside it is refused (a labelled input
// holds its points). Returns 0, or the status with the message in `message`.
int readLabelledFile(const std::string& input, const std::string& cpt, InputDeck& deck,
                     std::string& message);

// An input that cannot be used: the message on stderr ("...; no report written") and in
// `results`; returns status 3.
int refuseInputFile(const std::string& message, RunResults& results);

// Runs `deck` in memory, writing the report and plot files named in `files` as a run of the
// files does (the report's header names files.inputFileName); `unified` adds the Unified CPT
// method to its selection. Returns the status.
int runDeckToFiles(const RunFiles& files, InputDeck& deck, bool unified, RunResults& results);

// Runs a labelled input in memory, writing the report and plot files named in `files` as a run of
// a deck does (the report's header names the labelled file). Returns the status, 3 with the
// message on stderr and nothing written when the labelled input is refused.
// The input as read goes to `deck`; `unified` adds the Unified CPT method to its selection.
int runLabelledInput(const RunFiles& files, RunResults& results, InputDeck& deck,
                     bool unified = false);

// Whether the input data file or the CPT file (when named) cannot be read, said on stderr: true
// (and the message "quarn: <diagnostic>; no report written") when a file cannot be read, and the
// command then ends with status 3.
bool saysInputUnreadable(const std::string& input, const std::string& cpt);

// The input's name with its extension replaced (one helper with the batch runner's).
using tools::withExtension;

}  // namespace quarn::cli
