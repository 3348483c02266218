// Keeps SDL's video (and with it the X display and the GL driver) open for the
// whole test process. Devices come and go test by test; without this the GL
// driver would be unloaded and loaded again each time the last one goes, and
// Mesa leaks a little at every unload. A display that never answers fails the
// program here, with its reason, before any test runs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/platform/win32/test_display.h"

namespace {

class KeepDisplayOpen : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    ASSERT_TRUE(AcquireTestDisplay());
  }
};

::testing::Environment* const g_display = ::testing::AddGlobalTestEnvironment(new KeepDisplayOpen);

}  // namespace
