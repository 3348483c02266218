/*
 * Creates one blend state from a description, by default with blending off, throws COMException
 * when the device refuses it, and sets it on the output merger when bound.
 */
#include "bindable/blend_state_bindable.h"

#include "engine/com_exception.h"

namespace {

D3D11_BLEND_DESC WriteAllWithoutBlending() {
  // Zero-initialising leaves BlendEnable and IndependentBlendEnable false, so blending is off and
  // target 0's settings apply to every render target.
  D3D11_BLEND_DESC desc{};
  desc.RenderTarget[0].RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL;
  return desc;
}

}  // namespace

BlendStateBindable::BlendStateBindable(ID3D11Device* device) {
  const D3D11_BLEND_DESC desc = WriteAllWithoutBlending();
  Create(device, &desc);
}

BlendStateBindable::BlendStateBindable(ID3D11Device* device, const D3D11_BLEND_DESC* desc) { Create(device, desc); }

void BlendStateBindable::Create(ID3D11Device* device, const D3D11_BLEND_DESC* desc) {
  const HRESULT hr = device->CreateBlendState(desc, &m_blendState);
  if (FAILED(hr)) {
    throw COMException(hr, "Failed to create blend state.", __FILE__, "BlendStateBindable::BlendStateBindable",
                       __LINE__);
  }
}

void BlendStateBindable::Bind(ID3D11DeviceContext* context) {
  const FLOAT blendFactor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  // The mask 0xFFFFFFFF lets every sample be written; the blend factor only matters to blend modes
  // that read it.
  context->OMSetBlendState(m_blendState.Get(), blendFactor, 0xFFFFFFFF);
}
