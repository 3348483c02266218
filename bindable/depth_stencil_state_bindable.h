#pragma once
// A depth-stencil state, bound with stencil reference 1.
#include "bindable/bindable.h"
#include "platform/com/com_ptr.h"

class DepthStencilStateBindable : public Bindable {
 public:
  // Depth test less with writes; stencil always passes, counting depth failures
  // up on front faces and down on back faces (wrapping).
  explicit DepthStencilStateBindable(ID3D11Device* device);
  DepthStencilStateBindable(ID3D11Device* device, const D3D11_DEPTH_STENCIL_DESC* desc);

  void Bind(ID3D11DeviceContext* context) override;

  // The description of the default constructor: the state the renderer binds at start.
  static D3D11_DEPTH_STENCIL_DESC DefaultDesc();

 private:
  void Create(ID3D11Device* device, const D3D11_DEPTH_STENCIL_DESC* desc);

  Microsoft::WRL::ComPtr<ID3D11DepthStencilState> m_depthStencilState;
};
