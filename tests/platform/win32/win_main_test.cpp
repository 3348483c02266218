/*
 * Runs the probe application as a child process and checks that the value its wWinMain returns
 * becomes the process exit code.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

int RunProbe(const std::string& arguments) {
  // The arguments are left unquoted, so the shell splits "two words" into two arguments; the probe
  // returns 43 only if the entry point joins them back into one command line with a single space.
  const std::string command = std::string("'") + WIN_MAIN_PROBE + "' " + arguments;
  const int status = std::system(command.c_str());
  // A probe killed by a signal has no exit status and gives -1, which matches no expectation.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(WinMainTest, ResultOfWinMainIsTheExitCode) {
  EXPECT_EQ(RunProbe(""), 0);
  EXPECT_EQ(RunProbe("exit-code"), 42);
  EXPECT_EQ(RunProbe("two words"), 43);
}

}  // namespace
