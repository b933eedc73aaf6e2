// A run of a labelled input (.toml, .json): read into a deck, then run in memory with the report
// and plot files a deck's run writes.
#include <iostream>

#include "cli/commands.hpp"
#include "quarn/input.hpp"
#include "quarn/quarn.h"
#include "tools/labelled_input.hpp"

namespace quarn::cli {

bool isLabelledInput(const std::string& input) {
  tools::LabelledFormat format{};
  return tools::labelledFormatOf(input, format);
}

int readLabelledFile(const std::string& input, const std::string& cpt, InputDeck& deck,
                     std::string& message) {
  if (!cpt.empty()) {
    message = "a labelled input holds its CPT points itself; --cpt is for a deck";
    return QUARN_STATUS_FILE_ERROR;
  }
  tools::LabelledFormat format{};
  tools::labelledFormatOf(input, format);
  std::string note;
  const int status = tools::readLabelledInput(input, format, deck, message, &note);
  // On the error stream: a check may write its report to the standard output.
  if (!note.empty()) std::cerr << "quarn: note: " << note << '\n';
  return status;
}

int refuseInputFile(const std::string& message, RunResults& results) {
  std::cerr << "quarn: " << message << "; no report written\n";
  results.status = QUARN_STATUS_FILE_ERROR;
  results.message = message;
  return QUARN_STATUS_FILE_ERROR;
}

int runDeckToFiles(const RunFiles& files, InputDeck& deck, bool unified, RunResults& results) {
  if (unified) deck.unifiedMethod = 1;
  MemoryRunOptions options;
  options.reportFileName = files.reportFileName;
  options.plotFileName = files.plotFileName;
  options.inputName = files.inputFileName;
  options.console = &std::cout;
  return runInMemory(deck, results, options);
}

int runLabelledInput(const RunFiles& files, RunResults& results, InputDeck& deck, bool unified) {
  std::string message;
  if (readLabelledFile(files.inputFileName, files.auxFileName, deck, message) != 0) {
    return refuseInputFile(message, results);
  }
  return runDeckToFiles(files, deck, unified, results);
}

}  // namespace quarn::cli
