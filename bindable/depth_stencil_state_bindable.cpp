/*
 * Creates a depth-stencil state, by default the renderer's start state, throws COMException when
 * the device refuses it, and sets it on the output merger when bound.
 */
#include "bindable/depth_stencil_state_bindable.h"

#include "engine/com_exception.h"
#include "engine/d3d_renderer11/start_states.h"

// Delegating to StartDepthStencilDesc keeps this default equal to the state the renderer binds at
// start.
D3D11_DEPTH_STENCIL_DESC DepthStencilStateBindable::DefaultDesc() { return StartDepthStencilDesc(); }

DepthStencilStateBindable::DepthStencilStateBindable(ID3D11Device* device) {
  const D3D11_DEPTH_STENCIL_DESC desc = DefaultDesc();
  Create(device, &desc);
}

DepthStencilStateBindable::DepthStencilStateBindable(ID3D11Device* device, const D3D11_DEPTH_STENCIL_DESC* desc) {
  Create(device, desc);
}

void DepthStencilStateBindable::Create(ID3D11Device* device, const D3D11_DEPTH_STENCIL_DESC* desc) {
  const HRESULT hr = device->CreateDepthStencilState(desc, &m_depthStencilState);
  if (FAILED(hr)) {
    throw COMException(hr, "Failed to create depth stencil state", __FILE__,
                       "DepthStencilStateBindable::DepthStencilStateBindable", __LINE__);
  }
}

void DepthStencilStateBindable::Bind(ID3D11DeviceContext* context) {
  // The second argument is the stencil reference value that the stencil tests compare against.
  context->OMSetDepthStencilState(m_depthStencilState.Get(), 1);
}
