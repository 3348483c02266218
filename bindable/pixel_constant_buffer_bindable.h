#pragma once
// A constant buffer bound to a pixel-shader slot (always 0 here).
#include "bindable/constant_buffer_bindable.h"

template <typename T>
class PixelConstantBufferBindable : public ConstantBufferBindable<T> {
 public:
  PixelConstantBufferBindable(ID3D11Device* device, const T& contents);

  void Bind(ID3D11DeviceContext* context) override;

 private:
  UINT m_slot = 0;
};
