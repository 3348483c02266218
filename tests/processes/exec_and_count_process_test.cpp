/*
 * Checks ExecProcess and CountProcess. ExecProcess calls its function once per step and takes
 * success or failure (states 4 and 5) from the bool it returns. CountProcess reports a count that
 * rises each pass and succeeds when the count reaches its target. Runner results hold successes in
 * the high 16 bits and failures in the low 16.
 */
#include <gtest/gtest.h>

#include <vector>

#include "processes/count_process.h"
#include "processes/exec_process.h"
#include "processes/process_runner.h"

TEST(ExecProcessTest, ResultOfTheFunctionDecidesTheState) {
  for (const bool result : {true, false}) {
    int calls = 0;
    ExecProcess process([&] {
      ++calls;
      return result;
    });
    process.VInitialize();
    process.VUpdate(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(process.GetState(), result ? 4 : 5);
  }
}

TEST(ExecProcessTest, MissingFunctionFailsInsteadOfThrowing) {
  // A null function fails the process instead of being called.
  ExecProcess process(nullptr);
  process.VInitialize();
  process.VUpdate(0.1f);
  EXPECT_EQ(process.GetState(), 5);
}

// Each pass runs one link. A head that succeeds is replaced by its child, which starts in the
// following pass, so three links need three passes and only the last one, which has no child,
// counts as a success.
TEST(ExecProcessTest, ChainOfThreeEndsInThreePasses) {
  std::vector<int> ran;
  auto head = std::make_shared<ExecProcess>([&] { return ran.push_back(1), true; });
  head->AppendChild(std::make_shared<ExecProcess>([&] { return ran.push_back(2), true; }));
  head->AppendChild(std::make_shared<ExecProcess>([&] { return ran.push_back(3), true; }));
  ProcessRunner runner;
  runner.Attach(head);

  EXPECT_EQ(runner.UpdateAll(0.1f), 0u);  // the head hands on its child: not counted
  EXPECT_EQ(ran, (std::vector<int>{1}));
  EXPECT_EQ(runner.UpdateAll(0.1f), 0u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(runner.UpdateAll(0.1f), 1u << 16);  // the chain's end succeeded
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(runner.GetCount(), 0u);
}

TEST(CountProcessTest, CountsUpToTheTargetAndSucceeds) {
  std::vector<int> counts;
  ProcessRunner runner;
  runner.Attach(std::make_shared<CountProcess>(3, [&](int count) { counts.push_back(count); }));
  // The delta is zero, so the count rises by one per pass regardless of time and reaches 3 in the
  // third pass.
  EXPECT_EQ(runner.UpdateAll(0.0f), 0u);
  EXPECT_EQ(runner.UpdateAll(0.0f), 0u);
  EXPECT_EQ(runner.UpdateAll(0.0f), 1u << 16);
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
}
