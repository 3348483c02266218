/*
 * Defines the constant-buffer template here and instantiates it at the bottom for the two records
 * only, so no other T links. The constructor uploads the first contents, Update replaces them
 * whole through a discard map, and derived classes choose the shader stage in Bind.
 */
#include "bindable/constant_buffer_bindable.h"

#include <cstring>
#include <string>

#include "bindable/cb_ps_pixel_shader_light.h"
#include "bindable/cb_vs_vertex_shader.h"
#include "engine/com_exception.h"

namespace {

// The record's name as the error reports spell the template's functions.
template <typename T>
const char* RecordName();
template <>
const char* RecordName<CB_VS_VertexShader>() {
  return "struct CB_VS_VertexShader";
}
template <>
const char* RecordName<CB_PS_PixelShader_Light>() {
  return "struct CB_PS_PixelShader_Light";
}

template <typename T>
std::string FunctionName(const char* function) {
  // For example T = CB_VS_VertexShader and "Update" give "ConstantBufferBindable<struct
  // CB_VS_VertexShader>::Update".
  return std::string("ConstantBufferBindable<") + RecordName<T>() + ">::" + function;
}

}  // namespace

template <typename T>
ConstantBufferBindable<T>::ConstantBufferBindable(ID3D11Device* device, const T& contents) {
  D3D11_BUFFER_DESC desc{};
  desc.ByteWidth = sizeof(T);
  // Dynamic usage with CPU write access is what lets Update map the buffer with WRITE_DISCARD;
  // ByteWidth is 384 or 240, both multiples of 16 as constant buffers require.
  desc.Usage = D3D11_USAGE_DYNAMIC;
  desc.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
  desc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
  desc.MiscFlags = 0;
  desc.StructureByteStride = 0;
  const D3D11_SUBRESOURCE_DATA data{&contents, 0, 0};
  const HRESULT hr = device->CreateBuffer(&desc, &data, &m_constantBuffer);
  if (FAILED(hr)) {
    throw COMException(hr, "Failed to create constant buffer", __FILE__, FunctionName<T>("ConstantBufferBindable"),
                       __LINE__);
  }
}

template <typename T>
void ConstantBufferBindable<T>::Update(ID3D11DeviceContext* context, const T& contents) {
  D3D11_MAPPED_SUBRESOURCE mapped{};
  // WRITE_DISCARD drops the previous contents, which is why the whole record is copied each time;
  // a failed map throws before anything is written.
  const HRESULT hr = context->Map(m_constantBuffer.Get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped);
  if (FAILED(hr)) {
    throw COMException(hr, "Failed to update constant buffer", __FILE__, FunctionName<T>("Update"), __LINE__);
  }
  std::memcpy(mapped.pData, &contents, sizeof(T));
  context->Unmap(m_constantBuffer.Get(), 0);
}

template class ConstantBufferBindable<CB_VS_VertexShader>;
template class ConstantBufferBindable<CB_PS_PixelShader_Light>;
