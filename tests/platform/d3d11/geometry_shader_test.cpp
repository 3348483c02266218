// The geometry stage: points expanded into squares, and a cleared stage.
#include <gtest/gtest.h>

#include "tests/platform/d3d11/d3d11_test_support.h"

namespace {

// Matches the input layout below. The 12-byte position sits at offset 0 and the size follows it at
// offset 12 through D3D11_APPEND_ALIGNED_ELEMENT, which gives a 16-byte stride.
struct SpriteVertex {
  float position[3];
  float size;
};

// A single float4 as the constant buffer's contents. The sprite pipeline binds it to the geometry
// stage, so the tint is read there.
struct Tint {
  float color[4];
};

// The fields keep every bound object alive for the fixture's lifetime, because the context is
// given raw pointers through Get().
class GeometryShaderTest : public D3D11Test {
 protected:
  // Sets up a pipeline that turns each point into a square. It loads the three shaders and builds
  // the input layout against the vertex shader's bytecode. It binds the red tint to geometry-stage
  // slot 0, sets a point-list topology and binds one point at the centre with size 0.5.
  void UseSpritePipeline() {
    ComPtr<ID3DBlob> code;
    // The vertex shader's bytecode is kept in code because CreateInputLayout needs it to match the
    // layout's elements.
    m_vertexShader = VertexShader("sprite.cso", std::addressof(code));
    m_geometryShader = GeometryShader("sprite_gs.cso");
    m_pixelShader = PixelShader("color_ps.cso");
    const D3D11_INPUT_ELEMENT_DESC elements[] = {
        {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
        {"SIZE", 0, DXGI_FORMAT_R32_FLOAT, 0, D3D11_APPEND_ALIGNED_ELEMENT, D3D11_INPUT_PER_VERTEX_DATA, 0},
    };
    ASSERT_EQ(device->CreateInputLayout(elements, 2, code->GetBufferPointer(), code->GetBufferSize(), &m_layout), S_OK);
    m_tint = ConstantBuffer(Tint{{1, 0, 0, 1}});
    context->VSSetShader(m_vertexShader.Get(), nullptr, 0);
    context->GSSetShader(m_geometryShader.Get(), nullptr, 0);
    context->PSSetShader(m_pixelShader.Get(), nullptr, 0);
    ID3D11Buffer* buffers[] = {m_tint.Get()};
    context->GSSetConstantBuffers(0, 1, buffers);
    context->IASetInputLayout(m_layout.Get());
    // Point list is the topology the sprite geometry shader reads. A later test switches it away
    // after this setup.
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_POINTLIST);
    // The point sits at the clip-space origin at depth 0.5, with size 0.5.
    const SpriteVertex point{{0.0f, 0.0f, 0.5f}, 0.5f};
    m_points = MakeBuffer(&point, sizeof(point), D3D11_BIND_VERTEX_BUFFER);
    const UINT stride = sizeof(SpriteVertex);
    const UINT offset = 0;
    ID3D11Buffer* vertexBuffers[] = {m_points.Get()};
    context->IASetVertexBuffers(0, 1, vertexBuffers, &stride, &offset);
  }

  ComPtr<ID3D11VertexShader> m_vertexShader;
  ComPtr<ID3D11GeometryShader> m_geometryShader;
  ComPtr<ID3D11PixelShader> m_pixelShader;
  ComPtr<ID3D11InputLayout> m_layout;
  ComPtr<ID3D11Buffer> m_tint;
  ComPtr<ID3D11Buffer> m_points;
};

TEST_F(GeometryShaderTest, PointBecomesASquareOfItsSize) {
  const ColorTarget target = MakeTarget();
  BindTarget(target);
  UseSpritePipeline();
  Clear(target, kClearColor);
  context->Draw(1, 0);
  // Size 0.5 in clip units is a quarter of the 64-pixel target: pixels 24..39.
  const std::vector<Rgba> pixels = ReadPixels(target);
  // Pixels 24, 32 and 39 along row 32 are the left edge, centre and right edge of the square.
  for (UINT x : {24u, 32u, 39u}) EXPECT_EQ(At(pixels, target, x, 32), kRed) << x;
  for (UINT y : {24u, 39u}) EXPECT_EQ(At(pixels, target, 32, y), kRed) << y;
  // Pixels 22 and 41 lie outside the square. That leaves the border pixels 23 and 40 unchecked.
  for (UINT x : {22u, 41u}) EXPECT_EQ(At(pixels, target, x, 32), kClearColor) << x;
  for (UINT y : {22u, 41u}) EXPECT_EQ(At(pixels, target, 32, y), kClearColor) << y;
}

// Draws the sprite, clears the geometry stage, then draws a green triangle over the top-left
// quadrant with the colour pipeline. Green at (2, 2) shows the second draw went through without
// the geometry shader. Red at (32, 32) shows the sprite from the first draw is still there.
TEST_F(GeometryShaderTest, ClearedGeometryStageLetsAPlainTriangleDrawAgain) {
  const ColorTarget target = MakeTarget();
  BindTarget(target);
  UseSpritePipeline();
  Clear(target, kClearColor);
  context->Draw(1, 0);
  context->GSSetShader(nullptr, nullptr, 0);
  UseColorPipeline();
  DrawVertices({{{-1, 1, 0.5f}, {0, 1, 0, 1}}, {{0, 1, 0.5f}, {0, 1, 0, 1}}, {{-1, 0, 0.5f}, {0, 1, 0, 1}}});
  const std::vector<Rgba> pixels = ReadPixels(target);
  EXPECT_EQ(At(pixels, target, 2, 2), kGreen);
  EXPECT_EQ(At(pixels, target, 32, 32), kRed);
}

TEST_F(GeometryShaderTest, TopologyTheStageCannotReadDrawsNothing) {
  const ColorTarget target = MakeTarget();
  BindTarget(target);
  UseSpritePipeline();
  // Replaces the point list chosen by UseSpritePipeline with a triangle list, which the bound
  // geometry shader does not read.
  context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
  Clear(target, kClearColor);
  context->Draw(3, 0);  // and no GL error either
  EXPECT_EQ(At(ReadPixels(target), target, 32, 32), kClearColor);
}

// GSGetShader hands back its pointer with an added reference, and writes 0 into the instance
// count. The count starts at 7, so a value left unwritten would fail.
TEST_F(GeometryShaderTest, BoundGeometryShaderReadsBackWithItsOwnReferenceAndNullOnceCleared) {
  UseSpritePipeline();
  ID3D11GeometryShader* seen = nullptr;
  UINT instances = 7;
  context->GSGetShader(&seen, nullptr, &instances);
  EXPECT_EQ(seen, m_geometryShader.Get());
  EXPECT_EQ(instances, 0u);
  ASSERT_NE(seen, nullptr);
  // The caller's reference keeps the shader alive after the context lets go of it.
  context->GSSetShader(nullptr, nullptr, 0);
  // Release returns 1 because, once the context has let go, m_geometryShader holds the only
  // reference left.
  EXPECT_EQ(seen->Release(), 1u);
  // The pointer starts as non-null, so the check below shows GSGetShader writes null for an empty
  // stage.
  ID3D11GeometryShader* cleared = m_geometryShader.Get();
  context->GSGetShader(&cleared, nullptr, nullptr);
  EXPECT_EQ(cleared, nullptr);
}

}  // namespace
