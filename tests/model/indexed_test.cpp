// The engine's tables: a table that is cleared as it grows must read exactly like one cleared at
// once, whatever order its entries are written and read in.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "model/indexed.hpp"

namespace quarn {
namespace {

struct Entry {
  double value = 0;
  int count = 0;
};

TEST(GrowingTable1, UnwrittenEntriesReadAsZeroBeforeAndAfterTheTableGrows) {
  auto table = std::make_unique<GrowingTable1<Entry, 50>>();
  const auto& view = *table;
  EXPECT_EQ(view(50).value, 0.0);  // read before anything is made
  (*table)(7).value = 2.5;         // makes 0 .. 7
  (*table)(7).count = 3;
  EXPECT_EQ(view(3).value, 0.0);
  EXPECT_EQ(view(3).count, 0);
  EXPECT_EQ(view(7).value, 2.5);
  EXPECT_EQ(view(8).count, 0);
  (*table)(20).count = 9;  // makes 8 .. 20 without touching 7
  EXPECT_EQ(view(7).value, 2.5);
  EXPECT_EQ(view(7).count, 3);
  EXPECT_EQ(view(19).value, 0.0);
  EXPECT_EQ((*table)(2).count, 0);  // a non-const look-up of a made entry leaves it as it was
  EXPECT_EQ(view(20).count, 9);
}

TEST(GrowingTable1, IndexesOutsideTheTableAreRefused) {
  auto table = std::make_unique<GrowingTable1<Entry, 5>>();
  EXPECT_THROW((*table)(6), std::out_of_range);
  EXPECT_THROW((*table)(-1), std::out_of_range);
  EXPECT_NO_THROW((*table)(0));
  EXPECT_NO_THROW((*table)(5));
}

}  // namespace
}  // namespace quarn
