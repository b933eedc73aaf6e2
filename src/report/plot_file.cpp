// The plot data file header: the number of capacity tables that follow, the rows of each table,
// the unit system and the method that feeds the load-settlement analysis.
#include <cstdint>

#include "report/report.hpp"
#include "textio/free_form.hpp"

namespace quarn {

int capacityTableCount(const AnalysisInput& in, bool userValuesGiven) {
  const auto selected = [&in](int selection) { return in.methodSelected(selection) == 1 ? 1 : 0; };
  int count = selected(kFhwa) + selected(kUsace) + selected(kRevisedLambda) + selected(kApi);
  // The user-specified method's table is written only when some segment carries a user value.
  if (userValuesGiven) count += selected(kUser);
  if (in.cptDataSwitch == 1) {
    count += selected(kNgi05) + selected(kIcp05) + selected(kFugro05) + selected(kUwa05);
  }
  return count;
}

void writePlotHeader(const AnalysisInput& in, const SegmentGrid& grid, bool userValuesGiven,
                     OutputFile& plot) {
  writeFreeForm(plot, {std::int32_t{capacityTableCount(in, userValuesGiven)}, grid.outputRowCount,
                       in.unitSystem, in.loadTransferMethod});
}

}  // namespace quarn
