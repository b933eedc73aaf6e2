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

int runLabelledInput(const RunFiles& files, RunResults& results, InputDeck& deck) {
  tools::LabelledFormat format{};
  tools::labelledFormatOf(files.inputFileName, format);
  std::string message;
  if (!files.auxFileName.empty()) {
    message = "a labelled input holds its CPT points itself; --cpt is for a deck";
  } else if (tools::readLabelledInput(files.inputFileName, format, deck, message) == 0) {
    MemoryRunOptions options;
    options.reportFileName = files.reportFileName;
    options.plotFileName = files.plotFileName;
    options.inputName = files.inputFileName;
    options.console = &std::cout;
    return runInMemory(deck, results, options);
  }
  std::cerr << "quarn: " << message << "; no report written\n";
  results.status = QUARN_STATUS_FILE_ERROR;
  results.message = message;
  return QUARN_STATUS_FILE_ERROR;
}

}  // namespace quarn::cli
