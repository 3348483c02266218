#pragma once
// ImGui's Direct3D 11 renderer back end as the renderer calls it, forwarded to
// ImGui's own OpenGL3 back end in the device's GL context. The UI is drawn on the
// window when the swap chain presents, after the back buffer has been copied to
// it, so it lies over the finished frame the right way up.
#include "platform/d3d11/d3d11.h"

struct ImDrawData;

// False without an ImGui context, for a device of another kind, or when the GL
// back end cannot start.
bool ImGui_ImplDX11_Init(ID3D11Device* device, ID3D11DeviceContext* deviceContext);
void ImGui_ImplDX11_Shutdown();
void ImGui_ImplDX11_NewFrame();
// Keeps `drawData` for the next present of the device's swap chain. Only a frame
// begun with ImGui_ImplWin32_NewFrame is drawn, and only once.
void ImGui_ImplDX11_RenderDrawData(ImDrawData* drawData);
