/*
 * Binds a ConstantBufferBindable to pixel-shader constant slot m_slot; only the light record is
 * instantiated.
 */
#include "bindable/pixel_constant_buffer_bindable.h"

#include "bindable/cb_ps_pixel_shader_light.h"
#include "bindable/cb_vs_vertex_shader.h"

template <typename T>
PixelConstantBufferBindable<T>::PixelConstantBufferBindable(ID3D11Device* device, const T& contents)
    : ConstantBufferBindable<T>(device, contents) {}

template <typename T>
void PixelConstantBufferBindable<T>::Bind(ID3D11DeviceContext* context) {
  // this-> is needed because m_constantBuffer lives in a dependent base class.
  context->PSSetConstantBuffers(m_slot, 1, this->m_constantBuffer.GetAddressOf());
}

template class PixelConstantBufferBindable<CB_PS_PixelShader_Light>;
