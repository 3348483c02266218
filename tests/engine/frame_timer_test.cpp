/*
 * Tests FrameTimer against a fake clock that moves only when a test calls Wait, so every delta and
 * total is an exact number of seconds. The checks show that the total changes only on Advance,
 * that time spent paused is taken off it, and that Restart starts the count again.
 */
#include "engine/frame_timer.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

FrameTimer::Clock::time_point g_now{};

FrameTimer::Clock::time_point FakeNow() { return g_now; }

class FrameTimerTest : public ::testing::Test {
 protected:
  // Each test starts at the same fixed reading, 1000 s after the clock's epoch.
  void SetUp() override { g_now = FrameTimer::Clock::time_point{} + 1000s; }
  static void Wait(FrameTimer::Clock::duration span) { g_now += span; }
};

TEST_F(FrameTimerTest, AdvanceMeasuresTheSpanBetweenAdvances) {
  FrameTimer timer(&FakeNow);
  timer.Advance();
  // No fake time has passed since construction, so the first Advance measures zero.
  EXPECT_EQ(timer.GetDeltaSeconds(), 0.0f);
  EXPECT_EQ(timer.GetTotalSeconds(), 0.0f);
  Wait(16ms);
  timer.Advance();
  EXPECT_FLOAT_EQ(timer.GetDeltaSeconds(), 0.016f);
  EXPECT_FLOAT_EQ(timer.GetTotalSeconds(), 0.016f);
  timer.Advance();
  EXPECT_EQ(timer.GetDeltaSeconds(), 0.0f);
}

TEST_F(FrameTimerTest, TotalStandsStillBetweenAdvances) {
  FrameTimer timer(&FakeNow);
  Wait(2s);
  timer.Advance();
  Wait(5s);
  EXPECT_FLOAT_EQ(timer.GetTotalSeconds(), 2.0f);
  timer.Advance();
  EXPECT_FLOAT_EQ(timer.GetTotalSeconds(), 7.0f);
}

TEST_F(FrameTimerTest, PausedStretchNeverCounts) {
  FrameTimer timer(&FakeNow);
  Wait(1s);
  timer.Advance();
  timer.Pause();
  Wait(1s);
  timer.Advance();
  EXPECT_EQ(timer.GetDeltaSeconds(), 0.0f);
  EXPECT_FLOAT_EQ(timer.GetTotalSeconds(), 1.0f);
  timer.Pause();  // already stopped: the stop time stays
  Wait(1s);
  timer.Resume();
  Wait(250ms);
  // Resuming at 1003 s after the stop at 1001 s adds 2 s paused, so the total is 3.25 - 2 = 1.25
  // s.
  timer.Advance();
  EXPECT_FLOAT_EQ(timer.GetDeltaSeconds(), 0.25f);
  EXPECT_FLOAT_EQ(timer.GetTotalSeconds(), 1.25f);
}

TEST_F(FrameTimerTest, RestartMakesTheTotalNegativeUntilTheNextAdvance) {
  FrameTimer timer(&FakeNow);
  timer.Pause();
  Wait(3s);
  timer.Resume();  // paused total 3 s, kept by the restart below
  Wait(1s);
  timer.Advance();
  Wait(2s);
  timer.Restart();
  EXPECT_LT(timer.GetTotalSeconds(), 0.0f);
  // The last Advance was at 1004 s, the restart at 1006 s, and 3 s paused are kept: (1004 - 1006)
  // - 3 = -5 s.
  EXPECT_FLOAT_EQ(timer.GetTotalSeconds(), -5.0f);
  Wait(4s);
  timer.Advance();
  EXPECT_FLOAT_EQ(timer.GetDeltaSeconds(), 4.0f);
  // The delta counts from the restart (1010 - 1006 = 4 s), and the total is 1010 - 1006 - 3 = 1 s.
  EXPECT_FLOAT_EQ(timer.GetTotalSeconds(), 1.0f);
}

TEST_F(FrameTimerTest, PauseAtLastAdvanceLeavesOutWhatCameAfterThatAdvance) {
  FrameTimer timer(&FakeNow);
  Wait(1s);
  timer.Advance();
  Wait(2s);
  EXPECT_TRUE(timer.PauseAtLastAdvance());
  EXPECT_FLOAT_EQ(timer.GetTotalSeconds(), 1.0f);
  Wait(3s);
  timer.Resume();
  Wait(16ms);
  timer.Advance();
  EXPECT_FLOAT_EQ(timer.GetDeltaSeconds(), 0.016f);
  // The stop is dated back to the Advance at 1001 s, so 5 s are paused up to the resume at 1006 s;
  // the total is 6.016 - 5 = 1.016 s, while the delta runs from the resume.
  EXPECT_FLOAT_EQ(timer.GetTotalSeconds(), 1.016f);
}

// A level restarts the timer after the menu held it over its first frame: the
// level's total counts from its own restart, the menu's hold left behind.
TEST_F(FrameTimerTest, ARestartAfterAHoldCountsFromTheRestartAlone) {
  FrameTimer timer(&FakeNow);
  Wait(1s);
  timer.Advance();
  ASSERT_TRUE(timer.PauseAtLastAdvance());
  Wait(3s);
  timer.Resume();
  Wait(1s);
  timer.Advance();
  EXPECT_FLOAT_EQ(timer.GetTotalSeconds(), 2.0f);
  Wait(5s);
  timer.Restart();
  Wait(2s);
  timer.Advance();
  EXPECT_FLOAT_EQ(timer.GetDeltaSeconds(), 2.0f);
  // The Advance at 1012 s follows the restart at 1010 s: both delta and total are 2 s, with no
  // paused time taken off.
  EXPECT_FLOAT_EQ(timer.GetTotalSeconds(), 2.0f);
}

TEST_F(FrameTimerTest, PauseAtLastAdvanceLeavesAPausedTimerAsItWas) {
  FrameTimer timer(&FakeNow);
  Wait(1s);
  timer.Advance();
  Wait(1s);
  timer.Pause();
  Wait(1s);
  EXPECT_FALSE(timer.PauseAtLastAdvance());
  // A paused timer's total stays at its stop at 1002 s rather than moving back to the Advance at
  // 1001 s.
  EXPECT_FLOAT_EQ(timer.GetTotalSeconds(), 2.0f);
}

TEST_F(FrameTimerTest, ResumeWhileRunningRestarts) {
  FrameTimer timer(&FakeNow);
  Wait(5s);
  timer.Advance();
  timer.Resume();
  Wait(1s);
  timer.Advance();
  EXPECT_FLOAT_EQ(timer.GetDeltaSeconds(), 1.0f);
  EXPECT_FLOAT_EQ(timer.GetTotalSeconds(), 1.0f);
}

TEST_F(FrameTimerTest, ClockGoingBackwardsGivesZeroDelta) {
  FrameTimer timer(&FakeNow);
  Wait(-1s);
  timer.Advance();
  EXPECT_EQ(timer.GetDeltaSeconds(), 0.0f);
}

TEST(FrameTimerSteadyClockTest, RealClockMovesForward) {
  FrameTimer timer;
  timer.Advance();
  EXPECT_GE(timer.GetDeltaSeconds(), 0.0f);
  EXPECT_GE(timer.GetTotalSeconds(), 0.0f);
}

}  // namespace
