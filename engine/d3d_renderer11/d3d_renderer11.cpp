/*
 * Builds the Direct3D 11 device, immediate context and swap chain for the window, then the back
 * buffer's view, a depth-stencil buffer and view of the same size, the start states, the viewport,
 * the UI library's back ends and the sprite font. Per frame, VPreRender pushes and clears the back
 * buffer and opens a UI frame when none is open, VPresent draws that frame and presents, and
 * VPostRender pops the target. Render targets form a stack whose top is what is bound, and
 * m_userInterfaceFrameOpen ties the frame opened in VPreRender to the one drawn in VPresent.
 */
#include "engine/d3d_renderer11/d3d_renderer11.h"

#include <imgui.h>

#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/app_window.h"
#include "engine/com_exception.h"
#include "engine/d3d_renderer11/adapter_list.h"
#include "engine/d3d_renderer11/start_states.h"
#include "engine/report_error.h"
#include "platform/com/com_init.h"
#include "platform/dxtk/sprite_batch.h"
#include "platform/dxtk/sprite_font.h"
#include "platform/imgui/imgui_impl_dx11.h"
#include "platform/imgui/imgui_impl_win32.h"
#include "platform/math/directx_math.h"
#include "platform/win32/win_user.h"

using Microsoft::WRL::ComPtr;

namespace {

constexpr const char* kSpriteFontFile = "data/fonts/comic_sans_ms_16.sprite";

// Only failure codes throw; the COMException names Initialize and the caller's line.
void ThrowIfFailed(HRESULT hr, const char* message, int line) {
  if (FAILED(hr)) throw COMException(hr, message, __FILE__, "D3DRenderer11::Initialize", line);
}

}  // namespace

D3DRenderer11::D3DRenderer11() = default;

// The UI back ends shut down in the body, while the device and context members are still held,
// since members are released only after it; without a started UI this does nothing.
D3DRenderer11::~D3DRenderer11() { StopUserInterface(); }

