/*
 * Tests Process on its own. It checks how each numeric state answers IsActive, IsFinished,
 * IsSuspended and IsStateOne, which calls move a process between states, and how children form a
 * chain. In the table, states 2 and 3 are active, 3 is also suspended, and 4 to 6 are finished.
 */
#include "processes/process.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/processes/recording_process.h"

using Log = RecordingProcess::Log;

TEST(ProcessTest, StatesAndTheirQueries) {
  struct Case {
    int state;
    bool active;
    bool finished;
    bool suspended;
    bool stateOne;
  };
  // Only state 3 is both active and suspended; states 0 and 1 are neither active nor finished.
  const Case cases[] = {
      {0, false, false, false, false}, {1, false, false, false, true}, {2, true, false, false, false},
      {3, true, false, true, false},   {4, false, true, false, false}, {5, false, true, false, false},
      {6, false, true, false, false},
  };
  Log log;
  RecordingProcess process("p", log);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.state);
    process.SetState(test.state);
    EXPECT_EQ(process.GetState(), test.state);
    EXPECT_EQ(process.IsActive(), test.active);
    EXPECT_EQ(process.IsFinished(), test.finished);
    EXPECT_EQ(process.IsSuspended(), test.suspended);
    EXPECT_EQ(process.IsStateOne(), test.stateOne);
  }
}

TEST(ProcessTest, LifecycleTransitions) {
  Log log;
  RecordingProcess process("p", log);
  EXPECT_EQ(process.GetState(), 0);
  process.Suspend();  // only a running process can be suspended
  EXPECT_EQ(process.GetState(), 0);
  process.VInitialize();
  EXPECT_EQ(process.GetState(), 2);
  process.Resume();  // not suspended: unchanged
  EXPECT_EQ(process.GetState(), 2);
  process.Suspend();
  EXPECT_EQ(process.GetState(), 3);
  process.Resume();
  EXPECT_EQ(process.GetState(), 2);
  // MarkFailed and MarkSucceeded set the state directly, so the later call wins: 5 and then 4.
  process.MarkFailed();
  EXPECT_EQ(process.GetState(), 5);
  process.MarkSucceeded();
  EXPECT_EQ(process.GetState(), 4);
}

TEST(ProcessTest, AppendChildBuildsAChainInOrder) {
  Log log;
  auto head = std::make_shared<RecordingProcess>("a", log);
  auto second = std::make_shared<RecordingProcess>("b", log);
  auto third = std::make_shared<RecordingProcess>("c", log);
  head->AppendChild(second);
  // AppendChild adds to the end of the chain, so third becomes second's child rather than head's.
  head->AppendChild(third);
  EXPECT_EQ(head->GetChild(), second);
  EXPECT_EQ(second->GetChild(), third);
  // DetachChild hands back the direct child and empties the slot, so a second call finds nothing.
  EXPECT_EQ(head->DetachChild(), second);
  EXPECT_EQ(head->GetChild(), nullptr);
  EXPECT_EQ(head->DetachChild(), nullptr);
}

TEST(ProcessTest, DestroyingAProcessAbortsItsChainInOrder) {
  Log log;
  {
    auto head = std::make_shared<RecordingProcess>("a", log);
    head->AppendChild(std::make_shared<RecordingProcess>("b", log));
    head->AppendChild(std::make_shared<RecordingProcess>("c", log));
  }
  // Destroying the head calls no outcome hook for the head itself, but it aborts each child in
  // chain order, and each child is destroyed after its abort hook.
  EXPECT_EQ(log, (Log{"a.destroyed", "b.aborted", "b.destroyed", "c.aborted", "c.destroyed"}));
}
