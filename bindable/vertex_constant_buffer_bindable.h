#pragma once
// A constant buffer bound to a vertex-shader slot (always 0 here).
#include "bindable/constant_buffer_bindable.h"

template <typename T>
class VertexConstantBufferBindable : public ConstantBufferBindable<T> {
 public:
  VertexConstantBufferBindable(ID3D11Device* device, const T& contents);

  void Bind(ID3D11DeviceContext* context) override;

 private:
  UINT m_slot = 0;
};
