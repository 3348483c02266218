/*
 * Keeps one process-wide bridge whose Start and Stop calls record or clear what each back-end half
 * was started with. Each half counts as ready only while the ImGui context it was started in is
 * still the current one.
 */
#include "platform/imgui/imgui_bridge.h"

#include <SDL.h>
#include <imgui.h>

ImGuiBridge& ImGuiBridge::Instance() {
  static ImGuiBridge bridge;
  return bridge;
}

bool ImGuiBridge::CurrentContextIsOurs() const {
  ImGuiContext* current = ImGui::GetCurrentContext();
  // The begun flag counts only while one of the two recorded contexts is current, so switching to
  // another ImGui context hides it.
  return current != nullptr && (current == m_platformContext || current == m_rendererContext);
}

bool ImGuiBridge::PlatformReady() const {
  return m_platformContext != nullptr && m_platformContext == ImGui::GetCurrentContext();
}

void ImGuiBridge::StartPlatform(HWND window, SDL_Window* sdlWindow) {
  m_platformContext = ImGui::GetCurrentContext();
  m_window = window;
  m_sdlWindow = sdlWindow;
  // A fresh feed drops any pointer, button and modifier state left from an earlier window.
  m_feed = ImGuiMessageFeed(SDL_GetWindowID(sdlWindow));
  m_frameBegun = false;
}

void ImGuiBridge::StopPlatform() {
  m_platformContext = nullptr;
  m_window = nullptr;
  m_sdlWindow = nullptr;
  m_feed = ImGuiMessageFeed();
  m_frameBegun = false;
}

bool ImGuiBridge::RendererReady() const {
  return m_rendererContext != nullptr && m_rendererContext == ImGui::GetCurrentContext();
}

void ImGuiBridge::StartRenderer() { m_rendererContext = ImGui::GetCurrentContext(); }

void ImGuiBridge::StopRenderer() {
  m_rendererContext = nullptr;
  m_frameBegun = false;
}
