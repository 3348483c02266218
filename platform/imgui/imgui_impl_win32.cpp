/*
 * Implements the Win32 platform back-end calls on top of ImGui's SDL2 back end. Init finds the SDL
 * window behind the HWND and records it in the bridge. NewFrame starts the SDL frame, lays the
 * feed's remembered input over it and marks the frame begun, which the renderer half checks before
 * keeping draw data. The message handler turns messages for the recorded window into SDL events.
 */
#include "platform/imgui/imgui_impl_win32.h"

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "platform/imgui/imgui_bridge.h"
#include "platform/win32/sdl_window.h"

bool ImGui_ImplWin32_Init(void* hwnd) {
  if (ImGui::GetCurrentContext() == nullptr) return false;
  ImGuiBridge& bridge = ImGuiBridge::Instance();
  // A second Init in the same context is refused.
  if (bridge.PlatformReady()) return false;
  const auto window = static_cast<HWND>(hwnd);
  SDL_Window* sdlWindow = SdlWindowFromHwnd(window);
  if (sdlWindow == nullptr) return false;
  // The SDL back end is set up with whatever GL context is current on this thread.
  if (!ImGui_ImplSDL2_InitForOpenGL(sdlWindow, SDL_GL_GetCurrentContext())) return false;
  bridge.StartPlatform(window, sdlWindow);
  return true;
}

void ImGui_ImplWin32_Shutdown() {
  ImGuiBridge& bridge = ImGuiBridge::Instance();
  if (!bridge.PlatformReady()) return;
  ImGui_ImplSDL2_Shutdown();
  bridge.StopPlatform();
}

void ImGui_ImplWin32_NewFrame() {
  ImGuiBridge& bridge = ImGuiBridge::Instance();
  if (!bridge.PlatformReady()) return;
  // Two views may each start a frame before one present: the earlier one is
  // dropped (its picture was cleared by the later view anyway).
  if (ImGui::GetCurrentContext()->WithinFrameScope) ImGui::EndFrame();
  ImGui_ImplSDL2_NewFrame();
  // This must follow the SDL back end's NewFrame, which fills in the frame's input and would
  // otherwise overwrite the feed's additions.
  bridge.Feed().ApplyToFrame(ImGui::GetIO());
  bridge.SetFrameBegun(true);
}

LRESULT ImGui_ImplWin32_WndProcHandler(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (ImGui::GetCurrentContext() == nullptr) return 0;
  ImGuiBridge& bridge = ImGuiBridge::Instance();
  // Messages for any other window are ignored.
  if (!bridge.PlatformReady() || hwnd != bridge.Window()) return 0;
  SDL_Event event;
  if (bridge.Feed().EventForMessage(message, wParam, lParam, event)) ImGui_ImplSDL2_ProcessEvent(&event);
  return 0;
}
