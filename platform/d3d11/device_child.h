#pragma once
// The part every object a device creates shares: its reference count and the
// link back to its device.
#include <memory>

#include "platform/com/unknown.h"
#include "platform/d3d11/d3d11.h"
#include "platform/d3d11/device_link.h"

namespace d3d11_layer {

template <typename Interface>
class DeviceChild : public RefCounted<Interface> {
 public:
  // The device with a new reference; null once the device is gone.
  void GetDevice(ID3D11Device** device) override {
    if (device == nullptr) return;
    ID3D11Device* owner = m_link != nullptr ? m_link->Device() : nullptr;
    if (owner != nullptr) owner->AddRef();
    *device = owner;
  }

 protected:
  explicit DeviceChild(std::shared_ptr<const DeviceLink> link) : m_link(std::move(link)) {}

 private:
  std::shared_ptr<const DeviceLink> m_link;
};

}  // namespace d3d11_layer
