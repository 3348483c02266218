/*
 * Holds one adapter's description and every output it reports, each wrapped as an AdapterOutput
 * that reads its own modes.
 */
#include "engine/d3d_renderer11/adapter_data.h"

#include <string>

#include "engine/report_error.h"

AdapterData::AdapterData(Microsoft::WRL::ComPtr<IDXGIAdapter> adapter) : pAdapter(std::move(adapter)) {
  const HRESULT hr = pAdapter->GetDesc(&description);
  // A failed description is reported, the zeroed one stays, and the outputs are still listed.
  if (FAILED(hr)) ReportError(hr, std::string("Failed to get description for IDXGIAdapter."));

  for (UINT index = 0;; ++index) {
    Microsoft::WRL::ComPtr<IDXGIOutput> output;
    if (pAdapter->EnumOutputs(index, &output) == DXGI_ERROR_NOT_FOUND) break;
    if (!output) break;
    outputs.emplace_back(output);
  }
}
