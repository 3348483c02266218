/*
 * Answers adapter queries from the shared display snapshot, handing each new output the same
 * snapshot and its index.
 */
#include "platform/d3d11/dxgi_adapter.h"

#include <cstdint>
#include <cwchar>
#include <iterator>

#include "platform/d3d11/dxgi_output.h"

namespace d3d11_layer {

HRESULT DxgiAdapter::EnumOutputs(UINT output, IDXGIOutput** out) {
  if (out == nullptr) return DXGI_ERROR_INVALID_CALL;
  *out = nullptr;
  if (output >= m_snapshot->outputs.size()) return DXGI_ERROR_NOT_FOUND;
  *out = new DxgiOutput(m_snapshot, output);
  return S_OK;
}

HRESULT DxgiAdapter::GetDesc(DXGI_ADAPTER_DESC* desc) {
  if (desc == nullptr) return E_INVALIDARG;
  *desc = DXGI_ADAPTER_DESC{};
  // Copies at most one character short of the array, and the zeroed desc keeps a truncated name
  // terminated.
  std::wcsncpy(desc->Description, m_snapshot->adapterDescription.c_str(), std::size(desc->Description) - 1);
  desc->SharedSystemMemory = m_snapshot->sharedSystemMemory;
  desc->AdapterLuid = LUID{1, 0};
  return S_OK;
}

}  // namespace d3d11_layer
