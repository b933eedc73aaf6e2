// Handing a run's numbers to a caller that asked for them (RunResults, include/quarn/results.hpp).
#pragma once

#include "engine/analysis_state.hpp"

namespace quarn {

// Copies the input as held once the input and auxiliary files are read.
void captureRunInput(const AnalysisState& s, RunResults& results);

}  // namespace quarn
