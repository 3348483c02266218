/*
 * Checks that nested COM initialisation is counted once per successful call, and that extra
 * `CoUninitialize` calls stop at zero.
 */
#include "platform/com/com_init.h"

#include <gtest/gtest.h>

TEST(ComInitTest, FirstCallInitialisesLaterCallsReportAlreadyDone) {
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
  // A request for a different threading model fails with `RPC_E_CHANGED_MODE` and is not counted,
  // so the count stays at 2.
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), RPC_E_CHANGED_MODE);
  EXPECT_EQ(CoInitializeCount(), 2);
  CoUninitialize();
  CoUninitialize();
  EXPECT_EQ(CoInitializeCount(), 0);
  // One release more than was taken leaves the count at 0.
  CoUninitialize();
  EXPECT_EQ(CoInitializeCount(), 0);
}
