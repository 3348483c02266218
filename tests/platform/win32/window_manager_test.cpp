/*
 * Tests the Win32 window layer against a headless backend. Each test gets a fresh 1920x1080 screen
 * and a class whose procedure records messages. The tests make windows with CreateWindowExW and
 * drive them with posted messages and pumping. They then check two things: what the recording
 * procedure received, and the state of the native window that screen->Find returns. They cover
 * creation and destruction messages, the class table, window longs, queue filtering, closing by
 * default handling, frame geometry, display modes, focus, capture, cursor position, raw mouse
 * registration and system cursors.
 */
#include "platform/win32/window_manager.h"

#include <gtest/gtest.h>

#include "platform/win32/display_settings.h"
#include "platform/win32/raw_input.h"
#include "tests/platform/win32/window_test_support.h"

namespace {

using WindowManagerTest = HeadlessWindowTest;

// The window procedure is a plain function with no object, so what it saw and how it should answer
// are kept in static members; they outlive each test.
struct CreationProbe {
  static inline CREATESTRUCTW seen{};
  static inline int param = 0;
  static inline bool refuse = false;

  static LRESULT Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      // lParam points at the creation record only during this call, so the record is copied for
      // the checks made after CreateWindowExW returns.
      seen = *reinterpret_cast<const CREATESTRUCTW*>(lParam);
      // Later messages of this window must see the procedure it installs now.
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HeadlessWindowTest::RecordingProc));
      // 77 is only a marker, read back after creation to show that values set during WM_NCCREATE
      // are kept.
      SetWindowLongPtrW(window, GWLP_USERDATA, 77);
      // Returning FALSE from WM_NCCREATE makes CreateWindowExW fail.
      return refuse ? FALSE : TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }
};

TEST_F(WindowManagerTest, CreationSendsNcCreateWithTheCallersParameters) {
  WNDCLASSEXW probeClass{};
  probeClass.cbSize = sizeof(probeClass);
  probeClass.lpfnWndProc = &CreationProbe::Proc;
  probeClass.lpszClassName = L"ProbeClass";
  ASSERT_NE(RegisterClassExW(&probeClass), 0);
  // Set explicitly because the static flag keeps whatever a previous test left in it.
  CreationProbe::refuse = false;

  // Each position and size differs, so every field of the copied record can be matched to its
  // argument.
  const HWND window = CreateWindowExW(WS_EX_APPWINDOW, L"ProbeClass", L"Title", WS_OVERLAPPEDWINDOW, 5, 6, 700, 500,
                                      nullptr, nullptr, nullptr, &CreationProbe::param);
  ASSERT_NE(window, nullptr);
  // The creation parameter arrives as the same pointer the caller passed, not as a copy.
  EXPECT_EQ(CreationProbe::seen.lpCreateParams, &CreationProbe::param);
  EXPECT_EQ(CreationProbe::seen.x, 5);
  EXPECT_EQ(CreationProbe::seen.y, 6);
  EXPECT_EQ(CreationProbe::seen.cx, 700);
  EXPECT_EQ(CreationProbe::seen.cy, 500);
  EXPECT_EQ(CreationProbe::seen.dwExStyle, WS_EX_APPWINDOW);
  EXPECT_EQ(std::wstring(CreationProbe::seen.lpszName), L"Title");
  EXPECT_EQ(GetWindowLongPtrW(window, GWLP_USERDATA), 77);
  EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&HeadlessWindowTest::RecordingProc));
  // WM_CREATE already went to the procedure installed during WM_NCCREATE.
  ASSERT_FALSE(received.empty());
  EXPECT_EQ(received.front().message, WM_CREATE);

  DestroyWindow(window);
  EXPECT_TRUE(UnregisterClassW(L"ProbeClass", nullptr));
}

