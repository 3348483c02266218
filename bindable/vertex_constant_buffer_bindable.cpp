/*
 * Binds a ConstantBufferBindable to vertex-shader constant slot m_slot; only the vertex record is
 * instantiated.
 */
#include "bindable/vertex_constant_buffer_bindable.h"

#include "bindable/cb_ps_pixel_shader_light.h"
#include "bindable/cb_vs_vertex_shader.h"

template <typename T>
VertexConstantBufferBindable<T>::VertexConstantBufferBindable(ID3D11Device* device, const T& contents)
    : ConstantBufferBindable<T>(device, contents) {}

template <typename T>
void VertexConstantBufferBindable<T>::Bind(ID3D11DeviceContext* context) {
  // this-> is needed because m_constantBuffer lives in a dependent base class.
  context->VSSetConstantBuffers(m_slot, 1, this->m_constantBuffer.GetAddressOf());
}

template class VertexConstantBufferBindable<CB_VS_VertexShader>;
