// Keeps SDL's video (and with it the X display and the GL driver) open for the
// whole test process. Devices come and go test by test; without this the GL
// driver would be unloaded and loaded again each time the last one goes, and
// Mesa leaks a little at every unload.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class KeepDisplayOpen : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    for (int attempt = 0; attempt < 40 && !m_open; ++attempt) {
      m_open = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
      if (!m_open) SDL_Delay(attempt < 9 ? 10 * (attempt + 1) : 100);
    }
  }

 private:
  bool m_open = false;
};

::testing::Environment* const g_display = ::testing::AddGlobalTestEnvironment(new KeepDisplayOpen);

}  // namespace
