#pragma once
// The application's entry point. The platform's main (library
// platform_win32_main) calls it with this module's instance handle, no previous
// instance, the command line after the program name and SW_SHOWDEFAULT, and
// returns its result as the exit code.
#include "platform/win32/win_types.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previousInstance, LPWSTR commandLine, int showCommand);
