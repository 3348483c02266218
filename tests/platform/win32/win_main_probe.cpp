// An application for the entry-point test: it answers with what it was given.
#include <string>

#include "platform/win32/entry_point.h"
#include "platform/win32/win_user.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previousInstance, LPWSTR commandLine, int showCommand) {
  if (instance == nullptr || instance != GetModuleHandleW(nullptr)) return 2;
  if (previousInstance != nullptr || showCommand != SW_SHOWDEFAULT) return 3;
  const std::wstring arguments = commandLine != nullptr ? commandLine : L"";
  if (arguments == L"exit-code") return 42;
  if (arguments == L"two words") return 43;
  return arguments.empty() ? 0 : 4;
}
