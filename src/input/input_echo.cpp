// Not yet written: the procedures below do nothing.
#include "input/input.hpp"

namespace quarn {

void writeInputEcho(AnalysisState&) {}
void writeResultBanner(AnalysisState&) {}
}  // namespace quarn
