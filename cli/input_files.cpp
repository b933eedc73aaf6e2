// The input files named on the command line are looked at before a run opens its report, so that
// a mistyped name ends the run without replacing an earlier report.
#include <iostream>

#include "cli/commands.hpp"
#include "textio/text_file.hpp"

namespace quarn::cli {

std::string unreadableInputFile(const std::string& input, const std::string& cpt) {
  InputFile data(FileUnit::input, input);
  if (!data.open()) return data.openFailureMessage();
  data.close();
  if (cpt.empty()) return {};
  InputFile points(FileUnit::auxiliary, cpt);
  if (!points.open()) return points.openFailureMessage();
  return {};
}

bool saysInputUnreadable(const std::string& input, const std::string& cpt) {
  const std::string problem = unreadableInputFile(input, cpt);
  if (problem.empty()) return false;
  std::cerr << "quarn: " << problem << "; no report written\n";
  return true;
}

}  // namespace quarn::cli
