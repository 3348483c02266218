#include "platform/win32/sdl_video.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A display under heavy load (an Xvfb starved of CPU by a parallel test run)
// was seen refusing connections for over 3.5 s; these attempts span about 10 s.
// A display that answers costs one attempt.
constexpr int kAttempts = 105;
constexpr Uint32 kLongestPauseMilliseconds = 100;

std::string failure;

bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// SDL falls back to its window-less drivers when the display cannot be
// opened; those have no GL and no screens.
bool IsFallbackDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return true;
  if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return false;
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  return requested == nullptr || std::strcmp(requested, driver) != 0;
}

// SDL_VIDEODRIVER holds one driver name or a comma-separated list of them.
bool NamesOnlyUnknownDrivers(const char* requested) {
  const std::string names = requested;
  for (std::size_t start = 0; start <= names.size();) {
    const std::size_t end = std::min(names.find(',', start), names.size());
    const std::string name = names.substr(start, end - start);
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
      if (name == SDL_GetVideoDriver(i)) return false;
    }
    start = end + 1;
  }
  return true;
}

// The drivers of the displays named, for the attempts that wait for one of them
// to start: SDL's other drivers (Wayland's default socket, the console) had
// their try in the first attempt, and each try again would only repeat what
// their libraries print about it.
std::string NamedDisplayDrivers() {
  std::string drivers;
  if (Named("DISPLAY")) drivers = "x11";
  if (Named("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
  return drivers;
}

// SDL's video on a display; false, with the reason, when none started.
bool StartVideo(std::string& reason) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    reason = SDL_GetError();
    return false;
  }
  if (!IsFallbackDriver()) return true;
  reason = std::string("only SDL's window-less \"") + SDL_GetCurrentVideoDriver() + "\" video driver started";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return false;
}

}  // namespace

bool AcquireSdlVideo() {
  // Without a display named there is nothing to wait for, and a driver this
  // SDL does not have will not appear by waiting either.
  const bool displayNamed = Named("DISPLAY") || Named("WAYLAND_DISPLAY") || Named("SDL_VIDEODRIVER");
  const bool unknownDriver = Named("SDL_VIDEODRIVER") && NamesOnlyUnknownDrivers(std::getenv("SDL_VIDEODRIVER"));
  const int attempts = displayNamed && !unknownDriver ? kAttempts : 1;
  // SDL_VIDEODRIVER, when set, chooses the drivers of every attempt.
  const bool waitForNamedDisplays = attempts > 1 && !Named("SDL_VIDEODRIVER");
  std::string reason;
  bool started = false;
  for (int attempt = 0; attempt < attempts && !started; ++attempt) {
    if (attempt > 0) {
      SDL_Delay(std::min<Uint32>(10u * static_cast<Uint32>(attempt), kLongestPauseMilliseconds));
      if (attempt == 1 && waitForNamedDisplays) SDL_SetHint(SDL_HINT_VIDEODRIVER, NamedDisplayDrivers().c_str());
    }
    started = StartVideo(reason);
  }
  if (waitForNamedDisplays) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (started) {
    failure.clear();
    return true;
  }
  failure = displayNamed ? "the display cannot be opened (" + reason + ")"
                         : std::string("no display is set (DISPLAY is empty)");
  return false;
}

void ReleaseSdlVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

const std::string& SdlVideoFailure() { return failure; }
