// The standalone mesh: its buffers, and a draw that binds its first diffuse
// texture over whatever the pipeline already holds.
#include "graphics/mesh.h"

#include <gtest/gtest.h>

#include "bindable/cb_ps_pixel_shader_light.h"
#include "bindable/cb_vs_vertex_shader.h"
#include "bindable/input_layout_bindable.h"
#include "bindable/pixel_constant_buffer_bindable.h"
#include "bindable/vertex_constant_buffer_bindable.h"
#include "bindable/vertex_input_layout.h"
#include "engine/com_exception.h"
#include "graphics/pixel_shader.h"
#include "graphics/shape_generator.h"
#include "graphics/vertex_shader.h"
#include "tests/graphics/gpu_test_support.h"

namespace {

using namespace DirectX;
using gpu_test::GpuTest;
using gpu_test::Rgba;

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

class MeshTest : public GpuTest {
 protected:
  // The textured pipeline with identity transforms and white light: a drawn
  // texel shows unchanged.
  void UseTexturedPipeline() {
    // ASSERT_TRUE inside a void helper returns only from this helper, so a calling test keeps
    // running if a shader fails to load.
    ASSERT_TRUE(m_vertexShader.Initialize(device, ShaderDesc().SetFilePath(gpu_test::ShaderPath("mesh_vs.cso"))));
    ASSERT_TRUE(m_pixelShader.Initialize(device, ShaderDesc().SetFilePath(gpu_test::ShaderPath("textured_ps.cso"))));
    // The input layout is matched against the vertex shader's bytecode, so the vertex shader must
    // be initialised before this line.
    m_layout = std::make_unique<InputLayoutBindable>(device, VertexInputLayout(), m_vertexShader.GetBlob());
    CB_VS_VertexShader vertexConstants{};
    // With an identity transform the quad's corners at plus and minus one land on the target's
    // corners, which is why the draw test reads both pixel (0, 0) and pixel (7, 7).
    XMStoreFloat4x4(&vertexConstants.worldViewProjection, XMMatrixIdentity());
    vertexConstants.diffuse = XMFLOAT4(1, 1, 1, 1);
    m_vertexConstants = std::make_unique<VertexConstantBufferBindable<CB_VS_VertexShader>>(device, vertexConstants);
    CB_PS_PixelShader_Light pixelConstants{};
    // The constants are value-initialised, so every light except the first stays zero.
    pixelConstants.directionalLights[0].diffuse = XMFLOAT4(1, 1, 1, 1);
    m_pixelConstants = std::make_unique<PixelConstantBufferBindable<CB_PS_PixelShader_Light>>(device, pixelConstants);

    context->VSSetShader(m_vertexShader.GetShader(), nullptr, 0);
    context->PSSetShader(m_pixelShader.GetShader(), nullptr, 0);
    m_layout->Bind(context);
    m_vertexConstants->Bind(context);
    m_pixelConstants->Bind(context);
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
  }

  // Builds a texture of the one colour, tagged with `type` so that a mesh can tell diffuse
  // textures from the others.
  MaterialTexture Solid(Rgba rgba, int type) {
    const Color color(rgba.r, rgba.g, rgba.b, rgba.a);
    return MaterialTexture(device, &color, type, 0);
  }

  static std::vector<Vertex> QuadVertices() {
    MeshData quad;
    ShapeGenerator().MakeQuad(quad);
    return quad.GetVertices();
  }
  // The same two triangles, 0 1 2 and 0 2 3, that the generator gives the quad.
  static std::vector<DWORD> QuadIndices() { return {0, 1, 2, 0, 2, 3}; }

