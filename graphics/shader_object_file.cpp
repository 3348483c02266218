/*
 * Reads a compiled shader into a blob and builds an input layout against it. ReadShaderObject must
 * come first. Both report a failure and return false instead of throwing.
 */
#include "graphics/shader_object_file.h"

#include "engine/content_notice.h"
#include "engine/report_error.h"
#include "foundation/string_helpers.h"
#include "platform/d3d11/d3dcompiler.h"

void ReportShaderFailure(HRESULT result, const std::wstring& message) {
  // The text is narrowed for FirstContentNotice, and ReportError runs only when that returns true.
  if (FirstContentNotice(ToNarrow(message))) ReportError(result, message);
}

bool ReadShaderObject(const std::wstring& path, Microsoft::WRL::ComPtr<ID3D10Blob>& blob) {
  const HRESULT hr = D3DReadFileToBlob(path.c_str(), &blob);
  if (FAILED(hr)) {
    ReportShaderFailure(hr, L"Failed to load shader: " + path);
    return false;
  }
  return true;
}

bool CreateShaderInputLayout(ID3D11Device* device, const ShaderDesc& desc, ID3D10Blob* blob,
                             Microsoft::WRL::ComPtr<ID3D11InputLayout>& layout) {
  const auto& elements = desc.GetInputLayout();
  if (elements.empty()) return true;
  // Direct3D checks the elements against the input signature in the blob, so the blob must hold
  // the vertex shader's bytecode.
  const HRESULT hr = device->CreateInputLayout(elements.data(), static_cast<UINT>(elements.size()),
                                               blob->GetBufferPointer(), blob->GetBufferSize(), &layout);
  if (FAILED(hr)) {
    // This goes straight to ReportError, so every failed layout is reported.
    ReportError(hr, std::string("Failed to create input layout."));
    return false;
  }
  return true;
}
