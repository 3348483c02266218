/*
 * Gives tests a window back end with no display. Each window is a record in a map keyed by its
 * handle, and each record takes the next SDL id from a counter that starts at 1. Events a test
 * queues wait until the next PumpEvents. That call passes them through the same SdlEventTranslator
 * the SDL back end uses, with this object as the directory the translator asks about ids and
 * client origins. The fail flags and the counters for raise, focus and raw-mouse registration let
 * a test force failures and check which calls were made.
 */
#include "platform/win32/headless_window_backend.h"

#include <SDL.h>

#include <utility>

HeadlessWindowBackend::HeadlessWindowBackend(int screenWidth, int screenHeight)
    : screen_{screenWidth, screenHeight}, modes_{screen_} {}

HeadlessWindowBackend::~HeadlessWindowBackend() = default;

// Duplicates are kept; SupportsDisplayMode only looks for any match, so they change nothing.
void HeadlessWindowBackend::AddDisplayMode(int width, int height) { modes_.push_back(ScreenSize{width, height}); }

void HeadlessWindowBackend::QueueEvent(const SDL_Event& event) { events_.push_back(event); }

const HeadlessWindowBackend::Window* HeadlessWindowBackend::Find(HWND window) const {
  const auto found = windows_.find(window);
  return found == windows_.end() ? nullptr : &found->second;
}

std::uint32_t HeadlessWindowBackend::SdlIdOf(HWND window) const {
  const Window* record = Find(window);
  // Ids start at 1, so 0 here always means the handle has no record.
  return record != nullptr ? record->sdlId : 0;
}

bool HeadlessWindowBackend::SupportsDisplayMode(int width, int height) {
  for (const ScreenSize& mode : modes_) {
    if (mode.width == width && mode.height == height) return true;
  }
  return false;
}

bool HeadlessWindowBackend::CreateNativeWindow(HWND window, const NativeWindowDesc& desc) {
  // A forced failure stores no record and uses no id.
  if (failWindowCreation_) return false;
  Window record;
  record.desc = desc;
  // Ids are never reused. Creating the same handle again replaces its record and gives it a new
  // id, so events with the old id then find no window.
  record.sdlId = nextSdlId_++;
  windows_[window] = std::move(record);
  return true;
}

void HeadlessWindowBackend::DestroyNativeWindow(HWND window) { windows_.erase(window); }

void HeadlessWindowBackend::ShowNativeWindow(HWND window, bool visible) {
  const auto found = windows_.find(window);
  if (found != windows_.end()) found->second.visible = visible;
}

void HeadlessWindowBackend::SetNativeFullScreen(HWND window, bool fullScreen, ScreenSize mode) {
  const auto found = windows_.find(window);
  if (found == windows_.end()) return;
  found->second.desc.fullScreen = fullScreen;
  // Entering full screen moves the client area to 0,0 at the mode's size and keeps the title. A
  // 800x600 window at 100,50 with mode 1024x768 becomes 0,0,1024,768. Leaving full screen only
  // clears the flag, so the mode's size stays.
  if (fullScreen) found->second.desc = NativeWindowDesc{found->second.desc.title, 0, 0, mode.width, mode.height, true};
}

void HeadlessWindowBackend::RaiseNativeWindow(HWND window) {
  const auto found = windows_.find(window);
  // These count calls rather than hold a state, so a test can check how many raises or focus
  // requests were made.
  if (found != windows_.end()) ++found->second.raised;
}

void HeadlessWindowBackend::FocusNativeWindow(HWND window) {
  const auto found = windows_.find(window);
  if (found != windows_.end()) ++found->second.focused;
}

RECT HeadlessWindowBackend::NativeClientRect(HWND window) {
  const Window* record = Find(window);
  if (record == nullptr) return RECT{0, 0, 0, 0};
  const NativeWindowDesc& desc = record->desc;
  // For example, clientX 10, clientY 20 and a size of 640x480 give the rectangle 10,20,650,500.
  return RECT{desc.clientX, desc.clientY, desc.clientX + desc.clientWidth, desc.clientY + desc.clientHeight};
}

bool HeadlessWindowBackend::RegisterRawMouse() {
  if (failRawMouse_) return false;
  ++rawMouseRegistrations_;
  return true;
}

void HeadlessWindowBackend::PumpEvents(WindowMessageSink& sink) {
  std::vector<SDL_Event> events;
  // The queue is swapped out before translating. Events queued by the sink during translation wait
  // for the next pump, and the vector being looped over is never changed while in use.
  events.swap(events_);
  for (const SDL_Event& event : events) translator_.Translate(event, *this, sink);
}

HWND HeadlessWindowBackend::WindowFromSdlId(std::uint32_t windowId) {
  // A linear search over the records. An unknown id returns nullptr, and the translator then drops
  // the event.
  for (const auto& [window, record] : windows_) {
    if (record.sdlId == windowId) return window;
  }
  return nullptr;
}

POINT HeadlessWindowBackend::ClientOriginOf(HWND window) {
  const Window* record = Find(window);
  return record != nullptr ? POINT{record->desc.clientX, record->desc.clientY} : POINT{0, 0};
}
