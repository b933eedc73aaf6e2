// Not yet written: the procedures below do nothing.
#include "capacity/capacity.hpp"

namespace quarn {

void computeRevisedLambda(AnalysisState&) {}
}  // namespace quarn