 private:
  VertexShader m_vertexShader;
  PixelShader m_pixelShader;
  // The fixture owns the bindables, so the buffers they bound stay alive for the test's draw.
  std::unique_ptr<InputLayoutBindable> m_layout;
  std::unique_ptr<VertexConstantBufferBindable<CB_VS_VertexShader>> m_vertexConstants;
  std::unique_ptr<PixelConstantBufferBindable<CB_PS_PixelShader_Light>> m_pixelConstants;
};

// A vertex is 60 bytes wide, so 100 of them take 6000 bytes; indices are DWORDs, so 5 of them take
// 20 bytes.
TEST_F(MeshTest, VertexBufferOfAHundredVerticesIs6000Bytes) {
  VertexBuffer buffer;
  ASSERT_EQ(buffer.Initialize(device, std::vector<Vertex>(100)), S_OK);
  EXPECT_EQ(buffer.Stride(), 60u);
  D3D11_BUFFER_DESC desc{};
  (*buffer.GetAddressOf())->GetDesc(&desc);
  EXPECT_EQ(desc.ByteWidth, 6000u);
  EXPECT_EQ(desc.BindFlags, UINT(D3D11_BIND_VERTEX_BUFFER));
  EXPECT_EQ(desc.StructureByteStride, 60u);

  IndexBuffer indices;
  ASSERT_EQ(indices.Initialize(device, {0, 1, 2, 3, 4}), S_OK);
  EXPECT_EQ(indices.IndexCount(), 5u);
  indices.Get()->GetDesc(&desc);
  EXPECT_EQ(desc.ByteWidth, 20u);
  EXPECT_EQ(desc.BindFlags, UINT(D3D11_BIND_INDEX_BUFFER));

  // Copies share the buffer.
  VertexBuffer copy;
  // Assignment copies the buffer pointer and the stride rather than creating a new buffer, so both
  // objects report the same ID3D11Buffer.
  copy = buffer;
  EXPECT_EQ(*copy.GetAddressOf(), *buffer.GetAddressOf());
  EXPECT_EQ(copy.Stride(), 60u);
}

TEST_F(MeshTest, EmptyDataFailsAsDirect3DFails) {
  VertexBuffer vertices;
  // The buffers pass Direct3D's E_INVALIDARG back for empty data, while the Mesh constructor
  // throws COMException when either the vertex list or the index list is empty.
  EXPECT_EQ(vertices.Initialize(device, {}), E_INVALIDARG);
  IndexBuffer indices;
  EXPECT_EQ(indices.Initialize(device, {}), E_INVALIDARG);
  EXPECT_THROW(Mesh(device, {}, QuadIndices(), {}, XMMatrixIdentity()), COMException);
  EXPECT_THROW(Mesh(device, QuadVertices(), {}, {}, XMMatrixIdentity()), COMException);
}

TEST_F(MeshTest, DrawBindsTheFirstDiffuseTexture) {
  UseTexturedPipeline();
  // The specular texture comes first and a second diffuse texture comes last, so an all-green
  // result shows that Draw skips non-diffuse textures and stops at the first diffuse one.
  const Mesh mesh(
      device, QuadVertices(), QuadIndices(),
      {Solid(kRed, TextureType_Specular), Solid(kGreen, TextureType_Diffuse), Solid(kBlue, TextureType_Diffuse)},
      XMMatrixTranslation(1, 2, 3));
  const Target target = BindTarget(8, 8, kBlack);
  // Drawing a copy of the mesh shows that copying keeps the buffers and the textures usable.
  Mesh(mesh).Draw(context);
  const std::vector<Rgba> pixels = Pixels(target);
  EXPECT_EQ(At(pixels, target, 0, 0), kGreen);
  EXPECT_EQ(At(pixels, target, 7, 7), kGreen);
  // The transform translates by (1, 2, 3), yet the corners still come out green, so Draw leaves
  // the transform to the caller's constants; it is only stored, with y in _42 and z in the last
  // row.
  EXPECT_EQ(mesh.GetTransform()._42, 2.0f);
  EXPECT_EQ(XMVectorGetZ(mesh.GetTransformMatrix().r[3]), 3.0f);
}

TEST_F(MeshTest, WithoutDiffuseTextureTheBoundViewStays) {
  UseTexturedPipeline();
  const MaterialTexture blue = Solid(kBlue, TextureType_Diffuse);
  // Slot 0 already holds blue before the draw; a mesh whose only texture is specular binds nothing
  // there, so blue shows through.
  context->PSSetShaderResources(0, 1, blue.GetTextureResourceViewAddress());
  Mesh mesh(device, QuadVertices(), QuadIndices(), {Solid(kRed, TextureType_Specular)}, XMMatrixIdentity());
  const Target target = BindTarget(8, 8, kBlack);
  mesh.Draw(context);
  EXPECT_EQ(At(Pixels(target), target, 4, 4), kBlue);
}

}  // namespace
