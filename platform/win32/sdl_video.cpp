#include "platform/win32/sdl_video.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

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

}  // namespace

bool AcquireSdlVideo() {
  // Without a display named there is nothing to wait for.
  const bool displayNamed = Named("DISPLAY") || Named("WAYLAND_DISPLAY") || Named("SDL_VIDEODRIVER");
  const int attempts = displayNamed ? kAttempts : 1;
  std::string reason;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      if (!IsFallbackDriver()) return true;
      reason = std::string("only SDL's window-less \"") + SDL_GetCurrentVideoDriver() + "\" video driver started";
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    } else {
      reason = SDL_GetError();
    }
    if (attempt + 1 < attempts) {
      SDL_Delay(std::min<Uint32>(10u * static_cast<Uint32>(attempt + 1), kLongestPauseMilliseconds));
    }
  }
  failure = displayNamed ? "the display cannot be opened (" + reason + ")"
                         : std::string("no display is set (DISPLAY is empty)");
  return false;
}

void ReleaseSdlVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

const std::string& SdlVideoFailure() { return failure; }
