#pragma once
// One output of a display adapter with its description and its display modes
// in the back buffer's format. Enumeration failures are reported and skipped.
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/d3d11/dxgi.h"

class AdapterOutput {
 public:
  explicit AdapterOutput(Microsoft::WRL::ComPtr<IDXGIOutput> output);

  Microsoft::WRL::ComPtr<IDXGIOutput> pOutput;
  DXGI_OUTPUT_DESC outputDescription{};
  std::vector<DXGI_MODE_DESC> modes;
};
