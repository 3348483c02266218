#pragma once
// ImGui's Win32 platform back end as the renderer calls it, forwarded to ImGui's
// own SDL2 back end on the SDL window behind the HWND.
#include "platform/win32/win_types.h"

// `hwnd` is the HWND the UI draws on. False when it has no SDL window.
bool ImGui_ImplWin32_Init(void* hwnd);
void ImGui_ImplWin32_Shutdown();
// Starts the platform half of a frame; a frame begun but never rendered is ended
// first, so ImGui::NewFrame may follow.
void ImGui_ImplWin32_NewFrame();

// Hands the message's SDL event to ImGui. Always 0, so every message still goes on
// to the engine's own handlers; nothing happens without an ImGui context or for a
// window the back end was not started on.
LRESULT ImGui_ImplWin32_WndProcHandler(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
