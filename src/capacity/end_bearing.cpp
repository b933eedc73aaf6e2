// Not yet written: the procedures below do nothing.
#include "capacity/capacity.hpp"

namespace quarn {

void computeUnitEndBearing(AnalysisState&) {}
double coneResistanceAt(const AnalysisState&, int) { return 0; }
double coneResistanceFromProfile(const AnalysisState&, double) { return 0; }
}  // namespace quarn
