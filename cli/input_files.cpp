// The input files named on the command line are looked at before a run opens its report, so that
// a mistyped name ends the run without replacing an earlier report.
#include <iostream>

#include "cli/commands.hpp"
#include "tools/input_files.hpp"

namespace quarn::cli {

bool saysInputUnreadable(const std::string& input, const std::string& cpt) {
  const std::string problem = tools::unreadableInputFile(input, cpt);
  if (problem.empty()) return false;
  std::cerr << "quarn: " << problem << "; no report written\n";
  return true;
}

}  // namespace quarn::cli