bool D3DRenderer11::Initialize(const AppWindow& window) {
  if (!DirectX::XMVerifyCPUSupport()) {
    ReportError(std::string("This processor lacks the vector instructions the renderer needs."));
    return false;
  }
  // GetAdapters builds the list on first use and ends the process when no DXGI factory can be
  // made.
  if (GetAdapters().empty()) {
    ReportError(std::string("No IDXGI Adapters found."));
    return false;
  }

  // The one size sizes the back buffer, the depth buffer and the viewport alike, so the three
  // match.
  const UINT width = static_cast<UINT>(window.GetWidth());
  const UINT height = static_cast<UINT>(window.GetHeight());

  DXGI_SWAP_CHAIN_DESC swapChainDesc{};
  swapChainDesc.BufferDesc.Width = width;
  swapChainDesc.BufferDesc.Height = height;
  // A 0/1 refresh rate leaves the rate to DXGI; one buffer, the discard effect and no
  // multisampling.
  swapChainDesc.BufferDesc.RefreshRate = {0, 1};
  swapChainDesc.BufferDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
  swapChainDesc.BufferDesc.ScanlineOrdering = DXGI_MODE_SCANLINE_ORDER_UNSPECIFIED;
  swapChainDesc.BufferDesc.Scaling = DXGI_MODE_SCALING_UNSPECIFIED;
  swapChainDesc.SampleDesc = {1, 0};
  swapChainDesc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
  swapChainDesc.BufferCount = 1;
  swapChainDesc.OutputWindow = window.GetHwnd();
  swapChainDesc.Windowed = window.GetParams().windowed ? TRUE : FALSE;
  swapChainDesc.SwapEffect = DXGI_SWAP_EFFECT_DISCARD;
  swapChainDesc.Flags = DXGI_SWAP_CHAIN_FLAG_ALLOW_MODE_SWITCH;

  // Only level 11.0 is asked for, so a device below it fails creation and Initialize throws.
  const D3D_FEATURE_LEVEL featureLevel = D3D_FEATURE_LEVEL_11_0;
  // A null adapter makes the device on the default adapter, not on one picked from the list.
  HRESULT hr =
      D3D11CreateDeviceAndSwapChain(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, &featureLevel, 1, D3D11_SDK_VERSION,
                                    &swapChainDesc, &m_swapChain, &m_device, nullptr, &m_deviceContext);
  ThrowIfFailed(hr, "Failed to create the swap chain, Direct3D device, and Direct3D device context.", __LINE__);

  // Buffer 0 is the back buffer; the view made on it is the one VPreRender pushes and clears.
  hr = m_swapChain->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void**>(m_backBuffer.GetAddressOf()));
  ThrowIfFailed(hr, "Failed to get back buffer.", __LINE__);

  hr = m_device->CreateRenderTargetView(m_backBuffer.Get(), nullptr, &m_renderTargetView);
  ThrowIfFailed(hr, "Failed to create render target view.", __LINE__);

  // Same size and single sample as the back buffer, so the two can be bound together; 24-bit depth
  // with 8 bits of stencil for the start state's stencil counts.
  D3D11_TEXTURE2D_DESC depthDesc{};
  depthDesc.Width = width;
  depthDesc.Height = height;
  depthDesc.MipLevels = 1;
  depthDesc.ArraySize = 1;
  depthDesc.Format = DXGI_FORMAT_D24_UNORM_S8_UINT;
  depthDesc.SampleDesc = {1, 0};
  depthDesc.Usage = D3D11_USAGE_DEFAULT;
  depthDesc.BindFlags = D3D11_BIND_DEPTH_STENCIL;
  depthDesc.CPUAccessFlags = 0;
  depthDesc.MiscFlags = 0;
  hr = m_device->CreateTexture2D(&depthDesc, nullptr, &m_depthStencilBuffer);
  ThrowIfFailed(hr, "Failed to create depth stencil buffer.", __LINE__);

  D3D11_DEPTH_STENCIL_VIEW_DESC depthViewDesc{};
  depthViewDesc.Format = DXGI_FORMAT_D24_UNORM_S8_UINT;
  depthViewDesc.ViewDimension = D3D11_DSV_DIMENSION_TEXTURE2D;
  depthViewDesc.Flags = 0;
  depthViewDesc.Texture2D.MipSlice = 0;
  hr = m_device->CreateDepthStencilView(m_depthStencilBuffer.Get(), &depthViewDesc, &m_depthStencilView);
  ThrowIfFailed(hr, "Failed to create depth stencil view.", __LINE__);

  const D3D11_DEPTH_STENCIL_DESC depthStencilDesc = StartDepthStencilDesc();
  hr = m_device->CreateDepthStencilState(&depthStencilDesc, &m_depthStencilState);
  ThrowIfFailed(hr, "Failed to create depth stencil state.", __LINE__);
  // Reference 1; the start state's ALWAYS stencil test and its ops never use it.
  m_deviceContext->OMSetDepthStencilState(m_depthStencilState.Get(), 1);

  // Full window, depth 0 to 1; VPopRenderTarget sets it again whenever it rebinds a lower target.
  m_viewport = D3D11_VIEWPORT{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, 1.0f};
  m_deviceContext->RSSetViewports(1, &m_viewport);

  const D3D11_RASTERIZER_DESC rasterizerDesc = StartRasterizerDesc();
  hr = m_device->CreateRasterizerState(&rasterizerDesc, &m_rasterizerState);
  ThrowIfFailed(hr, "Failed to create rasterizer state.", __LINE__);
  m_deviceContext->RSSetState(m_rasterizerState.Get());

  // The image loaders need COM on this thread.
  hr = CoInitialize(nullptr);
  // COM already started on this thread returns S_FALSE, a success code, so it does not throw.
  ThrowIfFailed(hr, "Failed to CoInitialize.", __LINE__);

  // Kept so that VPreRender can tell whether the window still exists before a UI frame.
  m_window = window.GetHwnd();
  // The UI's DirectX half takes the device and context, so it starts only after they exist.
  StartUserInterface(m_window);

  m_spriteBatch = std::make_unique<DirectX::SpriteBatch>(m_deviceContext.Get());
  // Each char is widened to one wchar_t, which holds exactly for an ASCII path like this one.
  const std::wstring fontFile(kSpriteFontFile, kSpriteFontFile + std::char_traits<char>::length(kSpriteFontFile));
  // A font that cannot be loaded is reported and Initialize returns false; the device, UI and
  // batch made before it are released with the renderer.
  try {
    m_spriteFont = std::make_unique<DirectX::SpriteFont>(m_device.Get(), fontFile.c_str());
  } catch (const std::exception& exception) {
    // A font that is not there most often means the program was started outside
    // the folder that holds its content; one that is there is broken in itself.
    std::error_code error;
    // The error_code overload does not throw; an error reads as absent and adds the hint.
    const bool there = std::filesystem::exists(kSpriteFontFile, error);
    ReportError("Failed to load the sprite font \"" + std::string(kSpriteFontFile) + "\": " + exception.what() +
                (there ? "" : "\nThe program reads its content from the folder it is started in."));
    return false;
  }
  return true;
}

