#include "bindable/depth_stencil_state_bindable.h"

#include "engine/com_exception.h"

D3D11_DEPTH_STENCIL_DESC DepthStencilStateBindable::DefaultDesc() {
  D3D11_DEPTH_STENCIL_DESC desc{};
  desc.DepthEnable = TRUE;
  desc.DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ALL;
  desc.DepthFunc = D3D11_COMPARISON_LESS;
  desc.StencilEnable = TRUE;
  desc.StencilReadMask = 0xFF;
  desc.StencilWriteMask = 0xFF;
  desc.FrontFace = {D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_INCR, D3D11_STENCIL_OP_KEEP, D3D11_COMPARISON_ALWAYS};
  desc.BackFace = {D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_DECR, D3D11_STENCIL_OP_KEEP, D3D11_COMPARISON_ALWAYS};
  return desc;
}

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
  context->OMSetDepthStencilState(m_depthStencilState.Get(), 1);
}
