#pragma once
// A dynamic constant buffer holding one record of type T, rewritten whole by
// Update. Made for exactly two records: CB_VS_VertexShader and
// CB_PS_PixelShader_Light.
#include "bindable/bindable.h"
#include "platform/com/com_ptr.h"

template <typename T>
class ConstantBufferBindable : public Bindable {
 public:
  // Throws COMException when the device refuses the buffer.
  ConstantBufferBindable(ID3D11Device* device, const T& contents);

  // Maps with WRITE_DISCARD and copies sizeof(T) bytes. Throws COMException when
  // the buffer cannot be mapped, and then leaves it unchanged.
  void Update(ID3D11DeviceContext* context, const T& contents);

 protected:
  Microsoft::WRL::ComPtr<ID3D11Buffer> m_constantBuffer;
};
