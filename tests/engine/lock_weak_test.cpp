/*
 * Checks that LockWeak yields the object while an owner lives, and an empty pointer once it has
 * expired or was never set.
 */
#include "engine/lock_weak.h"

#include <gtest/gtest.h>

TEST(LockWeakTest, LiveExpiredAndNeverAssigned) {
  auto value = std::make_shared<int>(5);
  std::weak_ptr<int> weak = value;
  auto locked = LockWeak(weak);
  ASSERT_TRUE(locked);
  EXPECT_EQ(*locked, 5);
  locked.reset();
  value.reset();
  EXPECT_FALSE(LockWeak(weak));
  EXPECT_FALSE(LockWeak(std::weak_ptr<int>()));
}
