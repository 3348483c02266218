#include "platform/d3d11/gl_interop.h"

#include "platform/d3d11/device.h"
#include "platform/d3d11/swap_chain.h"

bool GetDeviceGlInterop(ID3D11Device* device, DeviceGlInterop* interop) {
  auto* ours = device != nullptr ? dynamic_cast<d3d11_layer::Device*>(device) : nullptr;
  if (ours == nullptr || interop == nullptr || !ours->Gl()->IsAlive()) return false;
  *interop = DeviceGlInterop{ours->Gl()->Window(), ours->Gl()->NativeContext()};
  return true;
}

bool SetPresentOverlay(IDXGISwapChain* swapChain, std::function<void()> overlay) {
  auto* ours = swapChain != nullptr ? dynamic_cast<d3d11_layer::SwapChain*>(swapChain) : nullptr;
  if (ours == nullptr) return false;
  ours->SetOverlay(std::move(overlay));
  return true;
}
