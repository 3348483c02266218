#pragma once
// Binds a vertex shader that a VertexShader object owns; the object must outlive it.
#include "bindable/bindable.h"

class VertexShaderBindable : public Bindable {
 public:
  VertexShaderBindable(ID3D11Device* device, ID3D10Blob* blob, ID3D11VertexShader* shader)
      : m_blob(blob), m_shader(shader) {}

  void Bind(ID3D11DeviceContext* context) override { context->VSSetShader(m_shader, nullptr, 0); }
  // The bytecode the input layout is built against.
  ID3D10Blob* GetBlob() const { return m_blob; }

 private:
  ID3D10Blob* m_blob;
  ID3D11VertexShader* m_shader;
};
