#pragma once
// A sampler state, bound to pixel-shader sampler slot 0.
#include "bindable/bindable.h"
#include "platform/com/com_ptr.h"

class SamplerStateBindable : public Bindable {
 public:
  // Anisotropic (4), wrapping in u, v and w, every mip level.
  explicit SamplerStateBindable(ID3D11Device* device);
  SamplerStateBindable(ID3D11Device* device, const D3D11_SAMPLER_DESC* desc);

  void Bind(ID3D11DeviceContext* context) override;

 private:
  void Create(ID3D11Device* device, const D3D11_SAMPLER_DESC* desc);

  Microsoft::WRL::ComPtr<ID3D11SamplerState> m_samplerState;
};
