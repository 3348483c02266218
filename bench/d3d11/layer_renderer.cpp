/*
 * Runs the benchmark's workload through the Direct3D calls. Initialize builds a 256x256 colour and
 * depth target, the shaders and the input layout, then one vertex, index and constant buffer per
 * mesh, kept in three vectors indexed by mesh. Frame binds the pipeline state and then, for each
 * mesh, uploads its constants, binds its buffers and draws. Pixels copies the target through a
 * staging texture for comparison with the plain GL image. Initialize must succeed before either of
 * the other two is called.
 */
#include "bench/d3d11/layer_renderer.h"

#include <epoxy/gl.h>

#include <cstring>

bool LayerRenderer::Initialize(MeshField& field, std::string* error) {
  m_field = &field;
  // Default adapter, hardware driver and the default feature levels; the device and its immediate
  // context are written into the two members.
  if (FAILED(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION, &m_device,
                               nullptr, &m_context))) {
    *error = "D3D11CreateDevice failed";
    return false;
  }
  const UINT size = MeshField::kTargetSize;
  // One mip level, one array slice and one sample per pixel (quality 0), in GPU-only memory,
  // usable as a render target.
  D3D11_TEXTURE2D_DESC colour{
      size, size, 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}, D3D11_USAGE_DEFAULT, D3D11_BIND_RENDER_TARGET, 0, 0};
  // Copying the colour description keeps the same size and sample count; only the format and the
  // binding change.
  D3D11_TEXTURE2D_DESC depth = colour;
  depth.Format = DXGI_FORMAT_D24_UNORM_S8_UINT;
  depth.BindFlags = D3D11_BIND_DEPTH_STENCIL;
  // The shader source text itself is what goes to CreateVertexShader, CreatePixelShader and, as
  // the signature, CreateInputLayout.
  const std::string vs = MeshField::VertexShaderSource();
  const std::string ps = MeshField::PixelShaderSource();
  // POSITION is 3 floats at offset 0, and COLOR's appended offset comes to 12, which matches the
  // 28-byte FieldVertex.
  const D3D11_INPUT_ELEMENT_DESC elements[] = {
      {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
      {"COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, D3D11_APPEND_ALIGNED_ELEMENT, D3D11_INPUT_PER_VERTEX_DATA, 0},
  };
  // The || chain stops at the first failure; whatever was created before it stays in the members
  // and is released with them.
  if (FAILED(m_device->CreateTexture2D(&colour, nullptr, &m_target)) ||
      FAILED(m_device->CreateRenderTargetView(m_target.Get(), nullptr, &m_targetView)) ||
      FAILED(m_device->CreateTexture2D(&depth, nullptr, &m_depth)) ||
      FAILED(m_device->CreateDepthStencilView(m_depth.Get(), nullptr, &m_depthView)) ||
      FAILED(m_device->CreateVertexShader(vs.data(), vs.size(), nullptr, &m_vertexShader)) ||
      FAILED(m_device->CreatePixelShader(ps.data(), ps.size(), nullptr, &m_pixelShader)) ||
      FAILED(m_device->CreateInputLayout(elements, 2, vs.data(), vs.size(), &m_layout))) {
    *error = "creating the target, shaders or input layout failed";
    return false;
  }
  // Every mesh gets its own three buffers, 3000 in all, even though the indices are the same for
  // each.
  for (int mesh = 0; mesh < MeshField::kMeshCount; ++mesh) {
    const auto& vertices = field.Vertices(mesh);
    const auto& indices = field.Indices();
    // The sizes are those of the std::arrays: 8 x 28 = 224 bytes of vertices and 36 x 4 = 144
    // bytes of indices.
    D3D11_BUFFER_DESC vertexDesc{UINT(sizeof(vertices)), D3D11_USAGE_DEFAULT, D3D11_BIND_VERTEX_BUFFER, 0, 0, 0};
    D3D11_BUFFER_DESC indexDesc{UINT(sizeof(indices)), D3D11_USAGE_DEFAULT, D3D11_BIND_INDEX_BUFFER, 0, 0, 0};
    // Dynamic usage with CPU write access is what a WRITE_DISCARD map in Frame needs; the 64 bytes
    // are a multiple of 16, as Direct3D 11 requires of constant buffers.
    D3D11_BUFFER_DESC constantDesc{
        sizeof(MeshConstants), D3D11_USAGE_DYNAMIC, D3D11_BIND_CONSTANT_BUFFER, D3D11_CPU_ACCESS_WRITE, 0, 0};
    const D3D11_SUBRESOURCE_DATA vertexData{vertices.data(), 0, 0};
    const D3D11_SUBRESOURCE_DATA indexData{indices.data(), 0, 0};
    // The initial contents are frame 0's constants.
    const D3D11_SUBRESOURCE_DATA constantData{&field.Constants(mesh, 0), 0, 0};
    ComPtr<ID3D11Buffer> vertexBuffer, indexBuffer, constantBuffer;
    if (FAILED(m_device->CreateBuffer(&vertexDesc, &vertexData, &vertexBuffer)) ||
        FAILED(m_device->CreateBuffer(&indexDesc, &indexData, &indexBuffer)) ||
        FAILED(m_device->CreateBuffer(&constantDesc, &constantData, &constantBuffer))) {
      *error = "creating the mesh buffers failed";
      return false;
    }
    // Buffers are pushed only after all three are made, so the three vectors keep the same length.
    m_vertexBuffers.push_back(vertexBuffer);
    m_indexBuffers.push_back(indexBuffer);
    m_constantBuffers.push_back(constantBuffer);
  }
  return true;
}

void LayerRenderer::Frame(int frame, bool finish) {
  ID3D11DeviceContext* context = m_context.Get();
  ID3D11RenderTargetView* targets[] = {m_targetView.Get()};
  // Pipeline state is bound every frame, because Frame assumes nothing was left in place.
  context->OMSetRenderTargets(1, targets, m_depthView.Get());
  const float clear[4] = {0.1f, 0.1f, 0.1f, 1.0f};
  context->ClearRenderTargetView(m_targetView.Get(), clear);
  // Depth is cleared to 1.0, the far end of the viewport's 0..1 range.
  context->ClearDepthStencilView(m_depthView.Get(), D3D11_CLEAR_DEPTH, 1.0f, 0);
  const D3D11_VIEWPORT viewport{0, 0, float(MeshField::kTargetSize), float(MeshField::kTargetSize), 0, 1};
  context->RSSetViewports(1, &viewport);
  context->VSSetShader(m_vertexShader.Get(), nullptr, 0);
  context->PSSetShader(m_pixelShader.Get(), nullptr, 0);
  context->IASetInputLayout(m_layout.Get());
  context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
  const UINT stride = sizeof(FieldVertex);
  const UINT offset = 0;
  for (int mesh = 0; mesh < MeshField::kMeshCount; ++mesh) {
    ID3D11Buffer* constants = m_constantBuffers[mesh].Get();
    D3D11_MAPPED_SUBRESOURCE mapped{};
    // WRITE_DISCARD hands back fresh memory, so the upload need not wait for draws of the old
    // contents. If Map fails, the mesh is drawn with what the buffer last held.
    if (SUCCEEDED(context->Map(constants, 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped))) {
      std::memcpy(mapped.pData, &m_field->Constants(mesh, frame), sizeof(MeshConstants));
      context->Unmap(constants, 0);
    }
    ID3D11Buffer* vertexBuffer = m_vertexBuffers[mesh].Get();
    context->IASetVertexBuffers(0, 1, &vertexBuffer, &stride, &offset);
    // R32_UINT matches the field's 32-bit indices.
    context->IASetIndexBuffer(m_indexBuffers[mesh].Get(), DXGI_FORMAT_R32_UINT, 0);
    context->VSSetConstantBuffers(0, 1, &constants);
    // 36 indices from index 0 with base vertex 0, which makes 12 triangles.
    context->DrawIndexed(MeshField::kIndexCount, 0, 0);
  }
  // The layer's context is current after its calls.
  if (finish) glFinish();
}

std::vector<std::uint32_t> LayerRenderer::Pixels() {
  D3D11_TEXTURE2D_DESC desc{};
  m_target->GetDesc(&desc);
  // A default-usage texture cannot be mapped by the CPU, so its contents are copied into a staging
  // texture that can.
  desc.Usage = D3D11_USAGE_STAGING;
  desc.BindFlags = 0;
  desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
  ComPtr<ID3D11Texture2D> staging;
  // An empty vector is returned when the copy cannot be made or mapped.
  if (FAILED(m_device->CreateTexture2D(&desc, nullptr, &staging))) return {};
  m_context->CopyResource(staging.Get(), m_target.Get());
  D3D11_MAPPED_SUBRESOURCE mapped{};
  if (FAILED(m_context->Map(staging.Get(), 0, D3D11_MAP_READ, 0, &mapped))) return {};
  std::vector<std::uint32_t> pixels(std::size_t(desc.Width) * desc.Height);
  const auto* bytes = static_cast<const std::uint8_t*>(mapped.pData);
  // RowPitch can exceed 256 x 4 = 1024 bytes, so each row is copied separately from its pitch
  // offset into a tightly packed vector.
  for (UINT row = 0; row < desc.Height; ++row) {
    std::memcpy(pixels.data() + std::size_t(row) * desc.Width, bytes + std::size_t(row) * mapped.RowPitch,
                desc.Width * 4);
  }
  m_context->Unmap(staging.Get(), 0);
  return pixels;
}
