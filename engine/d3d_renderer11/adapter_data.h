#pragma once
// One DXGI adapter with its description and its outputs.
#include <vector>

#include "engine/d3d_renderer11/adapter_output.h"
#include "platform/com/com_ptr.h"
#include "platform/d3d11/dxgi.h"

class AdapterData {
 public:
  explicit AdapterData(Microsoft::WRL::ComPtr<IDXGIAdapter> adapter);

  Microsoft::WRL::ComPtr<IDXGIAdapter> pAdapter;
  DXGI_ADAPTER_DESC description{};
  std::vector<AdapterOutput> outputs;
};
