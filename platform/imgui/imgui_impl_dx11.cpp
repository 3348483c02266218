#include "platform/imgui/imgui_impl_dx11.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <utility>

#include "platform/com/com_ptr.h"
#include "platform/d3d11/gl_interop.h"
#include "platform/imgui/imgui_bridge.h"

namespace {

// The device the renderer half was started on, kept alive as the kit does.
Microsoft::WRL::ComPtr<ID3D11Device>& RendererDevice() {
  static Microsoft::WRL::ComPtr<ID3D11Device> device;
  return device;
}

ImDrawData*& PendingDrawData() {
  static ImDrawData* pending = nullptr;
  return pending;
}

bool MakeDeviceContextCurrent() {
  DeviceGlInterop interop{};
  if (!RendererDevice() || !GetDeviceGlInterop(RendererDevice().Get(), &interop)) return false;
  return SDL_GL_MakeCurrent(interop.window, interop.glContext) == 0;
}

// Runs inside Present, on the window's framebuffer, after the back buffer was shown.
void DrawPendingFrame() {
  ImDrawData* drawData = std::exchange(PendingDrawData(), nullptr);
  if (drawData == nullptr || !ImGuiBridge::Instance().RendererReady()) return;
  // The draw data belongs to the current context's last rendered frame; anything
  // else is stale (a context switched or a frame begun since).
  if (ImGui::GetDrawData() != drawData || !drawData->Valid) return;
  ImGui_ImplOpenGL3_RenderDrawData(drawData);
}

}  // namespace

bool ImGui_ImplDX11_Init(ID3D11Device* device, ID3D11DeviceContext* deviceContext) {
  if (ImGui::GetCurrentContext() == nullptr || device == nullptr || deviceContext == nullptr) return false;
  ImGuiBridge& bridge = ImGuiBridge::Instance();
  if (bridge.RendererReady()) return false;
  DeviceGlInterop interop{};
  if (!GetDeviceGlInterop(device, &interop)) return false;
  if (SDL_GL_MakeCurrent(interop.window, interop.glContext) != 0) return false;
  if (!ImGui_ImplOpenGL3_Init("#version 450")) return false;
  RendererDevice() = device;
  SetDevicePresentOverlay(device, &DrawPendingFrame);
  bridge.StartRenderer();
  return true;
}

void ImGui_ImplDX11_Shutdown() {
  ImGuiBridge& bridge = ImGuiBridge::Instance();
  if (!bridge.RendererReady()) return;
  SetDevicePresentOverlay(RendererDevice().Get(), nullptr);
  PendingDrawData() = nullptr;
  // Without the GL context the back end's GL names are gone already; its own
  // data is still freed.
  MakeDeviceContextCurrent();
  ImGui_ImplOpenGL3_Shutdown();
  RendererDevice() = nullptr;
  bridge.StopRenderer();
}

void ImGui_ImplDX11_NewFrame() {
  if (!ImGuiBridge::Instance().RendererReady()) return;
  PendingDrawData() = nullptr;  // ImGui reuses the draw data once a new frame starts
  if (MakeDeviceContextCurrent()) ImGui_ImplOpenGL3_NewFrame();
}

void ImGui_ImplDX11_RenderDrawData(ImDrawData* drawData) {
  ImGuiBridge& bridge = ImGuiBridge::Instance();
  if (!bridge.RendererReady() || !bridge.FrameBegun()) return;
  bridge.SetFrameBegun(false);
  PendingDrawData() = drawData;
}
