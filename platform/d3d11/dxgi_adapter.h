#pragma once
// The one adapter: the OpenGL implementation behind SDL's video driver.
#include <memory>

#include "platform/com/unknown.h"
#include "platform/d3d11/display_snapshot.h"
#include "platform/d3d11/dxgi.h"

namespace d3d11_layer {

class DxgiAdapter final : public RefCounted<IDXGIAdapter> {
 public:
  explicit DxgiAdapter(std::shared_ptr<const DisplaySnapshot> snapshot) : m_snapshot(std::move(snapshot)) {}

  HRESULT EnumOutputs(UINT output, IDXGIOutput** out) override;
  HRESULT GetDesc(DXGI_ADAPTER_DESC* desc) override;

 private:
  std::shared_ptr<const DisplaySnapshot> m_snapshot;
};

}  // namespace d3d11_layer
