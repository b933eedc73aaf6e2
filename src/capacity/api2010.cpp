// Not yet written: the procedures below do nothing.
#include "capacity/capacity.hpp"

namespace quarn {

void computeApi2010(AnalysisState&) {}
}  // namespace quarn
