// D3D11CreateDevice and D3D11CreateDeviceAndSwapChain: argument checks as
// Direct3D makes them, then one GL 4.5 core context (on the swap chain's window,
// or on a hidden window of its own) for the new device.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/d3d11/d3d11.h"
#include "platform/d3d11/device.h"
#include "platform/d3d11/device_context.h"
#include "platform/d3d11/display_snapshot.h"
#include "platform/d3d11/dxgi_adapter.h"
#include "platform/d3d11/swap_chain.h"
#include "platform/d3d11/texture_2d.h"
#include "platform/win32/sdl_window.h"

namespace {

using d3d11_layer::Device;

// This is the level the device actually supports; requests above it cannot be met.
constexpr D3D_FEATURE_LEVEL kDeviceFeatureLevel = D3D_FEATURE_LEVEL_11_0;

bool KnownFeatureLevel(D3D_FEATURE_LEVEL level) {
  switch (level) {
    case D3D_FEATURE_LEVEL_9_1:
    case D3D_FEATURE_LEVEL_9_2:
    case D3D_FEATURE_LEVEL_9_3:
    case D3D_FEATURE_LEVEL_10_0:
    case D3D_FEATURE_LEVEL_10_1:
    case D3D_FEATURE_LEVEL_11_0:
    case D3D_FEATURE_LEVEL_11_1: return true;
  }
  return false;
}

// The first requested level the device can be; the device itself is always 11_0.
HRESULT ChooseFeatureLevel(const D3D_FEATURE_LEVEL* levels, UINT count, D3D_FEATURE_LEVEL* chosen) {
  // A null list with count 0 selects 11_0; a null list with a nonzero count is an error.
  if (levels == nullptr) {
    if (count != 0) return E_INVALIDARG;
    *chosen = kDeviceFeatureLevel;
    return S_OK;
  }
  if (count == 0) return E_INVALIDARG;
  // Every entry is checked before any is chosen, so an unknown level anywhere in the list fails
  // the call.
  for (UINT i = 0; i < count; ++i) {
    if (!KnownFeatureLevel(levels[i])) return E_INVALIDARG;
  }
  for (UINT i = 0; i < count; ++i) {
    // The first level not above 11_0 wins; for example, {11_1, 10_0} yields 10_0.
    if (levels[i] <= kDeviceFeatureLevel) {
      *chosen = levels[i];
      return S_OK;
    }
  }
  // This is reached only when every requested level is above 11_0, for example {11_1}.
  return DXGI_ERROR_UNSUPPORTED;
}

HRESULT CheckDriver(IDXGIAdapter* adapter, D3D_DRIVER_TYPE driverType, HMODULE software, UINT sdkVersion) {
  if (sdkVersion != D3D11_SDK_VERSION) return E_INVALIDARG;
  // An explicit adapter requires D3D_DRIVER_TYPE_UNKNOWN and must be this layer's DxgiAdapter.
  if (adapter != nullptr) {
    if (driverType != D3D_DRIVER_TYPE_UNKNOWN) return E_INVALIDARG;
    return dynamic_cast<d3d11_layer::DxgiAdapter*>(adapter) != nullptr ? S_OK : E_INVALIDARG;
  }
  switch (driverType) {
    case D3D_DRIVER_TYPE_HARDWARE:
    case D3D_DRIVER_TYPE_WARP:
    case D3D_DRIVER_TYPE_REFERENCE: return S_OK;
    // A software driver with no module is an argument error; with a module, it is not implemented.
    case D3D_DRIVER_TYPE_SOFTWARE: return software == nullptr ? E_INVALIDARG : E_NOTIMPL;
    case D3D_DRIVER_TYPE_NULL: return E_NOTIMPL;
    default: return E_INVALIDARG;
  }
}

// A debug context reports every error through the debug output; tests always get one.
bool WantsDebugContext(UINT flags) {
  return (flags & D3D11_CREATE_DEVICE_DEBUG) != 0 || std::getenv("OSTREL_UNDER_TEST") != nullptr;
}

HRESULT CheckSwapChainDesc(const DXGI_SWAP_CHAIN_DESC& desc) {
  // BufferCount must be between 1 and 16.
  if (desc.OutputWindow == nullptr || desc.BufferCount == 0 || desc.BufferCount > 16) return DXGI_ERROR_INVALID_CALL;
  if (!d3d11_layer::IsDisplayFormat(desc.BufferDesc.Format)) return DXGI_ERROR_INVALID_CALL;
  // A sample count of 0 is rejected as invalid before the multisampling check returns E_NOTIMPL.
  if (desc.SampleDesc.Count == 0) return DXGI_ERROR_INVALID_CALL;
  if (desc.SampleDesc.Count != 1 || desc.SampleDesc.Quality != 0) return E_NOTIMPL;
  if (desc.BufferDesc.Width > D3D11_REQ_TEXTURE2D_U_OR_V_DIMENSION ||
      desc.BufferDesc.Height > D3D11_REQ_TEXTURE2D_U_OR_V_DIMENSION) {
    return DXGI_ERROR_INVALID_CALL;
  }
  return S_OK;
}

// Hands out the device and its context; without either output the device goes again.
HRESULT Deliver(Device* device, D3D_FEATURE_LEVEL level, ID3D11Device** deviceOut, D3D_FEATURE_LEVEL* levelOut,
                ID3D11DeviceContext** contextOut) {
  // The level and the context are delivered even when the device itself is not requested.
  if (levelOut != nullptr) *levelOut = level;
  if (contextOut != nullptr) device->GetImmediateContext(contextOut);
  // The new device's single reference either goes to `deviceOut` or is released here; S_FALSE
  // tells the caller that nothing was kept.
  if (deviceOut == nullptr) {
    device->Release();
    return S_FALSE;
  }
  *deviceOut = device;
  return S_OK;
}

}  // namespace

