// The input files of a run, looked at before the run opens its report, so that a mistyped name
// ends the run without replacing an earlier report.
#pragma once

#include <string>

namespace quarn::tools {

// Why the input file or the CPT file (empty: none) cannot be read, in the engine's words
// ("file not found, unit 4, file x.cpt"); empty when both can be opened.
std::string unreadableInputFile(const std::string& input, const std::string& cpt);

}  // namespace quarn::tools
