// Not yet written: the procedures below do nothing.
#include "report/report.hpp"

namespace quarn {

void reportMethodResults(AnalysisState&, int) {}
void writeCapacityNotes(AnalysisState&) {}
}  // namespace quarn