HRESULT D3D11CreateDevice(IDXGIAdapter* adapter, D3D_DRIVER_TYPE driverType, HMODULE software, UINT flags,
                          const D3D_FEATURE_LEVEL* featureLevels, UINT numFeatureLevels, UINT sdkVersion,
                          ID3D11Device** device, D3D_FEATURE_LEVEL* featureLevel,
                          ID3D11DeviceContext** immediateContext) {
  // The outputs are cleared first, so every failure path leaves them null.
  if (device != nullptr) *device = nullptr;
  if (immediateContext != nullptr) *immediateContext = nullptr;
  // A context without its device would outlive the GL context it draws with.
  if (device == nullptr && immediateContext != nullptr) return E_INVALIDARG;
  HRESULT hr = CheckDriver(adapter, driverType, software, sdkVersion);
  if (FAILED(hr)) return hr;
  D3D_FEATURE_LEVEL level{};
  hr = ChooseFeatureLevel(featureLevels, numFeatureLevels, &level);
  if (FAILED(hr)) return hr;

  std::string error;
  // Without a window, the GL context sits on a hidden window of its own.
  auto gl = gl_backend::GlContext::CreateHidden(WantsDebugContext(flags), &error);
  if (gl == nullptr) {
    std::fprintf(stderr, "D3D11CreateDevice: %s\n", error.c_str());
    return DXGI_ERROR_UNSUPPORTED;
  }
  // The new Device starts with one reference, which Deliver passes on or releases.
  return Deliver(new Device(std::move(gl), level), level, device, featureLevel, immediateContext);
}

