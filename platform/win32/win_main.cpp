/*
 * Gives the program a main that joins argv[1] onward with single spaces, converts the result
 * lossily to wide text and runs wWinMain with the program's module handle and SW_SHOWDEFAULT. It
 * then tears down the window system before returning wWinMain's result.
 */
#include <string>

#include "platform/win32/entry_point.h"
#include "platform/win32/window_backend.h"
#include "platform/win32/utf8.h"
#include "platform/win32/win_user.h"

int main(int argc, char** argv) {
  std::string arguments;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) arguments += ' ';
    arguments += argv[i];
  }
  std::wstring commandLine = Utf8ToWide(arguments);
  const int result = wWinMain(GetModuleHandleW(nullptr), nullptr, commandLine.data(), SW_SHOWDEFAULT);
  // Nothing of the display may outlive the program's own end.
  ShutdownWindowSystem();
  return result;
}
