// The main of every test program. A deliberate failure in a test reports an
// error, which the program shows in a box that waits for a click; while
// OSTREL_UNDER_TEST is set the platform writes it to standard error instead
// (and devices report every GL error). Set here rather than by the runner, a
// test program behaves the same whether CTest, a script or a person starts it.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("OSTREL_UNDER_TEST", "1", 1);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
