/*
 * Exercises ProcessRunner through RecordingProcess, whose log records the order of init, update,
 * outcome hooks and destruction. A pass steps processes newest first, initializes a fresh process
 * and updates it in the same pass, and removes the ones that finished. A succeeded process with a
 * child is replaced by that child, and a failed one aborts its chain. UpdateAll returns successes
 * in the high 16 bits and failures, aborts included, in the low 16. Several tests drop their own
 * reference, so the runner's release shows up as a destroyed entry.
 */
#include "processes/process_runner.h"

#include <gtest/gtest.h>

#include <memory>

#include "processes/exec_process.h"
#include "tests/processes/recording_process.h"

using Log = RecordingProcess::Log;

namespace {

void Succeed(Process& process) { process.MarkSucceeded(); }
void Fail(Process& process) { process.MarkFailed(); }

// For example, Result(2, 1) is 0x20001.
constexpr std::uint32_t Result(std::uint32_t succeeded, std::uint32_t failed) { return (succeeded << 16) | failed; }

class ProcessRunnerTest : public ::testing::Test {
 protected:
  std::shared_ptr<RecordingProcess> Make(const std::string& name) {
    return std::make_shared<RecordingProcess>(name, log);
  }

  Log log;
  ProcessRunner runner;
};

TEST_F(ProcessRunnerTest, NewestIsSteppedFirstAndStartedInItsFirstPass) {
  runner.Attach(Make("old"));
  runner.Attach(Make("new"));
  EXPECT_EQ(runner.UpdateAll(0.1f), 0u);
  // Attached last, new is visited first, and each process is initialized and updated within one
  // pass.
  EXPECT_EQ(log, (Log{"new.init", "new.update", "old.init", "old.update"}));
  log.clear();
  runner.UpdateAll(0.1f);
  EXPECT_EQ(log, (Log{"new.update", "old.update"}));
}

TEST_F(ProcessRunnerTest, AttachReturnsAWeakReferenceAndIgnoresEmptyPointers) {
  auto process = Make("p");
  EXPECT_EQ(runner.Attach(process).lock(), process);
  // An empty pointer is neither stored nor counted, and the weak reference returned for it is
  // already expired.
  EXPECT_TRUE(runner.Attach(nullptr).expired());
  EXPECT_EQ(runner.GetCount(), 1u);
  runner.UpdateAll(0.1f);  // the ignored pointer is not stepped
}

TEST_F(ProcessRunnerTest, ResultCountsChainEndsAndFailures) {
  auto first = Make("first");
  auto second = Make("second");
  auto failing = Make("failing");
  auto withChild = Make("withChild");
  first->onUpdate = Succeed;
  second->onUpdate = Succeed;
  failing->onUpdate = Fail;
  withChild->onUpdate = Succeed;
  withChild->AppendChild(Make("child"));
  for (auto& process : {first, second, failing, withChild}) runner.Attach(process);
  // Two successes and one failure. withChild also succeeded but handed on its child, so it is not
  // counted, and that child is what remains.
  EXPECT_EQ(runner.UpdateAll(0.1f), Result(2, 1));
  EXPECT_EQ(runner.GetCount(), 1u);  // only the handed-on child is left
}

TEST_F(ProcessRunnerTest, ChildOfASucceededProcessStartsInTheNextPass) {
  auto parent = Make("parent");
  parent->onUpdate = Succeed;
  parent->AppendChild(Make("child"));
  runner.Attach(parent);
  // Dropping the test's reference lets the runner's release show as parent.destroyed within the
  // pass.
  parent.reset();
  runner.UpdateAll(0.1f);
  // The child is not initialized in the same pass in which its parent succeeds.
  EXPECT_EQ(log, (Log{"parent.init", "parent.update", "parent.succeeded", "parent.destroyed"}));
  log.clear();
  runner.UpdateAll(0.1f);
  EXPECT_EQ(log, (Log{"child.init", "child.update"}));
}

TEST_F(ProcessRunnerTest, FailureAbortsTheChildrenInOrder) {
  auto head = Make("head");
  head->onUpdate = Fail;
  head->AppendChild(Make("b"));
  head->AppendChild(Make("c"));
  runner.Attach(head);
  head.reset();
  EXPECT_EQ(runner.UpdateAll(0.1f), Result(0, 1));
  // The failed head is destroyed before its children are aborted, and each child is aborted and
  // then destroyed in chain order.
  EXPECT_EQ(log, (Log{"head.init", "head.update", "head.failed", "head.destroyed", "b.aborted", "b.destroyed",
                      "c.aborted", "c.destroyed"}));
}

TEST_F(ProcessRunnerTest, SuspendedProcessIsKeptNotSteppedNotCounted) {
  auto process = Make("p");
  runner.Attach(process);
  runner.UpdateAll(0.1f);
  process->Suspend();
  log.clear();
  // A suspended process gets no update and adds nothing to the result, yet stays attached; once
  // resumed it is updated without a second init.
  EXPECT_EQ(runner.UpdateAll(0.1f), 0u);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(runner.GetCount(), 1u);
  process->Resume();
  runner.UpdateAll(0.1f);
  EXPECT_EQ(log, (Log{"p.update"}));
}

TEST_F(ProcessRunnerTest, StateOneIsLeftAlone) {
  auto process = Make("p");
  // A process in state 1 is neither initialized nor stepped, and it stays attached.
  process->SetState(1);
  runner.Attach(process);
  EXPECT_EQ(runner.UpdateAll(0.1f), 0u);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(runner.GetCount(), 1u);
}

TEST_F(ProcessRunnerTest, AbortAllWithoutImmediateLeavesItToTheNextPass) {
  auto running = Make("running");
  auto suspended = Make("suspended");
  runner.Attach(running);
  runner.Attach(suspended);
  runner.UpdateAll(0.1f);
  suspended->Suspend();
  auto fresh = Make("fresh");  // attached since the last pass: not active, not aborted
  runner.Attach(fresh);
  log.clear();

  // Without immediate, only the active processes, running and suspended, are marked with state 6,
  // and their hooks wait for the next pass; fresh, still in state 0, is untouched.
  runner.AbortAll(false);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(running->GetState(), 6);
  EXPECT_EQ(suspended->GetState(), 6);
  EXPECT_EQ(fresh->GetState(), 0);
  EXPECT_EQ(runner.GetCount(), 3u);

  // Newest first: fresh starts, then the two marked processes get their abort hooks and count as
  // two failures, which leaves only fresh.
  EXPECT_EQ(runner.UpdateAll(0.1f), Result(0, 2));
  EXPECT_EQ(log, (Log{"fresh.init", "fresh.update", "suspended.aborted", "running.aborted"}));
  EXPECT_EQ(runner.GetCount(), 1u);
}

TEST_F(ProcessRunnerTest, AbortAllImmediateTellsAndRemovesAtOnce) {
  auto running = Make("running");
  runner.Attach(running);
  runner.UpdateAll(0.1f);
  auto fresh = Make("fresh");
  runner.Attach(fresh);
  log.clear();

  // An immediate abort calls the hook and removes the active process at once; the fresh process
  // remains and starts normally in the next pass.
  runner.AbortAll(true);
  EXPECT_EQ(log, (Log{"running.aborted"}));
  EXPECT_EQ(running->GetState(), 6);
  EXPECT_EQ(runner.GetCount(), 1u);
  log.clear();
  EXPECT_EQ(runner.UpdateAll(0.1f), 0u);
  EXPECT_EQ(log, (Log{"fresh.init", "fresh.update"}));
}

TEST_F(ProcessRunnerTest, ProcessAttachedDuringAPassRunsInTheNextOne) {
  auto spawner = Make("spawner");
  spawner->onUpdate = [&](Process& self) {
    // A process attached from within a step is not stepped in the current pass.
    runner.Attach(Make("spawned"));
    self.MarkSucceeded();
  };
  runner.Attach(spawner);
  spawner.reset();
  EXPECT_EQ(runner.UpdateAll(0.1f), Result(1, 0));
  EXPECT_EQ(log, (Log{"spawner.init", "spawner.update", "spawner.succeeded", "spawner.destroyed"}));
  log.clear();
  runner.UpdateAll(0.1f);
  EXPECT_EQ(log, (Log{"spawned.init", "spawned.update"}));
}

TEST_F(ProcessRunnerTest, AbortAllImmediateFromInsideAStepIsSafe) {
  auto later = Make("later");
  runner.Attach(later);
  runner.UpdateAll(0.1f);
  auto aborter = Make("aborter");
  // Aborting immediately from within a step ends both the stepping process and the one the pass
  // would visit next, and the pass reports neither of them.
  aborter->onUpdate = [&](Process&) { runner.AbortAll(true); };
  runner.Attach(aborter);
  log.clear();
  // The aborter ends itself and the process the walk would visit next.
  EXPECT_EQ(runner.UpdateAll(0.1f), 0u);
  EXPECT_EQ(log, (Log{"aborter.init", "aborter.update", "aborter.aborted", "later.aborted"}));
  EXPECT_EQ(runner.GetCount(), 0u);
  log.clear();
  runner.UpdateAll(0.1f);
  EXPECT_TRUE(log.empty());
}

TEST_F(ProcessRunnerTest, ClearFromInsideAStepReleasesTheRestUnstepped) {
  runner.Attach(Make("first"));
  runner.Attach(Make("second"));
  runner.Attach(std::make_shared<ExecProcess>([&] { return runner.Clear(), true; }));
  // The clearing process took itself out too: no hook, not counted.
  EXPECT_EQ(runner.UpdateAll(0.1f), 0u);
  EXPECT_EQ(runner.GetCount(), 0u);
  // Clear releases the other processes without calling any hook, and they are destroyed newest
  // first.
  EXPECT_EQ(log, (Log{"second.destroyed", "first.destroyed"}));
}

TEST_F(ProcessRunnerTest, ClearAndDestructionReleaseTheProcesses) {
  auto process = Make("p");
  std::weak_ptr<Process> watched = process;
  runner.Attach(std::move(process));
  runner.Clear();
  // Clear drops the runner's last reference, and so does a runner that goes out of scope.
  EXPECT_TRUE(watched.expired());
  {
    ProcessRunner local;
    auto other = Make("q");
    watched = other;
    local.Attach(std::move(other));
  }
  EXPECT_TRUE(watched.expired());
}

}  // namespace
