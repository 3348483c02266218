#include "platform/d3d11/sdl_video.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace d3d11_layer {
namespace {

// A busy X server (many clients connecting at once) refuses connections for a
// moment; keep trying for a few seconds before calling the display absent.
constexpr int kAttempts = 40;
constexpr Uint32 kLongestPauseMilliseconds = 100;

// SDL falls back to its window-less drivers when the display cannot be
// opened; those have no GL and no screens, so they count as no video here
// unless they were asked for by name.
bool IsFallbackDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return true;
  if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return false;
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  return requested == nullptr || std::strcmp(requested, driver) != 0;
}

}  // namespace

bool AcquireSdlVideo() {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      if (!IsFallbackDriver()) return true;
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Delay(std::min<Uint32>(10u * static_cast<Uint32>(attempt + 1), kLongestPauseMilliseconds));
  }
  return false;
}

void ReleaseSdlVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

}  // namespace d3d11_layer
