// Not yet written: the procedures below do nothing.
#include "capacity/capacity.hpp"

namespace quarn {

void computeIcp05(AnalysisState&) {}
}  // namespace quarn
