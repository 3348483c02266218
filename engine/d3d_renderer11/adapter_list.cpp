/*
 * Lists the display adapters through a DXGI factory into one process-wide vector that every later
 * call returns as it is.
 */
#include "engine/d3d_renderer11/adapter_list.h"

#include <cstdlib>
#include <string>

#include "engine/report_error.h"

namespace {

std::vector<AdapterData> s_adapters;

}  // namespace

std::vector<AdapterData>& GetAdapters() {
  // A non-empty list means the work is done; a machine with no adapters runs the enumeration again
  // on each call.
  if (!s_adapters.empty()) return s_adapters;

  Microsoft::WRL::ComPtr<IDXGIFactory> factory;
  const HRESULT hr = CreateDXGIFactory(__uuidof(IDXGIFactory), reinterpret_cast<void**>(factory.GetAddressOf()));
  if (FAILED(hr)) {
    ReportError(hr, std::string("Failed to create DXGIFactory for enumerating adapters."));
    std::exit(-1);
  }
  for (UINT index = 0;; ++index) {
    Microsoft::WRL::ComPtr<IDXGIAdapter> adapter;
    if (factory->EnumAdapters(index, &adapter) == DXGI_ERROR_NOT_FOUND) break;
    if (!adapter) break;
    s_adapters.emplace_back(adapter);
  }
  return s_adapters;
}
