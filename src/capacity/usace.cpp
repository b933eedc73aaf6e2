// Not yet written: the procedures below do nothing.
#include "capacity/capacity.hpp"

namespace quarn {

void computeUsaceSideFriction(AnalysisState&) {}
}  // namespace quarn
