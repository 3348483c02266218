/*
 * Backs window handles with SDL windows. A map goes from handle to SDL_Window, and each SDL window
 * stores its handle as window data so the translator can map event ids back to handles. Video and
 * events are started on first need through VideoReady. Failure is kept, so later calls fail at
 * once without trying again. PumpEvents polls SDL only when video is ready, and passes each event
 * to the translator with this object as the directory. The destructor destroys the remaining
 * windows and gives back the subsystems only if this object acquired them.
 */
#include "platform/win32/sdl_window_backend.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/win32/sdl_video.h"
#include "platform/win32/sdl_window.h"
#include "platform/win32/window_manager.h"

namespace {

// The key under which CreateNativeWindow stores the handle and WindowFromSdlId reads it back.
constexpr const char* kHwndKey = "ostrel.hwnd";

}  // namespace

// Detaches the manager's back end first, then shuts down all of SDL.
void ShutdownWindowSystem() {
  WindowManager::Instance().SetBackend(nullptr);
  SDL_Quit();
}

SdlWindowBackend::~SdlWindowBackend() {
  // After a video failure the map is empty, because CreateNativeWindow requires video, so this
  // loop does nothing.
  for (const auto& entry : windows_) SDL_DestroyWindow(entry.second);
  // On failure, VideoReady has already released video, so only a ready state gives subsystems back
  // here.
  if (video_ != Video::Ready) return;
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  ReleaseSdlVideo();
}

bool SdlWindowBackend::VideoReady() {
  // Only the first call does the work; Failed and Ready both end it.
  if (video_ == Video::NotStarted) {
    // Ctrl+C ends the program as it would any other; the first click on an
    // inactive window is a click, as on Windows.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Without a session bus (a bare X server, as under Xvfb) SDL's D-Bus use
    // would auto-launch a bus daemon for this display; there is nothing on
    // such a bus for us, so say there is none.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    if (!AcquireSdlVideo()) {
      std::fprintf(stderr, "No display: %s. The program needs one: start it on a desktop, or under Xvfb.\n",
                   SdlVideoFailure().c_str());
      video_ = Video::Failed;
    } else if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
      std::fprintf(stderr, "SDL events: %s\n", SDL_GetError());
      // If events fail, video is given back too, so a failed state holds neither subsystem.
      ReleaseSdlVideo();
      video_ = Video::Failed;
    } else {
      video_ = Video::Ready;
    }
  }
  return video_ == Video::Ready;
}

ScreenSize SdlWindowBackend::DesktopSize() {
  SDL_DisplayMode mode{};
  // Display 0 only; 0x0 when video or the query fails.
  if (!VideoReady() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return ScreenSize{0, 0};
  return ScreenSize{mode.w, mode.h};
}

bool SdlWindowBackend::SupportsDisplayMode(int width, int height) {
  const ScreenSize desktop = DesktopSize();
  // The desktop size counts as supported even when SDL's mode list leaves it out.
  if (desktop.width == width && desktop.height == height) return true;
  if (!VideoReady()) return false;
  const int count = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode{};
    if (SDL_GetDisplayMode(0, i, &mode) == 0 && mode.w == width && mode.h == height) return true;
  }
  return false;
}

bool SdlWindowBackend::CreateNativeWindow(HWND window, const NativeWindowDesc& desc) {
  if (!VideoReady()) return false;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
  if (desc.fullScreen) {
    const ScreenSize desktop = DesktopSize();
    const bool desktopSized = desktop.width == desc.clientWidth && desktop.height == desc.clientHeight;
    // A desktop-sized full screen uses desktop full screen with no mode switch; any other size
    // uses exclusive full screen.
    flags |= desktopSized ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_FULLSCREEN;
  }
  SDL_Window* native =
      SDL_CreateWindow(desc.title.c_str(), desc.clientX, desc.clientY, desc.clientWidth, desc.clientHeight, flags);
  if (native == nullptr) {
    std::fprintf(stderr, "SDL_CreateWindow: %s\n", SDL_GetError());
    return false;
  }
  // SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit plus one more, so this
  // masked test holds only for exclusive full screen. For a 1024x768 request on a 1920x1080
  // desktop, it sets the 1024x768 mode.
  if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN) {
    SDL_DisplayMode mode{};
    mode.w = desc.clientWidth;
    mode.h = desc.clientHeight;
    SDL_SetWindowDisplayMode(native, &mode);
  }
  // Without this, WindowFromSdlId could not map this window's events to its handle.
  SDL_SetWindowData(native, kHwndKey, window);
  windows_[window] = native;
  return true;
}

