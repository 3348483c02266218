/*
 * Creates a geometry shader from a shader object file's bytecode and keeps the bytecode, then
 * builds the input layout against it; any failing step makes the result false.
 */
#include "graphics/geometry_shader.h"

#include "graphics/shader_object_file.h"

bool GeometryShader::Initialize(ID3D11Device* device, const ShaderDesc& desc) {
  if (!ReadShaderObject(desc.GetFilePath(), m_blob)) return false;
  const HRESULT hr =
      device->CreateGeometryShader(m_blob->GetBufferPointer(), m_blob->GetBufferSize(), nullptr, &m_shader);
  if (FAILED(hr)) {
    ReportShaderFailure(hr, L"Failed to create geometry shader: " + desc.GetFilePath());
    return false;
  }
  return CreateShaderInputLayout(device, desc, m_blob.Get(), m_inputLayout);
}
