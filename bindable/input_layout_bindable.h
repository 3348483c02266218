#pragma once
// An input layout: elements matched against a vertex shader's bytecode.
#include <vector>

#include "bindable/bindable.h"
#include "platform/com/com_ptr.h"

class InputLayoutBindable : public Bindable {
 public:
  InputLayoutBindable(ID3D11Device* device, const std::vector<D3D11_INPUT_ELEMENT_DESC>& elements,
                      ID3D10Blob* vertexShaderBytecode);
  // A five-element layout of a 64-byte vertex (float4 position, normal, texture
  // coordinates, colour, tangent).
  InputLayoutBindable(ID3D11Device* device, ID3D10Blob* vertexShaderBytecode);

  void Bind(ID3D11DeviceContext* context) override;

 private:
  Microsoft::WRL::ComPtr<ID3D11InputLayout> m_inputLayout;
};