void SdlWindowBackend::DestroyNativeWindow(HWND window) {
  const auto found = windows_.find(window);
  if (found == windows_.end()) return;
  SDL_DestroyWindow(found->second);
  windows_.erase(found);
}

void SdlWindowBackend::ShowNativeWindow(HWND window, bool visible) {
  SDL_Window* native = SdlWindow(window);
  if (native == nullptr) return;
  if (visible) {
    SDL_ShowWindow(native);
  } else {
    SDL_HideWindow(native);
  }
}

void SdlWindowBackend::SetNativeFullScreen(HWND window, bool fullScreen, ScreenSize mode) {
  SDL_Window* native = SdlWindow(window);
  if (native == nullptr) return;
  // Turning full screen on always uses desktop full screen; 0 returns the window to windowed mode.
  SDL_SetWindowFullscreen(native, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindowBackend::RaiseNativeWindow(HWND window) {
  if (SDL_Window* native = SdlWindow(window)) SDL_RaiseWindow(native);
}

void SdlWindowBackend::FocusNativeWindow(HWND window) {
  if (SDL_Window* native = SdlWindow(window)) SDL_SetWindowInputFocus(native);
}

RECT SdlWindowBackend::NativeClientRect(HWND window) {
  SDL_Window* native = SdlWindow(window);
  if (native == nullptr) return RECT{0, 0, 0, 0};
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  SDL_GetWindowPosition(native, &x, &y);
  SDL_GetWindowSize(native, &width, &height);
  // Built from the window's position and size, e.g. 100,50 and 800x600 give 100,50,900,650.
  return RECT{x, y, x + width, y + height};
}

void SdlWindowBackend::CaptureMouse(bool captured) {
  if (VideoReady()) SDL_CaptureMouse(captured ? SDL_TRUE : SDL_FALSE);
}

POINT SdlWindowBackend::CursorPosition() {
  int x = 0;
  int y = 0;
  // Screen coordinates; 0,0 before video is ready.
  if (VideoReady()) SDL_GetGlobalMouseState(&x, &y);
  return POINT{x, y};
}

bool SdlWindowBackend::RegisterRawMouse() {
  // SDL reports every motion of the mouse already; registering only needs input to exist.
  return VideoReady();
}

void SdlWindowBackend::PumpEvents(WindowMessageSink& sink) {
  // Nothing is polled until video is ready, so pumping never starts SDL.
  if (video_ != Video::Ready) return;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) translator_.Translate(event, *this, sink);
}

SDL_Window* SdlWindowBackend::SdlWindow(HWND window) {
  const auto found = windows_.find(window);
  return found == windows_.end() ? nullptr : found->second;
}

HWND SdlWindowBackend::WindowFromSdlId(std::uint32_t windowId) {
  // The window id is resolved through SDL, then the handle stored at creation is read back.
  SDL_Window* native = SDL_GetWindowFromID(windowId);
  if (native == nullptr) return nullptr;
  return static_cast<HWND>(SDL_GetWindowData(native, kHwndKey));
}

POINT SdlWindowBackend::ClientOriginOf(HWND window) {
  SDL_Window* native = SdlWindow(window);
  int x = 0;
  int y = 0;
  // An unknown handle gives origin 0,0, so client points pass through as screen points.
  if (native != nullptr) SDL_GetWindowPosition(native, &x, &y);
  return POINT{x, y};
}

SDL_Window* SdlWindowFromHwnd(HWND window) {
  WindowManager& windows = WindowManager::Instance();
  // The manager is asked first, so a handle it no longer knows gives nullptr even before the back
  // end looks it up.
  if (!windows.IsWindow(window)) return nullptr;
  return windows.Backend().SdlWindow(window);
}
