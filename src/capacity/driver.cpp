// Not yet written: the procedures below do nothing.
#include "capacity/capacity.hpp"

namespace quarn {

void computeCapacityProfile(AnalysisState&) {}
void resolvePlugAndTip(AnalysisState&) {}
}  // namespace quarn
