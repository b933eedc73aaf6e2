// Not yet written: the procedures below do nothing.
#include "capacity/capacity.hpp"

namespace quarn {

void evaluateSegments(AnalysisState&) {}
void limitStressAtCriticalDepth(AnalysisState&) {}
void sptFrictionAngle(double&, double, double) {}
}  // namespace quarn
