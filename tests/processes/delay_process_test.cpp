/*
 * Drives DelayProcess directly through VInitialize and VUpdate, and once through ProcessRunner.
 * Each test checks the delta, elapsed time and progress passed to the callback and the state the
 * process ends in. Progress is elapsed time over the duration, capped at 1. State 2 means still
 * running, 4 succeeded and 5 failed. Reaching the full duration gives success even when the
 * callback returns false.
 */
#include "processes/delay_process.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "processes/process_runner.h"
#include "tests/processes/recording_process.h"

namespace {

// One recorded callback invocation: the step's delta, the total elapsed seconds and the progress
// fraction.
struct Step {
  float delta;
  float elapsed;
  float progress;
};

}  // namespace

TEST(DelayProcessTest, ProgressOfOneAndAHalfSecondsInHalfSecondSteps) {
  std::vector<Step> steps;
  DelayProcess delay(1.5f, [&](float delta, float elapsed, float progress) {
    steps.push_back({delta, elapsed, progress});
    return true;
  });
  delay.VInitialize();
  // With 1.5 s in 0.5 s steps, elapsed times of 0.5, 1.0 and 1.5 give progress 1/3, 2/3 and 1, and
  // the third step ends the delay.
  const float expected[] = {1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(delay.GetState(), 2);
    delay.VUpdate(0.5f);
    EXPECT_FLOAT_EQ(steps.back().delta, 0.5f);
    EXPECT_FLOAT_EQ(steps.back().elapsed, 0.5f * (step + 1));
    EXPECT_FLOAT_EQ(steps.back().progress, expected[step]);
  }
  EXPECT_EQ(delay.GetState(), 4);
}

TEST(DelayProcessTest, ProgressIsClampedWhenTheStepOvershoots) {
  float progress = -1.0f;
  DelayProcess delay(1.0f, [&](float, float, float value) { return progress = value, true; });
  delay.VInitialize();
  // One 3 s step on a 1 s delay would be progress 3, yet the callback sees exactly 1.
  delay.VUpdate(3.0f);
  EXPECT_EQ(progress, 1.0f);
  EXPECT_EQ(delay.GetState(), 4);
}

TEST(DelayProcessTest, DurationOfZeroOrLessIsDoneAtOnce) {
  // Elapsed time over a zero duration would not be a number, and over a negative one it would be
  // negative; every pairing, even with a zero delta, must report 1 and finish at once.
  for (const float duration : {0.0f, -2.0f}) {
    for (const float delta : {0.0f, 0.016f}) {
      SCOPED_TRACE(testing::Message() << duration << " " << delta);
      float progress = -1.0f;
      DelayProcess delay(duration, [&](float, float, float value) { return progress = value, true; });
      delay.VInitialize();
      delay.VUpdate(delta);
      EXPECT_FALSE(std::isnan(progress));
      EXPECT_EQ(progress, 1.0f);
      EXPECT_EQ(delay.GetState(), 4);
    }
  }
}

TEST(DelayProcessTest, CallbackFalseFailsUnlessTheTimeRunsOutInThatStep) {
  struct Case {
    float delta;
    int state;
  };
  // At 0.5 s of 1 s, the callback's false fails the process; at 2 s the time runs out in that same
  // step, so it succeeds anyway.
  for (const Case test : {Case{0.5f, 5}, Case{2.0f, 4}}) {
    SCOPED_TRACE(test.delta);
    DelayProcess delay(1.0f, [](float, float, float) { return false; });
    delay.VInitialize();
    delay.VUpdate(test.delta);
    EXPECT_EQ(delay.GetState(), test.state);
  }
}

TEST(DelayProcessTest, FailedDelayNeverRunsItsChildAndAbortsIt) {
  RecordingProcess::Log log;
  ProcessRunner runner;
  auto delay = std::make_shared<DelayProcess>(1.0f, [](float, float, float) { return false; });
  delay->AppendChild(std::make_shared<RecordingProcess>("child", log));
  std::weak_ptr<Process> watched = delay;
  runner.Attach(std::move(delay));
  // The failed delay counts as one failure in the low half of the result. Its child is aborted and
  // destroyed without ever starting, and the runner drops the delay, as the expired weak pointer
  // shows.
  EXPECT_EQ(runner.UpdateAll(0.25f), 1u);
  EXPECT_TRUE(watched.expired());
  EXPECT_EQ(log, (RecordingProcess::Log{"child.aborted", "child.destroyed"}));
  EXPECT_EQ(runner.UpdateAll(0.25f), 0u);
}
