// Not yet written: the procedures below do nothing.
#include "input/input.hpp"

namespace quarn {

void writeConsoleBanner(AnalysisState&) {}
void writeReportHeader(AnalysisState&) {}
void writeProceeding(AnalysisState&) {}
}  // namespace quarn
