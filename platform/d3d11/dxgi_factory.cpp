/*
 * Creates factories, each with a fresh display snapshot that it passes on to the one adapter it
 * can list.
 */
#include "platform/d3d11/dxgi_factory.h"

#include "platform/d3d11/dxgi_adapter.h"

namespace d3d11_layer {

HRESULT DxgiFactory::EnumAdapters(UINT adapter, IDXGIAdapter** out) {
  if (out == nullptr) return DXGI_ERROR_INVALID_CALL;
  *out = nullptr;
  // With no display, index 0 answers NOT_FOUND too, so enumeration finds no adapter.
  if (adapter != 0 || !m_snapshot->hasAdapter) return DXGI_ERROR_NOT_FOUND;
  *out = new DxgiAdapter(m_snapshot);
  return S_OK;
}

}  // namespace d3d11_layer

HRESULT CreateDXGIFactory(REFIID riid, void** factory) {
  if (factory == nullptr) return DXGI_ERROR_INVALID_CALL;
  *factory = nullptr;
  if (!(riid == __uuidof(IDXGIFactory))) return E_NOINTERFACE;
  *factory = static_cast<IDXGIFactory*>(new d3d11_layer::DxgiFactory(d3d11_layer::TakeDisplaySnapshot()));
  return S_OK;
}
