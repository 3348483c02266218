/*
 * Checks a keyed batch: a new one keeps its id and count, reserves room for that many items, and
 * starts enabled, dirty and undrawn. Sort orders items by ascending key with every NaN key first.
 */
#include "nodes/keyed_batch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(KeyedBatchTest, StartsEnabledAndDirtyWithRoomForItsCount) {
  const KeyedBatch batch({3, 4}, 40);
  EXPECT_EQ(batch.count, 40u);
  EXPECT_EQ(batch.drawn, 0);
  EXPECT_TRUE(batch.enabled);
  EXPECT_TRUE(batch.dirty);
  EXPECT_EQ(batch.id.first, 3);
  EXPECT_EQ(batch.id.second, 4);
  EXPECT_TRUE(batch.items.empty());
  EXPECT_GE(batch.items.capacity(), 40u);
}

TEST(KeyedBatchTest, SortsAscendingByKeyWithNaNsFirst) {
  KeyedBatch batch({0, 0}, 64);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Enough items for the sort's partitioning to meet the NaNs.
  for (std::uint32_t i = 0; i < 64; ++i) {
    // Every seventh i from 0 to 63 gets a NaN, ten in all; 37 is odd, so (i·37) mod 64 gives each
    // other item a different key.
    const float key = (i % 7 == 0) ? nan : static_cast<float>((i * 37) % 64);
    batch.items.push_back({key, i});
  }
  batch.Sort();
  std::size_t i = 0;
  while (i < batch.items.size() && std::isnan(batch.items[i].key)) ++i;
  EXPECT_EQ(i, 10u);
  for (++i; i < batch.items.size(); ++i) EXPECT_LE(batch.items[i - 1].key, batch.items[i].key);
}

}  // namespace
