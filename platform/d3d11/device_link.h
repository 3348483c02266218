#pragma once
// What a device's children know of their device. Children do not keep the
// device alive (the device's last release takes its GL context with it, and
// process-wide caches release their objects later), so the device severs the
// link when it goes and GetDevice then answers null.
#include "platform/d3d11/d3d11.h"

namespace d3d11_layer {

class DeviceLink {
 public:
  explicit DeviceLink(ID3D11Device* device) : m_device(device) {}

  ID3D11Device* Device() const { return m_device; }
  void Sever() { m_device = nullptr; }

 private:
  ID3D11Device* m_device;
};

}  // namespace d3d11_layer
