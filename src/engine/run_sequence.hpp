// The run sequence: the phases of one analysis in order, from the file set to the closed report.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "model/analysis_state.hpp"

namespace quarn {

enum class RunScope {
  full,       // the whole analysis
  inputOnly,  // read, check and echo the input; no computation
};

struct RunStreams {
  std::ostream* out;  // console lines
  std::ostream* err;  // diagnostics
  std::ostream* report = nullptr;  // when set, the report goes here and not to its file
};

// Runs one analysis on s.run.files (the state must be freshly reset) and returns its status.
// Never throws.
std::int32_t runAnalysis(AnalysisState& s, const RunStreams& streams,
                         RunScope scope = RunScope::full);

// The two computation passes.
void runComputationPass(AnalysisState& s, int pass);

}  // namespace quarn
