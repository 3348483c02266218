// The application window on a real display (run under Xvfb).
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/app_window.h"
#include "platform/win32/win_user.h"

namespace {

// Records every message the window receives and passes it on to DefWindowProcW.
class RecordingContainer : public IWindowContainer {
 public:
  LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    messages.push_back(message);
    return DefWindowProcW(window, message, wParam, lParam);
  }
  std::vector<UINT> messages;
};

// Asks the X server, through xwininfo, for a window with this exact name. Its exit status is 0
// only when such a window is found.
bool DisplayShowsWindowTitled(const char* title) {
  const std::string command = std::string("xwininfo -name '") + title + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

TEST(AppWindowDisplayTest, WindowTitledAsAskedAppearsAndGoesAway) {
  RecordingContainer container;
  WindowParams params{EngineOptions()};
  params.SetInstance(GetModuleHandleW(nullptr)).SetTitle("Ostrel Universe").SetClassName("MyTestWindowsClass");
  {
    AppWindow window;
    ASSERT_TRUE(window.Create(&container, params));
    // Pumping returns true while the window lives, and it lets the window get mapped before the
    // display is queried.
    EXPECT_TRUE(window.PumpMessages());
    EXPECT_TRUE(DisplayShowsWindowTitled("Ostrel Universe"));
    RECT client{};
    ASSERT_TRUE(GetClientRect(window.GetHwnd(), &client));
    EXPECT_EQ(client.right, 800);
    EXPECT_EQ(client.bottom, 600);

    PostMessageW(window.GetHwnd(), WM_CLOSE, 0, 0);
    // The pump that retrieves WM_CLOSE still returns true, and the next one returns false.
    EXPECT_TRUE(window.PumpMessages());
    EXPECT_FALSE(window.PumpMessages());
  }
  // Leaving the scope destroys the AppWindow, after which the display no longer lists the title.
  EXPECT_FALSE(DisplayShowsWindowTitled("Ostrel Universe"));
}

}  // namespace
