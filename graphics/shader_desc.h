#pragma once
// One shader object file and, for a vertex shader that wants one, the input
// layout to build against it. Built as a temporary with chained setters.
#include <string>
#include <utility>
#include <vector>

#include "platform/d3d11/d3d11.h"

class ShaderDesc {
 public:
  ShaderDesc& SetFilePath(std::wstring path) {
    m_path = std::move(path);
    return *this;
  }
  ShaderDesc& SetInputLayout(std::vector<D3D11_INPUT_ELEMENT_DESC> layout) {
    m_layout = std::move(layout);
    return *this;
  }

  const std::wstring& GetFilePath() const { return m_path; }
  const std::vector<D3D11_INPUT_ELEMENT_DESC>& GetInputLayout() const { return m_layout; }

 private:
  std::wstring m_path;
  std::vector<D3D11_INPUT_ELEMENT_DESC> m_layout;
};
