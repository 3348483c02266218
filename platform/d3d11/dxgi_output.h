/*
 * Declares an output as its adapter's snapshot plus an index into its outputs. Holding the
 * snapshot keeps the output usable after the adapter and factory are released.
 */
#pragma once
// One display of the adapter, with its modes.
#include <memory>

#include "platform/com/unknown.h"
#include "platform/d3d11/display_snapshot.h"
#include "platform/d3d11/dxgi.h"

namespace d3d11_layer {

class DxgiOutput final : public RefCounted<IDXGIOutput> {
 public:
  DxgiOutput(std::shared_ptr<const DisplaySnapshot> snapshot, std::size_t index);

  HRESULT GetDesc(DXGI_OUTPUT_DESC* desc) override;
  HRESULT GetDisplayModeList(DXGI_FORMAT format, UINT flags, UINT* numModes, DXGI_MODE_DESC* desc) override;

 private:
  std::shared_ptr<const DisplaySnapshot> m_snapshot;
  std::size_t m_index;
};

}  // namespace d3d11_layer