// After refusing, the probe has already installed RecordingProc, so the recorder sees everything
// the refused window is sent after WM_NCCREATE.
TEST_F(WindowManagerTest, RefusedNcCreateFailsCreationWithAnError) {
  WNDCLASSEXW probeClass{};
  probeClass.cbSize = sizeof(probeClass);
  probeClass.lpfnWndProc = &CreationProbe::Proc;
  probeClass.lpszClassName = L"ProbeClass";
  ASSERT_NE(RegisterClassExW(&probeClass), 0);
  CreationProbe::refuse = true;
  // Clearing the error first shows that the failed creation set an error itself.
  SetLastError(ERROR_SUCCESS);

  const HWND window = CreateWindowExW(0, L"ProbeClass", L"Title", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                      nullptr, nullptr);
  EXPECT_EQ(window, nullptr);
  EXPECT_NE(GetLastError(), ERROR_SUCCESS);
  // The refused window got its WM_NCDESTROY and left no trace.
  EXPECT_EQ(Kinds(), std::vector<UINT>{WM_NCDESTROY});
  EXPECT_FALSE(IsWindow(received.front().window));
  EXPECT_TRUE(UnregisterClassW(L"ProbeClass", nullptr));
  // Reset so that later tests registering the probe class start from an accepting probe.
  CreationProbe::refuse = false;
}

