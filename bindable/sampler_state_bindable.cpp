/*
 * Creates a sampler state, anisotropic and wrapping by default, throws COMException when the
 * device refuses it, and binds it to pixel-shader sampler slot 0.
 */
#include "bindable/sampler_state_bindable.h"

#include <cfloat>

#include "engine/com_exception.h"

SamplerStateBindable::SamplerStateBindable(ID3D11Device* device) {
  D3D11_SAMPLER_DESC desc{};
  desc.Filter = D3D11_FILTER_ANISOTROPIC;
  desc.AddressU = D3D11_TEXTURE_ADDRESS_WRAP;
  desc.AddressV = D3D11_TEXTURE_ADDRESS_WRAP;
  desc.AddressW = D3D11_TEXTURE_ADDRESS_WRAP;
  desc.MipLODBias = 0.0f;
  desc.MaxAnisotropy = 4;
  // The comparison function is used only by comparison filters, so ALWAYS has no effect with this
  // anisotropic filter.
  desc.ComparisonFunc = D3D11_COMPARISON_ALWAYS;
  desc.MinLOD = 0.0f;
  // MinLOD 0 and MaxLOD FLT_MAX leave every mip level, from the most detailed down, open to
  // sampling.
  desc.MaxLOD = FLT_MAX;
  Create(device, &desc);
}

SamplerStateBindable::SamplerStateBindable(ID3D11Device* device, const D3D11_SAMPLER_DESC* desc) {
  Create(device, desc);
}

void SamplerStateBindable::Create(ID3D11Device* device, const D3D11_SAMPLER_DESC* desc) {
  const HRESULT hr = device->CreateSamplerState(desc, &m_samplerState);
  if (FAILED(hr)) {
    throw COMException(hr, "Failed to create sampler state", __FILE__, "SamplerStateBindable::SamplerStateBindable",
                       __LINE__);
  }
}

void SamplerStateBindable::Bind(ID3D11DeviceContext* context) {
  context->PSSetSamplers(0, 1, m_samplerState.GetAddressOf());
}
