#include <gtest/gtest.h>

#include "capacity/capacity.hpp"
#include "report/report.hpp"
#include "support/capacity_fixture.hpp"

namespace quarn {
namespace {

using testing::addLayer;
using testing::Layer;
using testing::makePileState;
using testing::prepareSegments;

std::unique_ptr<AnalysisState> headerState(double userFriction) {
  auto s = makePileState(kEnglish, 12, 10);
  addLayer(
      *s,
      Layer{.top = 0, .bottom = 20, .type = 2, .unitWeight = 100, .su = 1, .p13 = userFriction});
  prepareSegments(*s, 1.0, 20);
  s->run.plot.openBuffer();
  return s;
}

// The count as the run sequence asks for it, with the user values of the segment grid.
int tableCount(const AnalysisState& s) {
  return capacityTableCount(s.input, anySegmentCarriesUserValues(s.grid));
}

TEST(PlotHeader, CountsTheTablesThatWillBeWritten) {
  auto s = headerState(0);
  for (int p = 1; p <= 9; ++p) s->input.methodSelected(p) = 1;
  // Without user values and without CPT data only FHWA, USACE, Lambda and API are written.
  EXPECT_EQ(tableCount(*s), 4);
  s->input.cptDataSwitch = 2;  // the cone methods need the switch at exactly 1
  EXPECT_EQ(tableCount(*s), 4);
  s->input.cptDataSwitch = 1;
  EXPECT_EQ(tableCount(*s), 8);
  auto user = headerState(500);
  user->input.methodSelected(kUser) = 1;
  user->input.methodSelected(kApi) = 1;
  EXPECT_EQ(tableCount(*user), 2);
  user->input.methodSelected(kApi) = 2;  // only the value 1 selects
  EXPECT_EQ(tableCount(*user), 1);
}

TEST(PlotHeader, FourCountsInFreeForm) {
  auto s = headerState(0);
  s->input.methodSelected(kApi) = 1;
  s->input.outputInterval = 4;
  s->grid.outputRowCount = 4;
  s->input.loadTransferMethod = kApi;
  writePlotHeader(s->input, s->grid, anySegmentCarriesUserValues(s->grid), s->run.plot);
  EXPECT_EQ(s->run.plot.buffer(), " 1 4 1 4\n");
}

}  // namespace
}  // namespace quarn
