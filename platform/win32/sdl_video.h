#pragma once
// Taking and giving back a reference to SDL's video subsystem, shared by the
// windows and the GL devices, so that every part agrees on what "a display" is.
#include <string>

// SDL_InitSubSystem(SDL_INIT_VIDEO) on a real display. Opening the X display now
// and then fails for a moment (seen with Xvfb under load), so it is tried for a
// few seconds when a display is named, after a first try with every driver
// with those of the named displays alone. SDL's window-less drivers count as
// no display unless SDL_VIDEODRIVER asks for them. False when video stays
// unavailable; SdlVideoFailure() then says why, until video starts.
bool AcquireSdlVideo();
void ReleaseSdlVideo();
const std::string& SdlVideoFailure();
