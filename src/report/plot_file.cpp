// Not yet written: the procedures below do nothing.
#include "report/report.hpp"

namespace quarn {

void writePlotHeader(AnalysisState&) {}
}  // namespace quarn
