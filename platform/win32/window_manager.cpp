/*
 * Keeps the state of the window layer above the back end: the registered classes, the window table
 * keyed by handle, one FIFO message queue, and the focus, capture, cursor and display-mode state.
 * SendMessage calls a procedure at once; PostMessage, focus changes and the input entry points
 * (PostInput, PostCharacters, FocusChanged) append to the queue instead. PeekMessage takes from
 * the queue and pumps the back end only when nothing matches. TranslateMessage turns a key-down
 * into character messages, matched to its text through the serial in lPrivate.
 */
#include "platform/win32/window_manager.h"

#include <algorithm>
#include <chrono>
#include <cstddef>

#include "platform/win32/sdl_window_backend.h"
#include "platform/win32/utf8.h"

namespace {

// Only reserved up front; the queue grows past this when needed.
constexpr std::size_t kQueueCapacity = 256;

// Class names may be given as the atom RegisterClassExW returned.
bool IsAtomName(LPCWSTR name) { return reinterpret_cast<UINT_PTR>(name) <= 0xFFFFu; }

// A full-screen window has no frame, so its window rectangle equals its client rectangle.
RECT WindowRectFromClient(const RECT& client, DWORD style, bool fullScreen) {
  if (fullScreen) return client;
  RECT outer = client;
  AdjustWindowRect(&outer, style, FALSE);
  return outer;
}

}  // namespace

WindowManager& WindowManager::Instance() {
  // Never destroyed: native windows and GL contexts must not be torn down by
  // static destructors in an order nobody chose.
  static WindowManager* manager = new WindowManager();
  return *manager;
}

WindowManager::WindowManager() { queue_.reserve(kQueueCapacity); }

// The old back end has to destroy its own native windows before it is replaced. If no back end
// exists yet, the check keeps Backend() from starting SDL just to tear down.
void WindowManager::SetBackend(std::unique_ptr<WindowBackend> backend) {
  if (backend_) {
    for (const auto& entry : windows_) backend_->DestroyNativeWindow(entry.first);
  }
  windows_.clear();
  queue_.clear();
  pendingText_ = {};
  lastKeyDownSerial_ = 0;
  lastKeyDownWindow_ = nullptr;
  focus_ = nullptr;
  capture_ = nullptr;
  cursor_ = {};
  hasDisplayMode_ = false;
  rawMouse_ = false;
  backend_ = std::move(backend);
}

WindowBackend& WindowManager::Backend() {
  // SDL is started lazily, on the first call that needs a back end.
  if (!backend_) backend_ = std::make_unique<SdlWindowBackend>();
  return *backend_;
}

// --- classes -----------------------------------------------------------------

WindowManager::ClassRecord* WindowManager::FindClass(LPCWSTR className, HINSTANCE instance) {
  if (className == nullptr) return nullptr;
  for (auto& record : classes_) {
    // Atoms are matched without regard to instance; names must match in both text and instance.
    if (IsAtomName(className)) {
      if (record.atom == static_cast<ATOM>(reinterpret_cast<UINT_PTR>(className))) return &record;
    } else if (record.instance == instance && record.name == className) {
      return &record;
    }
  }
  return nullptr;
}