HRESULT D3D11CreateDeviceAndSwapChain(IDXGIAdapter* adapter, D3D_DRIVER_TYPE driverType, HMODULE software, UINT flags,
                                      const D3D_FEATURE_LEVEL* featureLevels, UINT numFeatureLevels, UINT sdkVersion,
                                      const DXGI_SWAP_CHAIN_DESC* swapChainDesc, IDXGISwapChain** swapChain,
                                      ID3D11Device** device, D3D_FEATURE_LEVEL* featureLevel,
                                      ID3D11DeviceContext** immediateContext) {
  if (swapChain != nullptr) *swapChain = nullptr;
  if (device != nullptr) *device = nullptr;
  if (immediateContext != nullptr) *immediateContext = nullptr;
  // A swap chain cannot be created without both its descriptor and its output pointer.
  if (swapChainDesc == nullptr || swapChain == nullptr) return E_INVALIDARG;
  if (device == nullptr && immediateContext != nullptr) return E_INVALIDARG;
  HRESULT hr = CheckDriver(adapter, driverType, software, sdkVersion);
  if (FAILED(hr)) return hr;
  D3D_FEATURE_LEVEL level{};
  hr = ChooseFeatureLevel(featureLevels, numFeatureLevels, &level);
  if (FAILED(hr)) return hr;
  hr = CheckSwapChainDesc(*swapChainDesc);
  if (FAILED(hr)) return hr;

  SDL_Window* window = SdlWindowFromHwnd(swapChainDesc->OutputWindow);
  // Only windows created through SDL with OpenGL enabled can carry the GL context.
  if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) == 0) return DXGI_ERROR_INVALID_CALL;
  std::string error;
  auto gl = gl_backend::GlContext::CreateOnWindow(window, WantsDebugContext(flags), &error);
  if (gl == nullptr) {
    std::fprintf(stderr, "D3D11CreateDeviceAndSwapChain: %s\n", error.c_str());
    return DXGI_ERROR_UNSUPPORTED;
  }

  // The descriptor is copied so that a zero width or height can be filled in without touching the
  // caller's struct.
  DXGI_SWAP_CHAIN_DESC desc = *swapChainDesc;
  if (desc.BufferDesc.Width == 0 || desc.BufferDesc.Height == 0) {
    // Direct3D takes a zero size from the window's client area.
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    // A drawable size of 0, such as from a minimized window, becomes 1 so the back buffer is never
    // empty.
    if (desc.BufferDesc.Width == 0) desc.BufferDesc.Width = static_cast<UINT>(width > 0 ? width : 1);
    if (desc.BufferDesc.Height == 0) desc.BufferDesc.Height = static_cast<UINT>(height > 0 ? height : 1);
  }
  D3D11_TEXTURE2D_DESC bufferDesc{};
  bufferDesc.Width = desc.BufferDesc.Width;
  bufferDesc.Height = desc.BufferDesc.Height;
  bufferDesc.MipLevels = 1;
  bufferDesc.ArraySize = 1;
  bufferDesc.Format = desc.BufferDesc.Format;
  bufferDesc.SampleDesc = {1, 0};
  bufferDesc.Usage = D3D11_USAGE_DEFAULT;
  // Swap chain buffer usage becomes texture bind flags: render target output maps to RENDER_TARGET
  // and shader input to SHADER_RESOURCE.
  if ((desc.BufferUsage & DXGI_USAGE_RENDER_TARGET_OUTPUT) != 0) bufferDesc.BindFlags |= D3D11_BIND_RENDER_TARGET;
  if ((desc.BufferUsage & DXGI_USAGE_SHADER_INPUT) != 0) bufferDesc.BindFlags |= D3D11_BIND_SHADER_RESOURCE;
  Microsoft::WRL::ComPtr<Device> newDevice;
  // Attach takes the constructor's reference, so an early return at the texture check releases the
  // device.
  newDevice.Attach(new Device(gl, level));
  // The same GL context serves the device, the back buffer texture and the swap chain.
  auto backBufferGl = gl_backend::GlTexture::Create(
      gl, gl_backend::GlTextureShape{bufferDesc.Width, bufferDesc.Height, 1, false}, bufferDesc.Format, nullptr);
  if (backBufferGl == nullptr) return E_OUTOFMEMORY;
  Microsoft::WRL::ComPtr<d3d11_layer::Texture2D> backBuffer;
  backBuffer.Attach(new d3d11_layer::Texture2D(newDevice->Link(), bufferDesc, std::move(backBufferGl)));

  // Fullscreen is requested only when the descriptor says Windowed is FALSE.
  if (desc.Windowed == FALSE) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN);
  *swapChain = new d3d11_layer::SwapChain(desc, gl, newDevice->Link(), backBuffer.Get());
  // Detach hands the device's reference to Deliver, which gives it to the caller or releases it.
  return Deliver(newDevice.Detach(), level, device, featureLevel, immediateContext);
}
