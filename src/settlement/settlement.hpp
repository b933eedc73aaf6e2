// The load-settlement analysis: t-z and q-w curves, the solver marching up from the tip, and
// the t-z curves generated for verification.
#pragma once

#include "engine/analysis_state.hpp"

namespace quarn {

void runLoadSettlementAnalysis(AnalysisState& s);
void writeVerificationCurves(AnalysisState& s);

}  // namespace quarn
