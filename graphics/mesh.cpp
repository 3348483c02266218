/*
 * Uploads a mesh's vertices and indices to GPU buffers once, at construction, and draws them on
 * request. The vertex buffer is filled before the index buffer, and the first one that fails
 * throws.
 */
#include "graphics/mesh.h"

#include "engine/com_exception.h"

Mesh::Mesh(ID3D11Device* device, const std::vector<Vertex>& vertices, const std::vector<DWORD>& indices,
           const std::vector<MaterialTexture>& textures, const DirectX::XMMATRIX& transformMatrix)
    : m_textures(textures) {
  DirectX::XMStoreFloat4x4(&m_transform, transformMatrix);
  HRESULT hr = m_vertexBuffer.Initialize(device, vertices);
  if (FAILED(hr)) throw COMException(hr, "Failed to create vertex buffer data.", __FILE__, "Mesh::Mesh", __LINE__);
  hr = m_indexBuffer.Initialize(device, indices);
  if (FAILED(hr)) throw COMException(hr, "Failed to create indices buffer data.", __FILE__, "Mesh::Mesh", __LINE__);
}

void Mesh::Draw(ID3D11DeviceContext* deviceContext) {
  for (const MaterialTexture& texture : m_textures) {
    // Only the first diffuse texture is bound, to slot 0. With none, slot 0 keeps whatever was
    // bound before.
    if (texture.GetType() == TextureType_Diffuse) {
      deviceContext->PSSetShaderResources(0, 1, texture.GetTextureResourceViewAddress());
      break;
    }
  }
  // R32_UINT matches the 32-bit DWORD indices.
  deviceContext->IASetIndexBuffer(m_indexBuffer.Get(), DXGI_FORMAT_R32_UINT, 0);
  const UINT stride = m_vertexBuffer.Stride();
  const UINT offset = 0;
  deviceContext->IASetVertexBuffers(0, 1, m_vertexBuffer.GetAddressOf(), &stride, &offset);
  deviceContext->DrawIndexed(m_indexBuffer.IndexCount(), 0, 0);
}
