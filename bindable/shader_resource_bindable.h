#pragma once
// Binds a texture view to a pixel-shader slot through the address of the view
// pointer, so the view current at bind time is bound. The texture that holds the
// pointer must outlive it.
#include "bindable/bindable.h"

class ShaderResourceBindable : public Bindable {
 public:
  ShaderResourceBindable(ID3D11Device* device, ID3D11ShaderResourceView* const* viewAddress)
      : ShaderResourceBindable(device, viewAddress, 0) {}
  ShaderResourceBindable(ID3D11Device* device, ID3D11ShaderResourceView* const* viewAddress, UINT slot)
      : m_viewAddress(viewAddress), m_slot(slot) {}

  void Bind(ID3D11DeviceContext* context) override { context->PSSetShaderResources(m_slot, 1, m_viewAddress); }

 private:
  ID3D11ShaderResourceView* const* m_viewAddress;
  UINT m_slot;
};
