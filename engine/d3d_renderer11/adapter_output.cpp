/*
 * Describes one output and lists its R8G8B8A8_UNORM display modes, interlaced ones included, by
 * two calls: one for the count, then one that fills a vector of that size.
 */
#include "engine/d3d_renderer11/adapter_output.h"

#include <string>

#include "engine/report_error.h"

AdapterOutput::AdapterOutput(Microsoft::WRL::ComPtr<IDXGIOutput> output) : pOutput(std::move(output)) {
  HRESULT hr = pOutput->GetDesc(&outputDescription);
  if (FAILED(hr)) ReportError(hr, std::string("Failed to get description for IDXGIOutput."));

  UINT count = 0;
  hr = pOutput->GetDisplayModeList(DXGI_FORMAT_R8G8B8A8_UNORM, DXGI_ENUM_MODES_INTERLACED, &count, nullptr);
  if (FAILED(hr)) {
    ReportError(hr, std::string("Failed to get number of modes for IDXGIOutput."));
    count = 0;
  }
  // After a failed count the vector stays empty and the second call has nothing to fill.
  modes.resize(count);
  hr = pOutput->GetDisplayModeList(DXGI_FORMAT_R8G8B8A8_UNORM, DXGI_ENUM_MODES_INTERLACED, &count, modes.data());
  if (FAILED(hr)) ReportError(hr, std::string("Failed to get modes for IDXGIOutput."));
  // The list never holds more than the output said it filled.
  if (count < modes.size()) modes.resize(count);
}
