#pragma once
// What a device's children know of their device, and what its swap chain
// draws over each presented frame. Children do not keep the
// device alive (the device's last release takes its GL context with it, and
// process-wide caches release their objects later), so the device severs the
// link when it goes and GetDevice then answers null.
#include <functional>

#include "platform/d3d11/d3d11.h"

namespace d3d11_layer {

class DeviceLink {
 public:
  explicit DeviceLink(ID3D11Device* device) : m_device(device) {}

  ID3D11Device* Device() const { return m_device; }
  void Sever() {
    m_device = nullptr;
    m_presentOverlay = nullptr;
  }

  // What the device's swap chain draws on the window after showing the back
  // buffer and before the swap (the UI).
  const std::function<void()>& PresentOverlay() const { return m_presentOverlay; }
  void SetPresentOverlay(std::function<void()> overlay) { m_presentOverlay = std::move(overlay); }

 private:
  ID3D11Device* m_device;
  std::function<void()> m_presentOverlay;
};

}  // namespace d3d11_layer
