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
  std::ostream* out;               // console lines
  std::ostream* err;               // diagnostics
  std::ostream* report = nullptr;  // when set, the report goes here and not to its file
  std::ostream* plot = nullptr;    // when set, the plot data go here and not to their file
};

// Runs one analysis on s.run.files (the state must be freshly reset) and returns its status.
// Never throws.
std::int32_t runAnalysis(AnalysisState& s, const RunStreams& streams,
                         RunScope scope = RunScope::full);

// Runs one analysis on `deck` (the state must be freshly reset): the report and the plot data
// go to their streams, else to the files s.run.files names, else nowhere (not formatted); no
// console stream: no console lines. With RunScope::inputOnly only the header and the input echo
// are written, and no plot data. Returns the status. Never throws.
std::int32_t runAnalysis(AnalysisState& s, const InputDeck& deck, const RunStreams& streams,
                         RunScope scope = RunScope::full);

// The two computation passes.
void runComputationPass(AnalysisState& s, int pass);

}  // namespace quarn