ATOM WindowManager::RegisterClass(const WNDCLASSEXW* windowClass) {
  if (windowClass == nullptr || windowClass->cbSize != sizeof(WNDCLASSEXW) || windowClass->lpfnWndProc == nullptr ||
      windowClass->lpszClassName == nullptr || IsAtomName(windowClass->lpszClassName) ||
      *windowClass->lpszClassName == L'\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The same name may be registered again under a different instance.
  if (FindClass(windowClass->lpszClassName, windowClass->hInstance) != nullptr) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  // Atoms count up from nextAtom_ and are not given out again after a class is unregistered.
  ClassRecord record{nextAtom_++, windowClass->lpszClassName, windowClass->hInstance, *windowClass};
  record.description.lpszClassName = nullptr;  // the caller's text may not outlive the call
  record.description.lpszMenuName = nullptr;
  classes_.push_back(std::move(record));
  return classes_.back().atom;
}

BOOL WindowManager::UnregisterClass(LPCWSTR className, HINSTANCE instance) {
  ClassRecord* record = FindClass(className, instance);
  if (record == nullptr) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // A class cannot go while any window made from it is alive.
  if (HasWindowsOfClass(record->atom)) {
    SetLastError(ERROR_CLASS_HAS_WINDOWS);
    return FALSE;
  }
  // The pointer from FindClass points into classes_, so its offset from data() is the element's
  // index.
  classes_.erase(classes_.begin() + (record - classes_.data()));
  return TRUE;
}

bool WindowManager::HasWindowsOfClass(ATOM atom) const {
  return std::any_of(windows_.begin(), windows_.end(),
                     [atom](const auto& entry) { return entry.second.classAtom == atom; });
}

// --- windows -----------------------------------------------------------------

WindowManager::WindowRecord* WindowManager::Find(HWND window) {
  const auto found = windows_.find(window);
  return found == windows_.end() ? nullptr : &found->second;
}

const WindowManager::WindowRecord* WindowManager::Find(HWND window) const {
  const auto found = windows_.find(window);
  return found == windows_.end() ? nullptr : &found->second;
}

bool WindowManager::IsWindow(HWND window) const {
  const WindowRecord* record = Find(window);
  return record != nullptr;
}

HWND WindowManager::CreateWindow(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                                 int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  const ClassRecord* windowClass = FindClass(className, instance);
  if (windowClass == nullptr) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  // The parent is only checked to exist; it is not stored, and nothing else depends on it.
  if (parent != nullptr && !IsWindow(parent)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // Child windows are not part of this layer: every window is a native top-level window.
  if ((style & WS_CHILD) != 0) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }

  const ScreenSize screen = CurrentScreenSize();
  // Only x is tested; when it is the default, y becomes 0 too.
  if (x == CW_USEDEFAULT) x = y = 0;
  // The default size is half the current screen: 1920x1080 gives 960x540. height is ignored in
  // this case.
  if (width == CW_USEDEFAULT) {
    width = screen.width / 2;
    height = screen.height / 2;
  }
  width = std::max(width, 0);
  height = std::max(height, 0);

  // A window that covers the whole screen after a display-mode change is a full-screen window.
  const bool fullScreen =
      hasDisplayMode_ && x == 0 && y == 0 && width == displayMode_.width && height == displayMode_.height;
  RECT client{x, y, x + width, y + height};
  // The arguments describe the outer rectangle, and the back end wants the client area. With
  // WS_OVERLAPPEDWINDOW at (100,100), 640x480, the client becomes {108,131,732,572}, or 624x441.
  // std::max keeps the size at 0 when the frame is larger than the window.
  if (!fullScreen) {
    RECT frame{0, 0, 0, 0};
    AdjustWindowRect(&frame, style, menu != nullptr ? TRUE : FALSE);
    client.left -= frame.left;
    client.top -= frame.top;
    client.right = std::max(client.left, client.right - frame.right);
    client.bottom = std::max(client.top, client.bottom - frame.bottom);
  }

  // Each new handle is 0x10 past the last one, so a destroyed window's handle is not handed out
  // again by the next creation.
  const HWND handle = reinterpret_cast<HWND>(nextHandle_);
  nextHandle_ += 0x10;
  // The record exists before any message is sent, so IsWindow and SendMessage find the window
  // while its procedure handles creation.
  windows_.emplace(handle, WindowRecord{windowClass->atom, windowClass->description.lpfnWndProc, 0, 0, style, exStyle,
                                        false, fullScreen, false});

  NativeWindowDesc desc{WideToUtf8(windowName != nullptr ? windowName : L""),
                        client.left,
                        client.top,
                        client.right - client.left,
                        client.bottom - client.top,
                        fullScreen};
  // No message has been sent yet, so dropping the record is enough.
  if (!Backend().CreateNativeWindow(handle, desc)) {
    windows_.erase(handle);
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }

  CREATESTRUCTW create{param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
                       windowName, className, exStyle};
  // A refusal gets WM_NCDESTROY without WM_DESTROY. The IsWindow check covers a procedure that
  // destroyed the window itself during WM_NCCREATE.
  if (SendMessage(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) == FALSE) {
    if (IsWindow(handle)) {
      SendMessage(handle, WM_NCDESTROY, 0, 0);
      ReleaseWindow(handle);
    }
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  // A WM_CREATE refusal goes through the full DestroyWindow, so WM_DESTROY and WM_NCDESTROY are
  // both sent.
  if (!IsWindow(handle) || SendMessage(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(handle);
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  // The procedure may have destroyed the window while handling WM_CREATE.
  if (!IsWindow(handle)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  // The native window starts hidden; it is shown only once creation has succeeded.
  if ((style & WS_VISIBLE) != 0) ShowWindow(handle, SW_SHOW);
  return handle;
}

BOOL WindowManager::DestroyWindow(HWND window) {
  WindowRecord* record = Find(window);
  if (record == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // The flag stops re-entry: a WM_DESTROY handler that calls DestroyWindow again gets FALSE.
  if (record->destroying) return FALSE;
  record->destroying = true;
  if (record->visible) Backend().ShowNativeWindow(window, false);
  if (capture_ == window) ReleaseCapture();
  // Focus is dropped directly, so no WM_KILLFOCUS is queued for a window that is about to go.
  if (focus_ == window) focus_ = nullptr;

  SendMessage(window, WM_DESTROY, 0, 0);
  SendMessage(window, WM_NCDESTROY, 0, 0);
  ReleaseWindow(window);
  return TRUE;
}

// Also used on its own after a failed WM_NCCREATE, in which case no destruction messages are sent
// first.
void WindowManager::ReleaseWindow(HWND window) {
  // Messages still queued for a dead window are dropped, as the system does.
  queue_.erase(
      std::remove_if(queue_.begin(), queue_.end(), [window](const MSG& queued) { return queued.hwnd == window; }),
      queue_.end());
  if (lastKeyDownWindow_ == window) {
    lastKeyDownWindow_ = nullptr;
    lastKeyDownSerial_ = 0;
  }
  if (focus_ == window) focus_ = nullptr;
  if (capture_ == window) capture_ = nullptr;
  Backend().DestroyNativeWindow(window);
  windows_.erase(window);
}

BOOL WindowManager::ShowWindow(HWND window, int command) {
  WindowRecord* record = Find(window);
  if (record == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const bool wasVisible = record->visible;
  // Any command other than SW_HIDE shows the window; the native window is touched only when
  // visibility changes.
  record->visible = command != SW_HIDE;
  if (record->visible != wasVisible) Backend().ShowNativeWindow(window, record->visible);
  // The result is the window's visibility before the call.
  return wasVisible ? TRUE : FALSE;
}

BOOL WindowManager::SetForegroundWindow(HWND window) {
  // Only raises the native window; focus is unchanged, and a bad handle sets no error.
  if (!IsWindow(window)) return FALSE;
  Backend().RaiseNativeWindow(window);
  return TRUE;
}

HWND WindowManager::SetFocus(HWND window) {
  if (window != nullptr && !IsWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  const HWND previous = focus_;
  MoveFocus(window);
  // SetFocus(nullptr) clears focus here but tells the back end nothing.
  if (window != nullptr) Backend().FocusNativeWindow(window);
  return previous;
}

void WindowManager::MoveFocus(HWND window) {
  const HWND previous = focus_;
  // Setting the same focus again posts nothing. WM_KILLFOCUS carries the new window and
  // WM_SETFOCUS the old one.
  if (window == previous) return;
  focus_ = window;
  // Posted rather than sent, so that no procedure runs inside SetFocus or the back end's pump.
  if (previous != nullptr && IsWindow(previous)) {
    Enqueue(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0, cursor_, 0);
  }
  if (window != nullptr) Enqueue(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0, cursor_, 0);
}

BOOL WindowManager::GetWindowRect(HWND window, RECT* rect) {
  const WindowRecord* record = Find(window);
  if (record == nullptr || rect == nullptr) {
    SetLastError(record == nullptr ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *rect = WindowRectFromClient(Backend().NativeClientRect(window), record->style, record->fullScreen);
  return TRUE;
}

BOOL WindowManager::GetClientRect(HWND window, RECT* rect) {
  if (!IsWindow(window) || rect == nullptr) {
    SetLastError(!IsWindow(window) ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Always has its origin at 0,0; only the size comes from the native window.
  const RECT client = Backend().NativeClientRect(window);
  *rect = RECT{0, 0, client.right - client.left, client.bottom - client.top};
  return TRUE;
}

LONG_PTR WindowManager::SetWindowLong(HWND window, int index, LONG_PTR value) {
  WindowRecord* record = Find(window);
  if (record == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  LONG_PTR previous = 0;
  switch (index) {
    case GWLP_WNDPROC:
      // SendMessage calls the procedure without checking it, so a null procedure is refused here.
      if (value == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
      }
      previous = reinterpret_cast<LONG_PTR>(record->procedure);
      record->procedure = reinterpret_cast<WNDPROC>(value);
      return previous;
    case GWLP_USERDATA:
      previous = record->userData;
      record->userData = value;
      return previous;
    case GWLP_ID:
      previous = record->id;
      record->id = value;
      return previous;
    case GWL_STYLE:
      previous = record->style;
      // Only stored: the native window does not change. GetWindowRect uses the new style the next
      // time it computes the frame.
      record->style = static_cast<DWORD>(value);
      return previous;
    case GWL_EXSTYLE:
      previous = record->exStyle;
      record->exStyle = static_cast<DWORD>(value);
      return previous;
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
}

LONG_PTR WindowManager::GetWindowLong(HWND window, int index) const {
  const WindowRecord* record = Find(window);
  if (record == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(record->procedure);
    case GWLP_USERDATA: return record->userData;
    case GWLP_ID: return record->id;
    // The DWORD is widened without a sign where LONG_PTR is 64 bits, so a WS_POPUP style reads
    // back positive.
    case GWL_STYLE: return static_cast<LONG_PTR>(record->style);
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(record->exStyle);
    default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
}

// --- the queue -----------------------------------------------------------------

DWORD WindowManager::Now() const {
  using namespace std::chrono;
  // The start point is set on the first call and never moves afterwards.
  static const steady_clock::time_point start = steady_clock::now();
  return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

void WindowManager::Enqueue(HWND window, UINT message, WPARAM wParam, LPARAM lParam, POINT cursor, DWORD serial) {
  // Nothing bounds the queue.
  queue_.push_back(MSG{window, message, wParam, lParam, Now(), cursor, serial});
}

std::size_t WindowManager::FindQueued(HWND window, UINT filterMin, UINT filterMax) const {
  // 0,0 means any message. A null window matches every entry, including messages posted with no
  // window. The first match is returned, so the order stays FIFO; queue_.size() means there was no
  // match.
  const bool anyMessage = filterMin == 0 && filterMax == 0;
  for (std::size_t i = 0; i < queue_.size(); ++i) {
    const MSG& queued = queue_[i];
    if (window != nullptr && queued.hwnd != window) continue;
    if (!anyMessage && (queued.message < filterMin || queued.message > filterMax)) continue;
    return i;
  }
  return queue_.size();
}

void WindowManager::PumpBackend() {
  // A window procedure that peeks while the back end is pumping sees the queue as it is.
  if (pumping_) return;
  pumping_ = true;
  // Cleared on both sides of the pump, so text can only attach to a key-down from the same pump.
  lastKeyDownSerial_ = 0;
  lastKeyDownWindow_ = nullptr;
  Backend().PumpEvents(*this);
  lastKeyDownSerial_ = 0;
  lastKeyDownWindow_ = nullptr;
  pumping_ = false;
}

BOOL WindowManager::PeekMessage(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeMessage) {
  if (message == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (window != nullptr && !IsWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  std::size_t index = FindQueued(window, filterMin, filterMax);
  // The back end is asked for new events only when nothing queued matches. Finding no message sets
  // no error.
  if (index == queue_.size()) {
    PumpBackend();
    index = FindQueued(window, filterMin, filterMax);
    if (index == queue_.size()) return FALSE;
  }
  *message = queue_[index];
  if ((removeMessage & PM_REMOVE) != 0) queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(index));
  return TRUE;
}

BOOL WindowManager::TranslateMessage(const MSG* message) {
  if (message == nullptr) return FALSE;
  const UINT kind = message->message;
  if (kind != WM_KEYDOWN && kind != WM_KEYUP && kind != WM_SYSKEYDOWN && kind != WM_SYSKEYUP) return FALSE;
  // Key-up messages produce no characters but still count as translated.
  if (kind == WM_KEYUP || kind == WM_SYSKEYUP) return TRUE;

  const UINT charMessage = kind == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  // The characters are read next, before anything queued after the key.
  const auto insert = [&](std::size_t at, wchar_t character) {
    queue_.insert(queue_.begin() + static_cast<std::ptrdiff_t>(at),
                  MSG{message->hwnd, charMessage, static_cast<WPARAM>(static_cast<std::uint32_t>(character)),
                      message->lParam, message->time, message->pt, 0});
  };
  for (PendingText& text : pendingText_) {
    // A serial of 0 never matches, because PostInput skips 0. The matching slot is emptied after
    // use, so a key produces its text only once.
    if (message->lPrivate == 0 || text.serial != message->lPrivate) continue;
    for (UINT i = 0; i < text.count; ++i) insert(i, text.characters[i]);
    text = PendingText{};
    return TRUE;
  }
  // Keys that type a control character produce no text input of their own.
  switch (message->wParam) {
    case VK_RETURN: insert(0, L'\r'); break;
    case VK_BACK: insert(0, L'\b'); break;
    case VK_TAB: insert(0, L'\t'); break;
    case VK_ESCAPE: insert(0, L'\x1b'); break;
    default: break;
  }
  return TRUE;
}

LRESULT WindowManager::DispatchMessage(const MSG* message) {
  // Messages posted without a window are not delivered and give 0.
  if (message == nullptr || message->hwnd == nullptr) return 0;
  return SendMessage(message->hwnd, message->message, message->wParam, message->lParam);
}

BOOL WindowManager::PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window != nullptr && !IsWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // A null window is accepted; such a message is queued but never dispatched.
  Enqueue(window, message, wParam, lParam, cursor_, 0);
  return TRUE;
}

LRESULT WindowManager::SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const WindowRecord* record = Find(window);
  if (record == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  // The procedure may destroy the window: nothing of the record is used after the call.
  const WNDPROC procedure = record->procedure;
  // Synchronous: the queue is not involved.
  return procedure(window, message, wParam, lParam);
}

void WindowManager::PostInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam, POINT cursor) {
  // Input for a window that no longer exists is dropped. cursor_ becomes the pt of messages posted
  // later.
  if (!IsWindow(window)) return;
  cursor_ = cursor;
  DWORD serial = 0;
  if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
    serial = ++nextSerial_;
    // 0 means "no key", so the counter skips it when it wraps.
    if (serial == 0) serial = ++nextSerial_;
    lastKeyDownSerial_ = serial;
    lastKeyDownWindow_ = window;
  }
  Enqueue(window, message, wParam, lParam, cursor, serial);
}

void WindowManager::PostCharacters(HWND window, std::wstring_view characters) {
  if (!IsWindow(window) || characters.empty()) return;
  // Text attaches only to a key-down still open in the same window, and only when it fits in one
  // slot.
  const bool attach =
      lastKeyDownSerial_ != 0 && lastKeyDownWindow_ == window && characters.size() <= PendingText{}.characters.size();
  if (!attach) {
    // Text without a key of its own (an input method): plain characters.
    for (const wchar_t character : characters) {
      Enqueue(window, WM_CHAR, static_cast<WPARAM>(static_cast<std::uint32_t>(character)), 1, cursor_, 0);
    }
    return;
  }
  // The slots are used in a ring, so once every slot is full the oldest is overwritten.
  PendingText& text = pendingText_[nextPendingText_];
  nextPendingText_ = (nextPendingText_ + 1) % pendingText_.size();
  text.serial = lastKeyDownSerial_;
  text.count = static_cast<UINT>(characters.size());
  std::copy(characters.begin(), characters.end(), text.characters.begin());
  // A second text for the same key goes out as plain WM_CHAR messages.
  lastKeyDownSerial_ = 0;  // one text per key
}

void WindowManager::FocusChanged(HWND window, bool focused) {
  if (focused) {
    MoveFocus(window);
  } else if (focus_ == window) {
    MoveFocus(nullptr);
  }
}

// --- display, input devices, pointer ------------------------------------------------

ScreenSize WindowManager::CurrentScreenSize() {
  // A mode set with ChangeDisplaySettings hides the desktop size until it is reset.
  if (hasDisplayMode_) return displayMode_;
  return Backend().DesktopSize();
}

LONG WindowManager::ChangeDisplaySettings(const DEVMODEW* devMode, DWORD flags) {
  // Any flag other than CDS_TEST and CDS_FULLSCREEN is refused.
  if ((flags & ~(CDS_TEST | CDS_FULLSCREEN)) != 0) return DISP_CHANGE_BADFLAGS;
  if (devMode == nullptr) {
    if ((flags & CDS_TEST) != 0) return DISP_CHANGE_SUCCESSFUL;
    hasDisplayMode_ = false;
    // Resetting puts every full-screen window back at the desktop size.
    for (auto& [window, record] : windows_) {
      if (!record.fullScreen) continue;
      record.fullScreen = false;
      Backend().SetNativeFullScreen(window, false, Backend().DesktopSize());
    }
    return DISP_CHANGE_SUCCESSFUL;
  }
  if (devMode->dmSize < offsetof(DEVMODEW, dmICMMethod)) return DISP_CHANGE_BADPARAM;

  const ScreenSize current = CurrentScreenSize();
  // A field left out keeps its current value: only DM_PELSWIDTH = 1024 on a 1920x1080 screen asks
  // for 1024x1080.
  const int width = (devMode->dmFields & DM_PELSWIDTH) != 0 ? static_cast<int>(devMode->dmPelsWidth) : current.width;
  const int height =
      (devMode->dmFields & DM_PELSHEIGHT) != 0 ? static_cast<int>(devMode->dmPelsHeight) : current.height;
  // When the depth is given, only 32 bits per pixel is accepted.
  if ((devMode->dmFields & DM_BITSPERPEL) != 0 && devMode->dmBitsPerPel != 32) return DISP_CHANGE_BADMODE;
  if (width <= 0 || height <= 0 || !Backend().SupportsDisplayMode(width, height)) return DISP_CHANGE_BADMODE;
  if ((flags & CDS_TEST) != 0) return DISP_CHANGE_SUCCESSFUL;

  // Only recorded. Windows that already exist keep their size; windows created afterwards at
  // exactly this size become full screen.
  hasDisplayMode_ = true;
  displayMode_ = ScreenSize{width, height};
  return DISP_CHANGE_SUCCESSFUL;
}

BOOL WindowManager::RegisterRawInputDevices(PCRAWINPUTDEVICE devices, UINT count, UINT size) {
  if (devices == nullptr || count == 0 || size != sizeof(RAWINPUTDEVICE)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Every entry is checked before any of them takes effect; only the generic mouse usage is
  // supported.
  for (UINT i = 0; i < count; ++i) {
    const RAWINPUTDEVICE& device = devices[i];
    if (device.hwndTarget != nullptr && !IsWindow(device.hwndTarget)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    if (device.usUsagePage != HID_USAGE_PAGE_GENERIC || device.usUsage != HID_USAGE_GENERIC_MOUSE) {
      SetLastError(ERROR_NOT_SUPPORTED);
      return FALSE;
    }
  }
  for (UINT i = 0; i < count; ++i) {
    // Removing only clears the flag; the back end is not called.
    if ((devices[i].dwFlags & RIDEV_REMOVE) != 0) {
      rawMouse_ = false;
      continue;
    }
    if (!Backend().RegisterRawMouse()) {
      SetLastError(ERROR_NOT_SUPPORTED);
      return FALSE;
    }
    rawMouse_ = true;
  }
  return TRUE;
}

HWND WindowManager::SetCapture(HWND window) {
  // A bad handle returns null and sets no error. The back end is asked to capture even if this
  // window already holds the capture.
  if (!IsWindow(window)) return nullptr;
  const HWND previous = capture_;
  capture_ = window;
  Backend().CaptureMouse(true);
  return previous;
}

BOOL WindowManager::ReleaseCapture() {
  // Always succeeds; the back end is told only when something was captured.
  if (capture_ != nullptr) Backend().CaptureMouse(false);
  capture_ = nullptr;
  return TRUE;
}

BOOL WindowManager::GetCursorPos(POINT* point) {
  if (point == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *point = Backend().CursorPosition();
  return TRUE;
}
