#pragma once
// The DXGI factory: lists the adapter (none without a display).
#include <memory>

#include "platform/com/unknown.h"
#include "platform/d3d11/display_snapshot.h"
#include "platform/d3d11/dxgi.h"

namespace d3d11_layer {

class DxgiFactory final : public RefCounted<IDXGIFactory> {
 public:
  explicit DxgiFactory(std::shared_ptr<const DisplaySnapshot> snapshot) : m_snapshot(std::move(snapshot)) {}

  HRESULT EnumAdapters(UINT adapter, IDXGIAdapter** out) override;

 private:
  std::shared_ptr<const DisplaySnapshot> m_snapshot;
};

}  // namespace d3d11_layer
