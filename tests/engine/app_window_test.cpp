/*
 * Tests AppWindow against a headless window backend that reports a 1920 × 1080 screen and records
 * the native windows it is asked for. Message boxes are caught by a hook, which records them and
 * answers IDOK. Each test creates a window with a RecordingContainer and checks its geometry,
 * styles, message routing, teardown and error reporting through Win32 calls and the backend's
 * records. TearDown puts back a fresh backend and removes the hook, so failure flags and windows
 * do not leak into later tests. The death tests run in a fresh process, where process-wide state
 * such as raw-mouse registration starts over.
 */
#include "engine/app_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/win32/headless_window_backend.h"
#include "platform/win32/message_box.h"
#include "platform/win32/win_user.h"

namespace {

class RecordingContainer : public IWindowContainer {
 public:
  LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    messages.push_back(message);
    // Only the key of the most recent WM_KEYDOWN is kept.
    if (message == WM_KEYDOWN) lastKey = wParam;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  bool Saw(UINT message) const {
    for (const UINT seen : messages) {
      if (seen == message) return true;
    }
    return false;
  }

  std::vector<UINT> messages;
  WPARAM lastKey = 0;
};

class AppWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<HeadlessWindowBackend>(1920, 1080);
    // A non-owning pointer, kept so that tests can inspect the backend or make it fail after it
    // has been installed.
    screen = backend.get();
    SetWindowBackend(std::move(backend));
    // Recording the box and answering IDOK at once means no dialog waits for a user.
    SetMessageBoxHook([this](const MessageBoxRecord& box) {
      boxes.push_back(box);
      return IDOK;
    });
  }
  void TearDown() override {
    SetMessageBoxHook(nullptr);
    // A fresh backend replaces this test's, dropping its windows and any failure flags that were
    // set.
    SetWindowBackend(std::make_unique<HeadlessWindowBackend>(1920, 1080));
  }

  static WindowParams Params(const EngineOptions& options = EngineOptions()) {
    WindowParams params(options);
    params.SetInstance(GetModuleHandleW(nullptr)).SetTitle("Ostrel Universe").SetClassName("MyTestWindowsClass");
    return params;
  }

  HeadlessWindowBackend* screen = nullptr;
  RecordingContainer container;
  std::vector<MessageBoxRecord> boxes;
};

TEST_F(AppWindowTest, WindowedClientIsCentredOnTheScreen) {
  AppWindow window;
  ASSERT_TRUE(window.Create(&container, Params()));
  const HWND handle = window.GetHwnd();
  RECT outer{};
  RECT client{};
  ASSERT_TRUE(GetWindowRect(handle, &outer));
  ASSERT_TRUE(GetClientRect(handle, &client));
  // The offsets come from the client size: (1920 − 800) / 2 = 560 and (1080 − 600) / 2 = 240. The
  // outer rectangle is still wider and taller than the client because of the frame.
  EXPECT_EQ(outer.left, 560);
  EXPECT_EQ(outer.top, 240);
  EXPECT_GT(outer.right - outer.left, 800);
  EXPECT_GT(outer.bottom - outer.top, 600);
  EXPECT_EQ(client.right, 800);
  EXPECT_EQ(client.bottom, 600);
  EXPECT_EQ(window.GetWidth(), 800);
  EXPECT_EQ(window.GetHeight(), 600);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_STYLE)), 0x00CA0000u);

  const auto* native = screen->Find(handle);
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(native->desc.title, "Ostrel Universe");
  EXPECT_TRUE(native->visible);
  // The window was raised exactly once.
  EXPECT_EQ(native->raised, 1);
  EXPECT_EQ(GetFocus(), handle);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(AppWindowTest, WindowWiderThanTheScreenStartsLeftOfIt) {
  EngineOptions options;
  options.Width = 2000;
  AppWindow window;
  ASSERT_TRUE(window.Create(&container, Params(options)));
  RECT outer{};
  ASSERT_TRUE(GetWindowRect(window.GetHwnd(), &outer));
  // Centring the 2000-wide client on a 1920-wide screen gives (1920 − 2000) / 2 = −40.
  EXPECT_EQ(outer.left, -40);
}

TEST_F(AppWindowTest, FullScreenCoversTheScreenWhateverTheSettingsHeld) {
  EngineOptions options;
  options.FullScreen = true;
  options.Width = 1024;
  options.Height = 768;
  AppWindow window;
  ASSERT_TRUE(window.Create(&container, Params(options)));
  // The size comes from the screen and not from the 1024 × 768 options.
  EXPECT_EQ(window.GetWidth(), 1920);
  EXPECT_EQ(window.GetHeight(), 1080);
  EXPECT_FALSE(window.GetParams().windowed);
  const HWND handle = window.GetHwnd();
  RECT outer{};
  ASSERT_TRUE(GetWindowRect(handle, &outer));
  EXPECT_EQ(outer.left, 0);
  EXPECT_EQ(outer.top, 0);
  EXPECT_EQ(outer.right, 1920);
  EXPECT_EQ(outer.bottom, 1080);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_STYLE)), 0x00CF0000u);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_EXSTYLE)), 0x00040000u);
  // The display mode was switched, so the window is a native full-screen one.
  ASSERT_NE(screen->Find(handle), nullptr);
  EXPECT_TRUE(screen->Find(handle)->desc.fullScreen);
  EXPECT_EQ(screen->Find(handle)->desc.clientWidth, 1920);
}

