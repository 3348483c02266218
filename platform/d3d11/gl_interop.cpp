/*
 * Reaches the layer's own Device from a plain ID3D11Device with dynamic_cast; a null device, one
 * of another class or one whose GL context is no longer alive gives false before anything is read
 * or set.
 */
#include "platform/d3d11/gl_interop.h"

#include "platform/d3d11/device.h"

bool GetDeviceGlInterop(ID3D11Device* device, DeviceGlInterop* interop) {
  auto* ours = device != nullptr ? dynamic_cast<d3d11_layer::Device*>(device) : nullptr;
  if (ours == nullptr || interop == nullptr || !ours->Gl()->IsAlive()) return false;
  *interop = DeviceGlInterop{ours->Gl()->Window(), ours->Gl()->NativeContext()};
  return true;
}

bool SetDevicePresentOverlay(ID3D11Device* device, std::function<void()> overlay) {
  auto* ours = device != nullptr ? dynamic_cast<d3d11_layer::Device*>(device) : nullptr;
  if (ours == nullptr || !ours->Gl()->IsAlive()) return false;
  ours->Link()->SetPresentOverlay(std::move(overlay));
  return true;
}
