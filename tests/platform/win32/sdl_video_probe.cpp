// A program that asks for SDL's video as the windows and GL devices do, and
// says why in an error box when it gets none, as the program reports a failed
// start; run by the video test on a refused display.
#include <cstdlib>
#include <string>

#include "platform/win32/message_box.h"
#include "platform/win32/sdl_video.h"
#include "platform/win32/utf8.h"

int main() {
  // As the window backend says before it asks: no session bus to start for SDL.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  if (!AcquireSdlVideo()) {
    const std::wstring text = Utf8ToWide("No display: " + SdlVideoFailure());
    MessageBoxW(nullptr, text.c_str(), L"Error", MB_ICONERROR);
    return 1;
  }
  ReleaseSdlVideo();
  return 0;
}
