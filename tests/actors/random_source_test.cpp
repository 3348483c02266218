/*
 * Tests RandomSource: fresh sources start at seed 1 and agree, reseeding replays or changes the
 * sequence, NextFloat stays in [0, 1), NextIndex stays below its bound, and a device reseed
 * records a seed that replays it.
 */
#include "actors/random_source.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<float> Draw(RandomSource& source, int count) {
  std::vector<float> values;
  for (int i = 0; i < count; ++i) values.push_back(source.NextFloat());
  return values;
}

TEST(RandomSourceTest, FreshSourcesRepeatTheSeedOneSequence) {
  RandomSource a, b;
  EXPECT_EQ(a.GetSeed(), 1u);
  const auto first = Draw(a, 100);
  EXPECT_EQ(first, Draw(b, 100));
  a.SetSeed(1);
  EXPECT_EQ(Draw(a, 100), first);
  a.SetSeed(2);
  EXPECT_NE(Draw(a, 100), first);
  EXPECT_EQ(a.GetSeed(), 2u);
}

TEST(RandomSourceTest, NextFloatStaysInTheHalfOpenUnitRange) {
  RandomSource source;
  float lowest = 1.0f, highest = 0.0f;
  for (int i = 0; i < 200000; ++i) {
    const float value = source.NextFloat();
    ASSERT_GE(value, 0.0f);
    ASSERT_LT(value, 1.0f);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  // Over 200000 draws both ends of the range should be reached; values that never came near 0 or 1
  // would show a squeezed range.
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
}

TEST(RandomSourceTest, NextIndexCoversTheRangeAndZeroDrawsNothing) {
  RandomSource a, b;
  EXPECT_EQ(a.NextIndex(0), 0u);
  EXPECT_EQ(a.NextFloat(), b.NextFloat());  // the zero case left the sequence alone

  std::vector<int> seen(5, 0);
  for (int i = 0; i < 1000; ++i) {
    const unsigned index = a.NextIndex(5);
    ASSERT_LT(index, 5u);
    ++seen[index];
  }
  // Each of the five indices expects about 200 of the 1000 draws, so 100 is a loose floor that
  // still catches a rarely chosen index.
  for (int count : seen) EXPECT_GT(count, 100);
  EXPECT_EQ(a.NextIndex(1), 0u);
}

TEST(RandomSourceTest, ReseedFromDeviceRemembersTheSeedUsed) {
  RandomSource source, replay;
  source.ReseedFromDevice();
  replay.SetSeed(source.GetSeed());
  EXPECT_EQ(Draw(source, 10), Draw(replay, 10));
}

}  // namespace
