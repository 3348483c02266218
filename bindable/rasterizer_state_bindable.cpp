/*
 * Creates a rasterizer state, by default the renderer's start state, throws COMException when the
 * device refuses it, and sets it on the rasterizer stage when bound.
 */
#include "bindable/rasterizer_state_bindable.h"

#include "engine/com_exception.h"
#include "engine/d3d_renderer11/start_states.h"

// Taking StartRasterizerDesc keeps this default identical to the state the renderer binds at
// start.
D3D11_RASTERIZER_DESC RasterizerStateBindable::DefaultDesc() { return StartRasterizerDesc(); }

RasterizerStateBindable::RasterizerStateBindable(ID3D11Device* device) {
  const D3D11_RASTERIZER_DESC desc = DefaultDesc();
  Create(device, &desc);
}

RasterizerStateBindable::RasterizerStateBindable(ID3D11Device* device, const D3D11_RASTERIZER_DESC* desc) {
  Create(device, desc);
}

void RasterizerStateBindable::Create(ID3D11Device* device, const D3D11_RASTERIZER_DESC* desc) {
  const HRESULT hr = device->CreateRasterizerState(desc, &m_rasterizerState);
  if (FAILED(hr)) {
    throw COMException(hr, "Failed to create rasterizer state", __FILE__,
                       "RasterizerStateBindable::RasterizerStateBindable", __LINE__);
  }
}

void RasterizerStateBindable::Bind(ID3D11DeviceContext* context) { context->RSSetState(m_rasterizerState.Get()); }