TEST_F(WindowManagerTest, ClassTableRefusesDuplicatesUnknownsAndClassesInUse) {
  WNDCLASSEXW duplicate{};
  duplicate.cbSize = sizeof(duplicate);
  duplicate.lpfnWndProc = &HeadlessWindowTest::RecordingProc;
  duplicate.lpszClassName = kClassName;
  // SetUp has already registered kClassName, so registering it again is a duplicate.
  EXPECT_EQ(RegisterClassExW(&duplicate), 0);
  EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);

  WNDCLASSEXW wrongSize = duplicate;
  wrongSize.cbSize = 4;
  // The name is changed as well, so the refusal can only come from cbSize not being
  // sizeof(WNDCLASSEXW).
  wrongSize.lpszClassName = L"Other";
  EXPECT_EQ(RegisterClassExW(&wrongSize), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);

  const HWND window = MakeWindow();
  ASSERT_NE(window, nullptr);
  // A class cannot be unregistered while a window of it exists; destroying the window lets it go,
  // and a second unregister finds nothing.
  EXPECT_FALSE(UnregisterClassW(kClassName, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_CLASS_HAS_WINDOWS);
  DestroyWindow(window);
  EXPECT_TRUE(UnregisterClassW(kClassName, nullptr));
  EXPECT_FALSE(UnregisterClassW(kClassName, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_CLASS_DOES_NOT_EXIST);
}

TEST_F(WindowManagerTest, DestroySendsDestroyThenNcDestroyAndKillsTheHandle) {
  const HWND window = MakeWindow();
  ASSERT_TRUE(IsWindow(window));
  PostMessageW(window, WM_USER, 1, 2);
  // The creation messages are dropped so that only the messages sent by DestroyWindow are checked.
  received.clear();

  EXPECT_TRUE(DestroyWindow(window));
  EXPECT_EQ(Kinds(), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(screen->Find(window), nullptr);
  // What was queued for it is gone; the handle refuses everything now.
  MSG message{};
  EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_FALSE(PostMessageW(window, WM_CLOSE, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_FALSE(DestroyWindow(window));
  // The read on a dead handle gives 0 and sets ERROR_INVALID_WINDOW_HANDLE, as the posts and
  // destroys on it do.
  EXPECT_EQ(GetWindowLongPtrW(window, GWLP_USERDATA), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(WindowManagerTest, WindowLongsKeepValuesAndRefuseUnknownIndices) {
  const HWND window = MakeWindow();
  // SetWindowLongPtrW returns the previous value: 0 for a fresh window, then the 1234 stored just
  // before.
  EXPECT_EQ(SetWindowLongPtrW(window, GWLP_USERDATA, 1234), 0);
  EXPECT_EQ(SetWindowLongPtrW(window, GWLP_USERDATA, 99), 1234);
  EXPECT_EQ(GetWindowLongPtrW(window, GWLP_USERDATA), 99);
  // GWL_STYLE holds the style MakeWindow passed, which defaults to WS_OVERLAPPEDWINDOW.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), WS_OVERLAPPEDWINDOW);
  EXPECT_EQ(SetWindowLongPtrW(window, 1000, 5), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
  DestroyWindow(window);
}

// The queue holds first/USER+1, second/USER+2 and first/KEYDOWN, in that order. Peeking at second
// without removing shows USER+2 and leaves it queued. The key-range filter then takes KEYDOWN out
// of turn. Unfiltered peeks then return USER+1 and USER+2 in posted order, and after that the
// queue is empty.
TEST_F(WindowManagerTest, QueueKeepsOrderAndHonoursFiltersAndNoRemove) {
  const HWND first = MakeWindow();
  const HWND second = MakeWindow();
  PostMessageW(first, WM_USER + 1, 0, 0);
  PostMessageW(second, WM_USER + 2, 0, 0);
  PostMessageW(first, WM_KEYDOWN, 'A', 1);

  MSG message{};
  ASSERT_TRUE(PeekMessageW(&message, second, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(message.message, WM_USER + 2);
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
  EXPECT_EQ(message.message, WM_KEYDOWN);
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_USER + 1);
  EXPECT_EQ(message.hwnd, first);
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_USER + 2);
  EXPECT_FALSE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  DestroyWindow(first);
  DestroyWindow(second);
}

TEST_F(WindowManagerTest, DefaultHandlingClosesOnCloseSystemCommandAndAltF4) {
  struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool closes;
  };
  // Each case is closing or not closing by DefWindowProcW. SC_CLOSE with extra low bits still
  // counts as SC_CLOSE. F4 closes only when lParam carries KEYDATA_ALTDOWN. Alt+Enter and
  // SC_MAXIMIZE leave the window open.
  const Case cases[] = {
      {WM_CLOSE, 0, 0, true},
      {WM_SYSCOMMAND, SC_CLOSE, 0, true},
      {WM_SYSCOMMAND, SC_CLOSE | 0x2, 0, true},
      {WM_SYSKEYDOWN, VK_F4, 1 | KEYDATA_ALTDOWN, true},
      {WM_SYSKEYDOWN, VK_F4, 1, false},
      {WM_SYSKEYDOWN, VK_RETURN, 1 | KEYDATA_ALTDOWN, false},
      {WM_SYSCOMMAND, SC_MAXIMIZE, 0, false},
  };
  for (const Case& c : cases) {
    // Each case gets its own window, so a window closed by one case cannot hide the result of the
    // next.
    const HWND window = MakeWindow();
    PostMessageW(window, c.message, c.wParam, c.lParam);
    // PumpAll translates and dispatches, so RecordingProc forwards each message to DefWindowProcW,
    // and that decides whether the window is destroyed.
    PumpAll();
    EXPECT_EQ(IsWindow(window) == FALSE, c.closes) << "message " << c.message << " wParam " << c.wParam;
    // Windows that stayed open are destroyed here, so cases don't pile up windows.
    if (IsWindow(window)) DestroyWindow(window);
  }
}

TEST_F(WindowManagerTest, ThreadMessagesAreQueuedButNotDispatched) {
  const HWND window = MakeWindow();
  received.clear();
  // A null window makes this a thread message: it is queued with a null hwnd.
  EXPECT_TRUE(PostMessageW(nullptr, WM_USER, 0, 0));
  MSG message{};
  ASSERT_TRUE(PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.hwnd, nullptr);
  // With no window there is no procedure to call, so dispatching returns 0 and nothing is
  // recorded.
  EXPECT_EQ(DispatchMessageW(&message), 0);
  EXPECT_TRUE(received.empty());
  DestroyWindow(window);
}

TEST_F(WindowManagerTest, AdjustWindowRectAddsTheFrameOfEachStyle) {
  struct Case {
    DWORD style;
    BOOL menu;
    RECT expected;
  };
  // From the expected rects for an 800x600 client: a caption without a sizing frame adds 3 on the
  // sides and bottom and 26 on top; WS_OVERLAPPEDWINDOW adds 8 and 31; a menu adds 20 more on top
  // only; a bare popup adds nothing; WS_BORDER adds 1 on every side.
  const Case cases[] = {
      {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, FALSE, {-3, -26, 803, 603}},
      {WS_OVERLAPPEDWINDOW, FALSE, {-8, -31, 808, 608}},
      {WS_OVERLAPPEDWINDOW, TRUE, {-8, -51, 808, 608}},
      {WS_POPUP, FALSE, {0, 0, 800, 600}},
      {WS_POPUP | WS_BORDER, FALSE, {-1, -1, 801, 601}},
  };
  for (const Case& c : cases) {
    RECT rect{0, 0, 800, 600};
    ASSERT_TRUE(AdjustWindowRect(&rect, c.style, c.menu));
    EXPECT_EQ(rect.left, c.expected.left) << std::hex << c.style;
    EXPECT_EQ(rect.top, c.expected.top) << std::hex << c.style;
    EXPECT_EQ(rect.right, c.expected.right) << std::hex << c.style;
    EXPECT_EQ(rect.bottom, c.expected.bottom) << std::hex << c.style;
  }
  EXPECT_FALSE(AdjustWindowRect(nullptr, WS_OVERLAPPEDWINDOW, FALSE));
}

TEST_F(WindowManagerTest, ClientAreaIsTheWindowLessItsFrame) {
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  // The same style as the first case above, so an 806x629 window is an 800x600 client plus 3+3
  // across and 26+3 down.
  const HWND window = MakeWindow(style, 560, 240, 806, 629);
  RECT client{};
  RECT outer{};
  ASSERT_TRUE(GetClientRect(window, &client));
  ASSERT_TRUE(GetWindowRect(window, &outer));
  EXPECT_EQ(client.right, 800);
  EXPECT_EQ(client.bottom, 600);
  EXPECT_EQ(outer.left, 560);
  EXPECT_EQ(outer.top, 240);
  EXPECT_EQ(outer.right, 560 + 806);
  EXPECT_EQ(outer.bottom, 240 + 629);
  const auto* native = screen->Find(window);
  ASSERT_NE(native, nullptr);
  // The native client origin is the window origin plus the frame: 560+3 = 563 and 240+26 = 266.
  EXPECT_EQ(native->desc.clientX, 563);
  EXPECT_EQ(native->desc.clientY, 266);
  // The wide title reaches the backend as the narrow string.
  EXPECT_EQ(native->desc.title, "Test window");
  EXPECT_FALSE(native->desc.fullScreen);
  DestroyWindow(window);
}

TEST_F(WindowManagerTest, ScreenSizeComesFromTheDisplayMode) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
  // An index the layer doesn't know gives 0.
  EXPECT_EQ(GetSystemMetrics(12345), 0);
}

DEVMODEW Mode(DWORD width, DWORD height, DWORD bits) {
  DEVMODEW mode{};
  mode.dmSize = sizeof(mode);
  mode.dmPelsWidth = width;
  mode.dmPelsHeight = height;
  mode.dmBitsPerPel = bits;
  // dmFields marks width, height and depth as given; dmSize is the full record size, so the record
  // passes the size check.
  mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT;
  return mode;
}

TEST_F(WindowManagerTest, DisplayModeChangesAreCheckedAgainstTheModesThereAre) {
  // This adds a second mode to the backend's list, which holds 1920x1080 from SetUp.
  screen->AddDisplayMode(1280, 720);
  struct Case {
    DEVMODEW mode;
    DWORD flags;
    LONG expected;
  };
  DEVMODEW shortRecord = Mode(1920, 1080, 32);
  shortRecord.dmSize = 40;
  // Only listed sizes at 32 bits are accepted. A record shorter than DEVMODEW is a bad parameter
  // rather than a bad mode. 0x80 is a flag value the call refuses.
  const Case cases[] = {
      {Mode(1920, 1080, 32), CDS_FULLSCREEN, DISP_CHANGE_SUCCESSFUL},
      {Mode(1280, 720, 32), CDS_TEST, DISP_CHANGE_SUCCESSFUL},
      {Mode(1024, 768, 32), CDS_FULLSCREEN, DISP_CHANGE_BADMODE},
      {Mode(1920, 1080, 16), CDS_FULLSCREEN, DISP_CHANGE_BADMODE},
      {Mode(0, 0, 32), CDS_FULLSCREEN, DISP_CHANGE_BADMODE},
      {shortRecord, CDS_FULLSCREEN, DISP_CHANGE_BADPARAM},
      {Mode(1920, 1080, 32), 0x80, DISP_CHANGE_BADFLAGS},
  };
  // Each case is copied because ChangeDisplaySettingsW takes a non-const pointer.
  for (Case c : cases) {
    EXPECT_EQ(ChangeDisplaySettingsW(&c.mode, c.flags), c.expected) << c.mode.dmPelsWidth << " " << c.flags;
  }
  // Still 1920 after the CDS_TEST case for 1280x720, so testing a mode does not apply it.
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);

  DEVMODEW smaller = Mode(1280, 720, 32);
  ASSERT_EQ(ChangeDisplaySettingsW(&smaller, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 720);
  // A null mode goes back to the starting 1920x1080.
  EXPECT_EQ(ChangeDisplaySettingsW(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
}

TEST_F(WindowManagerTest, WindowCoveringTheScreenAfterAModeChangeIsFullScreen) {
  DEVMODEW mode = Mode(1920, 1080, 32);
  ASSERT_EQ(ChangeDisplaySettingsW(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
  // This window matches the screen after a full-screen mode change, so it becomes full screen.
  const HWND full = MakeWindow(WS_OVERLAPPEDWINDOW, 0, 0, 1920, 1080);
  const HWND framed = MakeWindow(WS_OVERLAPPEDWINDOW, 0, 0, 800, 600);
  RECT client{};
  ASSERT_TRUE(GetClientRect(full, &client));
  // No frame is taken off: the client rect equals the whole 1920x1080, unlike the framed window in
  // the client-area test.
  EXPECT_EQ(client.right, 1920);
  EXPECT_EQ(client.bottom, 1080);
  EXPECT_TRUE(screen->Find(full)->desc.fullScreen);
  EXPECT_FALSE(screen->Find(framed)->desc.fullScreen);

  ChangeDisplaySettingsW(nullptr, 0);
  // Going back to the starting mode also clears the full-screen flag of a window that still
  // exists.
  EXPECT_FALSE(screen->Find(full)->desc.fullScreen);
  DestroyWindow(full);
  DestroyWindow(framed);
}

TEST_F(WindowManagerTest, ShowForegroundAndFocusReachTheNativeWindow) {
  const HWND window = MakeWindow();
  EXPECT_FALSE(screen->Find(window)->visible);
  // ShowWindow returns the previous visibility: FALSE while hidden, TRUE once shown.
  EXPECT_FALSE(ShowWindow(window, SW_SHOW));
  EXPECT_TRUE(ShowWindow(window, SW_SHOW));
  EXPECT_TRUE(screen->Find(window)->visible);
  EXPECT_TRUE(SetForegroundWindow(window));
  EXPECT_EQ(screen->Find(window)->raised, 1);
  // SetFocus returns the window that had focus before, and none had focus yet.
  EXPECT_EQ(SetFocus(window), nullptr);
  EXPECT_EQ(GetFocus(), window);
  EXPECT_EQ(screen->Find(window)->focused, 1);
  const HWND other = MakeWindow();
  EXPECT_EQ(SetFocus(other), window);
  // The focus messages are only seen after this clear and the pump, so they were queued rather
  // than sent at once. The pump delivers the first WM_SETFOCUS, then WM_KILLFOCUS to the old
  // window naming the new one, then WM_SETFOCUS to the new one naming the old one.
  received.clear();
  PumpAll();
  ASSERT_EQ(Kinds(), (std::vector<UINT>{WM_SETFOCUS, WM_KILLFOCUS, WM_SETFOCUS}));
  EXPECT_EQ(received[1].window, window);
  EXPECT_EQ(received[1].wParam, reinterpret_cast<WPARAM>(other));
  EXPECT_EQ(received[2].window, other);
  EXPECT_EQ(received[2].wParam, reinterpret_cast<WPARAM>(window));
  DestroyWindow(other);
  DestroyWindow(window);
  // Destroying the focused window leaves no window with focus.
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_FALSE(SetForegroundWindow(window));
}

TEST_F(WindowManagerTest, CaptureFollowsSetAndReleaseAndDiesWithTheWindow) {
  const HWND window = MakeWindow();
  // SetCapture returns the previous capture window, none here, and the backend mirrors the
  // capture.
  EXPECT_EQ(SetCapture(window), nullptr);
  EXPECT_EQ(GetCapture(), window);
  EXPECT_TRUE(screen->MouseCaptured());
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(screen->MouseCaptured());

  SetCapture(window);
  // Destroying the capturing window also releases the capture in the backend.
  DestroyWindow(window);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(screen->MouseCaptured());
}

TEST_F(WindowManagerTest, CursorPositionIsTheBackendsScreenPosition) {
  screen->SetCursorPosition(POINT{640, 480});
  POINT point{};
  ASSERT_TRUE(GetCursorPos(&point));
  EXPECT_EQ(point.x, 640);
  EXPECT_EQ(point.y, 480);
  // A null output pointer fails instead of being written.
  EXPECT_FALSE(GetCursorPos(nullptr));
}

TEST_F(WindowManagerTest, RawMouseRegistrationValidatesAndReportsFailure) {
  RAWINPUTDEVICE mouse{HID_USAGE_PAGE_GENERIC, HID_USAGE_GENERIC_MOUSE, 0, nullptr};
  // A cbSize other than sizeof(RAWINPUTDEVICE) is refused with ERROR_INVALID_PARAMETER.
  EXPECT_FALSE(RegisterRawInputDevices(&mouse, 1, 4));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_FALSE(RegisterRawInputDevices(nullptr, 1, sizeof(mouse)));
  RAWINPUTDEVICE keyboard{HID_USAGE_PAGE_GENERIC, HID_USAGE_GENERIC_KEYBOARD, 0, nullptr};
  // Only the generic mouse usage is accepted; the refused calls above register nothing.
  EXPECT_FALSE(RegisterRawInputDevices(&keyboard, 1, sizeof(keyboard)));
  EXPECT_EQ(screen->RawMouseRegistrations(), 0);

  // The backend is told to fail, so the error code seen next must come from the layer passing on
  // that failure.
  screen->SetFailRawMouse(true);
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(RegisterRawInputDevices(&mouse, 1, sizeof(mouse)));
  EXPECT_NE(GetLastError(), ERROR_SUCCESS);

  screen->SetFailRawMouse(false);
  EXPECT_TRUE(RegisterRawInputDevices(&mouse, 1, sizeof(mouse)));
  EXPECT_EQ(screen->RawMouseRegistrations(), 1);
}

TEST_F(WindowManagerTest, NativeFailureFailsCreation) {
  screen->SetFailWindowCreation(true);
  SetLastError(ERROR_SUCCESS);
  // No native window could be made, so creation fails with ERROR_NOT_SUPPORTED before any message
  // reaches the procedure.
  EXPECT_EQ(MakeWindow(), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  EXPECT_TRUE(received.empty());
}

TEST_F(WindowManagerTest, OnlySystemCursorsLoad) {
  EXPECT_NE(LoadCursor(nullptr, IDC_ARROW), nullptr);
  EXPECT_NE(LoadCursor(nullptr, IDC_ARROW), LoadCursor(nullptr, IDC_HAND));
  // Only system cursor ids with a null instance load; an unknown id fails with
  // ERROR_RESOURCE_NAME_NOT_FOUND, and so does a module handle given as the instance.
  EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCEW(1)), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
  EXPECT_EQ(LoadCursor(GetModuleHandleW(nullptr), IDC_ARROW), nullptr);
}

}  // namespace
