// The plot data file header: the number of capacity tables that follow, the rows of each table,
// the unit system and the method that feeds the load-settlement analysis.
#include <cstdint>

#include "capacity/capacity.hpp"
#include "report/report.hpp"
#include "textio/free_form.hpp"

namespace quarn {

int capacityTableCount(const AnalysisState& s) {
  const auto selected = [&s](int selection) { return s.input.methodSelected(selection) == 1 ? 1 : 0; };
  int count = selected(kFhwa) + selected(kUsace) + selected(kRevisedLambda) +
              selected(kApi);
  // The user-specified method's table is written only when some segment carries a user value.
  if (anySegmentCarriesUserValues(s)) count += selected(kUser);
  if (s.input.cptDataSwitch == 1) {
    count += selected(kNgi05) + selected(kIcp05) + selected(kFugro05) +
             selected(kUwa05);
  }
  return count;
}

void writePlotHeader(AnalysisState& s) {
  writeFreeForm(s.run.plot, {std::int32_t{capacityTableCount(s)}, s.grid.outputRowCount, s.input.unitSystem,
                         s.input.loadTransferMethod});
}

}  // namespace quarn