void D3DRenderer11::StartUserInterface(HWND window) {
  // Checked against the headers this program was built with, whatever their version.
  IMGUI_CHECKVERSION();
  // The context is kept so that StopUserInterface can make it current again before shutting down.
  m_userInterface = ImGui::CreateContext();
  // Platform half first, then the DirectX half; StopUserInterface undoes them in reverse.
  ImGui_ImplWin32_Init(window);
  ImGui_ImplDX11_Init(m_device.Get(), m_deviceContext.Get());
  ImGui::StyleColorsLight();
}

void D3DRenderer11::StopUserInterface() {
  // Null before start-up reached the UI or after a stop, so a second call does nothing.
  if (m_userInterface == nullptr) return;
  // Made current first, as the shutdown calls act on the current context.
  ImGui::SetCurrentContext(m_userInterface);
  ImGui_ImplDX11_Shutdown();
  ImGui_ImplWin32_Shutdown();
  ImGui::DestroyContext(m_userInterface);
  m_userInterface = nullptr;
}

void D3DRenderer11::VSetClearColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  // Example: 20, 20, 200, 255 becomes about 0.078, 0.078, 0.784, 1.0.
  m_clearColor = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

void D3DRenderer11::VSetClearColor(float r, float g, float b, float a) { m_clearColor = {r, g, b, a}; }

bool D3DRenderer11::VPreRender() {
  // The back buffer goes onto the stack first, so VPostRender's pop takes it off; the viewport is
  // left as it is.
  VPushRenderTarget(m_renderTargetView, m_depthStencilView);
  m_deviceContext->ClearRenderTargetView(m_renderTargetView.Get(), m_clearColor.data());
  // Depth 1 is the far end, so under the LESS test the first surface drawn at a pixel passes;
  // stencil 0 starts the counts.
  m_deviceContext->ClearDepthStencilView(m_depthStencilView.Get(), D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL, 1.0f, 0);
  // One UI frame per present: a second view drawing in the same frame adds its
  // windows to the frame already open instead of discarding the first view's.
  if (m_userInterface != nullptr && !m_userInterfaceFrameOpen) {
    ImGui_ImplDX11_NewFrame();
    // The engine may run one more frame after the window is gone; the platform
    // half would read the size of a window that no longer exists, so the UI
    // keeps the last one.
    if (IsWindow(m_window)) ImGui_ImplWin32_NewFrame();
    ImGui::NewFrame();
    m_userInterfaceFrameOpen = true;
  }
  return true;
}

bool D3DRenderer11::VPresent() {
  // The UI library renders only a frame it has begun; a loop iteration in which
  // no view drew shows the back buffer as it is.
  if (m_userInterfaceFrameOpen) {
    ImGui::Render();
    ImGui_ImplDX11_RenderDrawData(ImGui::GetDrawData());
    // Cleared so that the next VPreRender opens a fresh frame.
    m_userInterfaceFrameOpen = false;
  }
  m_swapChain->Present(m_syncInterval, 0);
  return true;
}

bool D3DRenderer11::VPostRender() {
  // The pop takes whatever is on top, so pushes and pops made within the frame must pair up for
  // the back buffer to be the one popped here.
  VPopRenderTarget();
  return true;
}

void D3DRenderer11::VPushRenderTarget(UINT viewCount, ComPtr<ID3D11RenderTargetView> renderTargetView,
                                      ComPtr<ID3D11DepthStencilView> depthStencilView) {
  // The pair is stored first and bound from the stack's own copy.
  m_renderTargetStack.emplace(std::move(renderTargetView), std::move(depthStencilView));
  auto& [view, depthView] = m_renderTargetStack.top();
  m_deviceContext->OMSetRenderTargets(viewCount, view.GetAddressOf(), depthView.Get());
}

void D3DRenderer11::VPushRenderTarget(ComPtr<ID3D11RenderTargetView> renderTargetView,
                                      ComPtr<ID3D11DepthStencilView> depthStencilView) {
  VPushRenderTarget(1, std::move(renderTargetView), std::move(depthStencilView));
}

void D3DRenderer11::VPopRenderTarget() {
  // Popping an empty stack does nothing.
  if (m_renderTargetStack.empty()) return;
  m_renderTargetStack.pop();
  if (m_renderTargetStack.empty()) return;
  auto& [view, depthView] = m_renderTargetStack.top();
  // The rebind uses one view, whatever count the pair was pushed with, and restores the
  // full-window viewport that a popped target may have changed.
  m_deviceContext->OMSetRenderTargets(1, view.GetAddressOf(), depthView.Get());
  m_deviceContext->RSSetViewports(1, &m_viewport);
}
