/*
 * Builds an input layout from element descriptions checked against a vertex shader's bytecode,
 * using either the given elements or the fixed five-element layout, and throws COMException when
 * the device refuses the match.
 */
#include "bindable/input_layout_bindable.h"

#include "engine/com_exception.h"

namespace {

std::vector<D3D11_INPUT_ELEMENT_DESC> SixtyFourByteVertexLayout() {
  // Every element reads slot 0 per vertex, and the offsets follow the sizes: position 16 bytes at
  // 0, normal 12 at 16, texture coordinates 8 at 28, colour 16 at 36, tangent 12 at 52, ending at
  // 64.
  return {
      {"POSITION", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
      {"NORMAL", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 16, D3D11_INPUT_PER_VERTEX_DATA, 0},
      {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 28, D3D11_INPUT_PER_VERTEX_DATA, 0},
      {"COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 36, D3D11_INPUT_PER_VERTEX_DATA, 0},
      {"TANGENT", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 52, D3D11_INPUT_PER_VERTEX_DATA, 0},
  };
}

}  // namespace

InputLayoutBindable::InputLayoutBindable(ID3D11Device* device, const std::vector<D3D11_INPUT_ELEMENT_DESC>& elements,
                                         ID3D10Blob* vertexShaderBytecode) {
  // A null blob is passed on as no bytecode of length 0 instead of being dereferenced, leaving the
  // outcome to CreateInputLayout.
  const void* bytecode = vertexShaderBytecode != nullptr ? vertexShaderBytecode->GetBufferPointer() : nullptr;
  const SIZE_T length = vertexShaderBytecode != nullptr ? vertexShaderBytecode->GetBufferSize() : 0;
  const HRESULT hr =
      device->CreateInputLayout(elements.data(), static_cast<UINT>(elements.size()), bytecode, length, &m_inputLayout);
  if (FAILED(hr)) {
    throw COMException(hr, "Failed to create input layout", __FILE__, "InputLayoutBindable::InputLayoutBindable",
                       __LINE__);
  }
}

InputLayoutBindable::InputLayoutBindable(ID3D11Device* device, ID3D10Blob* vertexShaderBytecode)
    : InputLayoutBindable(device, SixtyFourByteVertexLayout(), vertexShaderBytecode) {}

void InputLayoutBindable::Bind(ID3D11DeviceContext* context) { context->IASetInputLayout(m_inputLayout.Get()); }
