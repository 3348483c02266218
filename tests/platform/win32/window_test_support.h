/*
 * Fixture for the window tests. SetUp installs a fresh headless backend and keeps a raw pointer to
 * it as screen. It registers kClassName with RecordingProc and points the static recorder at
 * itself, so the static procedure can append to this test's received. TearDown swaps in another
 * backend, unregisters the class and clears recorder, so later messages are not recorded into a
 * finished fixture.
 */
#pragma once
// A headless screen and a window procedure that records what it receives.
#include <memory>
#include <vector>

#include "platform/win32/headless_window_backend.h"
#include "platform/win32/win_user.h"

struct RecordedMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class HeadlessWindowTest : public ::testing::Test {
 protected:
  static constexpr const wchar_t* kClassName = L"HeadlessTestClass";

  void SetUp() override {
    auto backend = std::make_unique<HeadlessWindowBackend>(1920, 1080);
    // The pointer is taken before the move, which leaves backend empty.
    screen = backend.get();
    SetWindowBackend(std::move(backend));
    recorder = this;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &HeadlessWindowTest::RecordingProc;
    windowClass.lpszClassName = kClassName;
    ASSERT_NE(RegisterClassExW(&windowClass), 0);
  }

  void TearDown() override {
    // A new backend replaces the test's own, so whatever one test changed on the screen does not
    // reach the next.
    SetWindowBackend(std::make_unique<HeadlessWindowBackend>(1920, 1080));
    UnregisterClassW(kClassName, nullptr);
    recorder = nullptr;
  }

  HWND MakeWindow(DWORD style = WS_OVERLAPPEDWINDOW, int x = 10, int y = 20, int width = 300, int height = 200) {
    return CreateWindowExW(0, kClassName, L"Test window", style, x, y, width, height, nullptr, nullptr, nullptr,
                           nullptr);
  }

  // Pumps and dispatches everything queued, as an application's loop does.
  int PumpAll(HWND window = nullptr) {
    // The count of messages handled is returned for callers that need it.
    int count = 0;
    MSG message{};
    while (PeekMessageW(&message, window, 0, 0, PM_REMOVE)) {
      // Translation comes before dispatch, as in an application loop.
      TranslateMessage(&message);
      DispatchMessageW(&message);
      ++count;
    }
    return count;
  }

  std::vector<UINT> Kinds() const {
    std::vector<UINT> kinds;
    for (const auto& seen : received) kinds.push_back(seen.message);
    return kinds;
  }

 public:
  // Public, so that other probes can install it as a window procedure.
  static LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages that arrive while no fixture is active are still handled but not recorded.
    if (recorder != nullptr) recorder->received.push_back({window, message, wParam, lParam});
    return DefWindowProcW(window, message, wParam, lParam);
  }

 protected:
  static inline HeadlessWindowTest* recorder = nullptr;
  HeadlessWindowBackend* screen = nullptr;
  std::vector<RecordedMessage> received;
};
