#pragma once
// A geometry shader read from its shader object file, with the file's bytecode
// and, when the description lists elements, the input layout built against it.
// Failures are reported with ReportError and give false; nothing is retried.
#include "graphics/shader_desc.h"
#include "platform/com/com_ptr.h"
#include "platform/d3d11/d3d11.h"

class GeometryShader {
 public:
  bool Initialize(ID3D11Device* device, const ShaderDesc& desc);

  ID3D11GeometryShader* GetShader() const { return m_shader.Get(); }
  ID3D10Blob* GetBlob() const { return m_blob.Get(); }
  // Null when no input layout was made.
  ID3D11InputLayout* GetInputLayout() const { return m_inputLayout.Get(); }

 private:
  Microsoft::WRL::ComPtr<ID3D11GeometryShader> m_shader;
  Microsoft::WRL::ComPtr<ID3D10Blob> m_blob;
  Microsoft::WRL::ComPtr<ID3D11InputLayout> m_inputLayout;
};
