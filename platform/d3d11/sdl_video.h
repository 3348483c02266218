#pragma once
// Taking and giving back a reference to SDL's video subsystem.

namespace d3d11_layer {

// SDL_InitSubSystem(SDL_INIT_VIDEO), tried a few times: opening the X display
// now and then fails for a moment (seen with Xvfb under load), and a device or
// a factory should not fail for that. False when video stays unavailable.
bool AcquireSdlVideo();
void ReleaseSdlVideo();

}  // namespace d3d11_layer
