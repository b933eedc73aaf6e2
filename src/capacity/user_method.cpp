// Not yet written: the procedures below do nothing.
#include "capacity/capacity.hpp"

namespace quarn {

void computeUserLoadTransfer(AnalysisState&) {}
}  // namespace quarn