TEST_F(AppWindowTest, MessagesGoToTheContainerButCloseDestroysTheWindowAtOnce) {
  AppWindow window;
  ASSERT_TRUE(window.Create(&container, Params()));
  const HWND handle = window.GetHwnd();
  EXPECT_TRUE(container.Saw(WM_NCCREATE));
  // The container pointer is stored in the window's user data, where later messages find it.
  EXPECT_EQ(GetWindowLongPtrW(handle, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&container));

  PostMessageW(handle, WM_KEYDOWN, 'W', 1);
  EXPECT_TRUE(window.PumpMessages());
  EXPECT_EQ(container.lastKey, static_cast<WPARAM>('W'));

  container.messages.clear();
  PostMessageW(handle, WM_CLOSE, 0, 0);
  EXPECT_TRUE(window.PumpMessages());  // it retrieved the close
  // WM_CLOSE is not forwarded to the container, but the destruction it causes is.
  EXPECT_FALSE(container.Saw(WM_CLOSE));
  EXPECT_TRUE(container.Saw(WM_DESTROY));
  EXPECT_FALSE(IsWindow(handle));
  // The stale handle is still returned until the next pump notices that the window is gone.
  EXPECT_EQ(window.GetHwnd(), handle);

  EXPECT_FALSE(window.PumpMessages());  // nothing retrieved and the window is gone
  // The pump that finds the window gone clears the handle and unregisters the class, so
  // unregistering it again fails.
  EXPECT_EQ(window.GetHwnd(), nullptr);
  EXPECT_FALSE(UnregisterClassW(L"MyTestWindowsClass", GetModuleHandleW(nullptr)));
  EXPECT_EQ(GetLastError(), ERROR_CLASS_DOES_NOT_EXIST);
}

TEST_F(AppWindowTest, PumpKeepsGoingWhileTheWindowLives) {
  AppWindow window;
  ASSERT_TRUE(window.Create(&container, Params()));
  EXPECT_TRUE(window.PumpMessages());
  EXPECT_TRUE(window.PumpMessages());
  EXPECT_TRUE(IsWindow(window.GetHwnd()));
}

TEST_F(AppWindowTest, DestructionDestroysTheWindowAndUnregistersTheClass) {
  HWND handle = nullptr;
  {
    AppWindow window;
    ASSERT_TRUE(window.Create(&container, Params()));
    handle = window.GetHwnd();
  }
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_TRUE(container.Saw(WM_DESTROY));
  EXPECT_FALSE(UnregisterClassW(L"MyTestWindowsClass", GetModuleHandleW(nullptr)));
}

TEST_F(AppWindowTest, FailedCreationShowsTheErrorAndKeepsTheClass) {
  screen->SetFailWindowCreation(true);
  {
    AppWindow window;
    EXPECT_FALSE(window.Create(&container, Params()));
    EXPECT_EQ(window.GetHwnd(), nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    // The box's text names the window's title, its size, the options file the size comes from, and
    // the system's message for the error.
    EXPECT_EQ(boxes[0].caption, L"Error");
    EXPECT_EQ(boxes[0].text,
              L"Error: CreateWindowEx Failed for window: Ostrel Universe (800 x 600); the size is Width and Height "
              L"in \"EngineOptions.xml\"\nThe request is not supported.");
  }
  // A failed creation leaves the class registered.
  EXPECT_TRUE(UnregisterClassW(L"MyTestWindowsClass", GetModuleHandleW(nullptr)));
}

// The death tests run in a fresh copy of the program, so the process-wide
// raw-mouse flag starts clear there.
class AppWindowDeathTest : public AppWindowTest {
 protected:
  void SetUp() override {
    // Set before the base SetUp runs. The "threadsafe" style re-runs the program for each death
    // test, which is what gives the fresh process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    AppWindowTest::SetUp();
  }
};

TEST_F(AppWindowDeathTest, NullContainerAtNcCreateEndsTheProcessWithTheError) {
  EXPECT_EXIT(
      {
        AppWindow window;
        window.Create(nullptr, Params());
      },
      testing::ExitedWithCode(255), "Error: Error: pointer to window container is null during WM_NCCREATE\\.");
}

TEST_F(AppWindowDeathTest, RawMouseIsRegisteredOncePerProcess) {
  EXPECT_EXIT(
      {
        {
          AppWindow first;
          first.Create(&container, Params());
        }
        AppWindow second;
        second.Create(&container, Params());
        std::exit(screen->RawMouseRegistrations() == 1 && IsWindow(second.GetHwnd()) ? 7 : 1);
      },
      testing::ExitedWithCode(7), "");
}

TEST_F(AppWindowDeathTest, RawMouseFailureEndsTheProcessWithTheError) {
  screen->SetFailRawMouse(true);
  EXPECT_EXIT(
      {
        AppWindow window;
        window.Create(&container, Params());
      },
      testing::ExitedWithCode(255), "Error: Failed to register raw input device\\.\nThe request is not supported\\.");
}

}  // namespace
