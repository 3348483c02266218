/*
 * Builds the display snapshot from SDL's video subsystem, which is acquired only for the duration
 * of the call. The snapshot describes one adapter and one output per display, each with its
 * sorted, deduplicated modes.
 */
#include "platform/d3d11/display_snapshot.h"

#include <SDL.h>

#include <algorithm>
#include <tuple>

#include "platform/win32/sdl_video.h"
#include "platform/win32/utf8.h"

namespace d3d11_layer {

std::shared_ptr<const DisplaySnapshot> TakeDisplaySnapshot() {
  auto snapshot = std::make_shared<DisplaySnapshot>();
  // Without SDL video the snapshot stays empty with hasAdapter false, and no release is owed.
  if (!AcquireSdlVideo()) return snapshot;
  snapshot->hasAdapter = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  snapshot->adapterDescription = L"OpenGL 4.5 core on " + Utf8ToWide(driver != nullptr ? driver : "unknown");
  // SDL reports RAM in MiB, and half of it is reported as shared memory. The value is cast to
  // SIZE_T before multiplying, so 16384 MiB gives 8 GiB without int overflow.
  snapshot->sharedSystemMemory = static_cast<SIZE_T>(SDL_GetSystemRAM()) * 1024 * 1024 / 2;

  const int displays = SDL_GetNumVideoDisplays();
  for (int display = 0; display < displays; ++display) {
    DisplayOutput output;
    const char* name = SDL_GetDisplayName(display);
    output.name = Utf8ToWide(name != nullptr ? name : "display");
    SDL_Rect bounds{};
    SDL_GetDisplayBounds(display, &bounds);
    // Converts SDL's x, y, w, h to RECT edges: a 1920x1080 display at (1920, 0) becomes {1920, 0,
    // 3840, 1080}.
    output.bounds = RECT{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
    const int modes = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < modes; ++i) {
      SDL_DisplayMode mode{};
      if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
      if (SDL_BITSPERPIXEL(mode.format) < 24 || mode.w <= 0 || mode.h <= 0) continue;
      output.modes.push_back(DisplayMode{static_cast<UINT>(mode.w), static_cast<UINT>(mode.h),
                                         static_cast<UINT>(mode.refresh_rate > 0 ? mode.refresh_rate : 0)});
    }
    auto key = [](const DisplayMode& m) { return std::tuple(m.width, m.height, m.refreshRate); };
    // Modes that differ only in pixel format compare equal on the key, so sorting and then unique
    // leaves one entry per size and rate.
    std::sort(output.modes.begin(), output.modes.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
    output.modes.erase(std::unique(output.modes.begin(), output.modes.end(),
                                   [&](const auto& a, const auto& b) { return key(a) == key(b); }),
                       output.modes.end());
    snapshot->outputs.push_back(std::move(output));
  }
  ReleaseSdlVideo();
  return snapshot;
}

bool IsDisplayFormat(DXGI_FORMAT format) {
  return format == DXGI_FORMAT_R8G8B8A8_UNORM || format == DXGI_FORMAT_R8G8B8A8_UNORM_SRGB ||
         format == DXGI_FORMAT_B8G8R8A8_UNORM || format == DXGI_FORMAT_B8G8R8A8_UNORM_SRGB;
}

}  // namespace d3d11_layer
