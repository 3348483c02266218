#pragma once
// Binds a pixel shader that a PixelShader object owns; the object must outlive it.
#include "bindable/bindable.h"

class PixelShaderBindable : public Bindable {
 public:
  PixelShaderBindable(ID3D11Device* device, ID3D10Blob* blob, ID3D11PixelShader* shader)
      : m_blob(blob), m_shader(shader) {}

  void Bind(ID3D11DeviceContext* context) override { context->PSSetShader(m_shader, nullptr, 0); }
  ID3D10Blob* GetBlob() const { return m_blob; }

 private:
  ID3D10Blob* m_blob;
  ID3D11PixelShader* m_shader;
};
