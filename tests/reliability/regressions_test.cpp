// Faults found by the fuzz targets and the hostile-input tables, each pinned where it was fixed.
#include <gtest/gtest.h>

#include <memory>

#include "engine/analysis_state.hpp"
#include "input/input.hpp"

namespace quarn {
namespace {

// An output interval near the largest integer overflowed the count of listed rows.
TEST(Regression, OutputIntervalOfTheLargestIntegerListsTheFirstAndTheLastStep) {
  auto s = std::make_unique<AnalysisState>();
  s->pile.pileLength = 80;
  s->lengthIncrement = 1;
  s->outputInterval = 2147483647;
  countSteps(*s);
  EXPECT_EQ(s->stepCount, 81);
  // (80 + interval) / interval = 1 regular row, step 1; step 81 follows as the extra row.
  EXPECT_EQ(s->outputRowCount, 2);
}

}  // namespace
}  // namespace quarn
