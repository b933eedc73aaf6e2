// Not yet written: the procedures below do nothing.
#include "input/input.hpp"

namespace quarn {

bool checkSoilExtent(AnalysisState&) { return true; }
void deriveCrossSectionArea(AnalysisState&) {}
void deriveEmbeddedLength(AnalysisState&) {}
void deriveBatterRadians(AnalysisState&) {}
void restoreCptProperties(AnalysisState&) {}
bool discretise(AnalysisState&) { return true; }
void countSteps(AnalysisState&) {}
}  // namespace quarn
