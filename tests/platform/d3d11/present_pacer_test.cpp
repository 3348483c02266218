#include "platform/d3d11/present_pacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using d3d11_layer::PresentPacer;
using Clock = PresentPacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// A clock the test moves by hand; a sleep moves it to the wake-up time.
class PacerTest : public ::testing::Test {
 protected:
  PresentPacer pacer{[this] { return now; },
                     [this](Clock::time_point until) {
                       sleeps.push_back(until);
                       now = until;
                     }};
  Clock::time_point start{};
  Clock::time_point now{};

  // The sleep of the last present, from `start`, in microseconds; -1 when it did not sleep.
  long long Slept(std::size_t before) const {
    if (sleeps.size() == before) return -1;
    return std::chrono::duration_cast<microseconds>(sleeps.back() - start).count();
  }
  std::vector<Clock::time_point> sleeps;
};

TEST_F(PacerTest, IntervalsWaitForThatManyRefreshPeriodsAfterThePreviousPresent) {
  struct Case {
    unsigned interval;
    int refreshRate;
    long long dueMicroseconds;
  };
  // 0 Hz is a display that does not say: 60 Hz is assumed.
  for (const Case& c : {Case{1, 60, 16666}, Case{2, 60, 33333}, Case{1, 0, 16666}, Case{1, 144, 6944},
                        Case{4, 50, 80000}}) {
    sleeps.clear();
    PresentPacer fresh{[this] { return now; },
                       [this](Clock::time_point until) {
                         sleeps.push_back(until);
                         now = until;
                       }};
    start = now = Clock::time_point{} + milliseconds(1000);
    fresh.Wait(c.interval, c.refreshRate);  // the first present has nothing to wait for
    EXPECT_TRUE(sleeps.empty());
    now += milliseconds(2);  // a frame drawn in 2 ms
    fresh.Wait(c.interval, c.refreshRate);
    ASSERT_EQ(sleeps.size(), 1u) << c.interval << " at " << c.refreshRate;
    EXPECT_NEAR(static_cast<double>(Slept(0)), static_cast<double>(c.dueMicroseconds), 1.0)
        << c.interval << " at " << c.refreshRate;
  }
}

TEST_F(PacerTest, IntervalZeroNeverWaits) {
  for (int frame = 0; frame < 5; ++frame) {
    pacer.Wait(0, 60);
    now += microseconds(100);
  }
  EXPECT_TRUE(sleeps.empty());
}

TEST_F(PacerTest, SteadyFramesKeepTheExactRateAndLateOnesStartAfresh) {
  start = now;
  pacer.Wait(1, 50);  // 20 ms periods
  for (int frame = 1; frame <= 3; ++frame) {
    now += milliseconds(5);
    const std::size_t before = sleeps.size();
    pacer.Wait(1, 50);
    EXPECT_EQ(Slept(before), 20000LL * frame) << "frame " << frame;
  }
  // A frame that took longer than a period presents at once, and the next
  // waits a full period from it rather than hurrying to catch up.
  now += milliseconds(30);  // 90 ms
  std::size_t before = sleeps.size();
  pacer.Wait(1, 50);
  EXPECT_EQ(Slept(before), -1);
  now += milliseconds(1);
  before = sleeps.size();
  pacer.Wait(1, 50);
  EXPECT_EQ(Slept(before), 110000);
}

}  // namespace
