#pragma once
// A blend state; the default one writes every colour channel without blending.
#include "bindable/bindable.h"
#include "platform/com/com_ptr.h"

class BlendStateBindable : public Bindable {
 public:
  explicit BlendStateBindable(ID3D11Device* device);
  BlendStateBindable(ID3D11Device* device, const D3D11_BLEND_DESC* desc);

  // Blend factor (0, 0, 0, 0), every sample.
  void Bind(ID3D11DeviceContext* context) override;

 private:
  void Create(ID3D11Device* device, const D3D11_BLEND_DESC* desc);

  Microsoft::WRL::ComPtr<ID3D11BlendState> m_blendState;
};
