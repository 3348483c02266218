#include "bindable/rasterizer_state_bindable.h"

#include "engine/com_exception.h"

D3D11_RASTERIZER_DESC RasterizerStateBindable::DefaultDesc() {
  D3D11_RASTERIZER_DESC desc{};
  desc.FillMode = D3D11_FILL_SOLID;
  desc.CullMode = D3D11_CULL_BACK;
  desc.FrontCounterClockwise = FALSE;
  desc.DepthBias = 0;
  desc.DepthBiasClamp = 0.0f;
  desc.SlopeScaledDepthBias = 0.0f;
  desc.DepthClipEnable = TRUE;
  desc.ScissorEnable = FALSE;
  desc.MultisampleEnable = FALSE;
  desc.AntialiasedLineEnable = FALSE;
  return desc;
}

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
