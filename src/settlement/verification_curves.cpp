// Not yet written: the procedures below do nothing.
#include "settlement/settlement.hpp"

namespace quarn {

void writeVerificationCurves(AnalysisState&) {}
}  // namespace quarn
