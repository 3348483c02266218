#pragma once
// A rasterizer state.
#include "bindable/bindable.h"
#include "platform/com/com_ptr.h"

class RasterizerStateBindable : public Bindable {
 public:
  // Solid, back faces culled, clockwise front faces, depth clip on.
  explicit RasterizerStateBindable(ID3D11Device* device);
  RasterizerStateBindable(ID3D11Device* device, const D3D11_RASTERIZER_DESC* desc);

  void Bind(ID3D11DeviceContext* context) override;

  // The description of the default constructor: the state the renderer binds at start.
  static D3D11_RASTERIZER_DESC DefaultDesc();

 private:
  void Create(ID3D11Device* device, const D3D11_RASTERIZER_DESC* desc);

  Microsoft::WRL::ComPtr<ID3D11RasterizerState> m_rasterizerState;
};
