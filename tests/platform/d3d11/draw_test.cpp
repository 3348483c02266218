// Frames drawn through the layer and read back from their targets: clears,
// orientation, winding, depth range and tests, constant buffers, viewports.
#include <gtest/gtest.h>

#include "platform/math/directx_math.h"
#include "tests/platform/d3d11/d3d11_test_support.h"

namespace {

class DrawTest : public D3D11Test {};

TEST_F(DrawTest, ClearGivesTheExactColour) {
  const ColorTarget target = MakeTarget();
  Clear(target, kClearColor);
  const std::vector<Rgba> pixels = ReadPixels(target);
  // MakeTarget() with no sizes gives a 64×64 target.
  ASSERT_EQ(pixels.size(), 64u * 64u);
  for (const Rgba& pixel : pixels) ASSERT_EQ(pixel, kClearColor);
}

TEST_F(DrawTest, TopLeftOfClipSpaceLandsInTopLeftPixels) {
  const ColorTarget target = MakeTarget();
  Clear(target, kClearColor);
  BindTarget(target);
  UseColorPipeline();
  // Clockwise: top-left corner, right along the top, down the left side.
  DrawVertices({{{-1, 1, 0.5f}, {1, 0, 0, 1}}, {{0, 1, 0.5f}, {1, 0, 0, 1}}, {{-1, 0, 0.5f}, {1, 0, 0, 1}}});
  const std::vector<Rgba> pixels = ReadPixels(target);
  // Pixel (2, 2) lies inside the triangle near the top-left corner, and the other three corners
  // are untouched. This shows that clip-space y = 1 maps to the top row.
  EXPECT_EQ(At(pixels, target, 2, 2), kRed);
  EXPECT_EQ(At(pixels, target, 61, 2), kClearColor);
  EXPECT_EQ(At(pixels, target, 2, 61), kClearColor);
  EXPECT_EQ(At(pixels, target, 61, 61), kClearColor);
}

TEST_F(DrawTest, ClockwiseTriangleIsDrawnAndCounterClockwiseCulled) {
  const ColorTarget target = MakeTarget();
  BindTarget(target);
  UseColorPipeline();
  // The red triangle runs right along the top and then down to the left, which is clockwise on
  // screen. The green one goes from the bottom-right corner up to the right middle and across to
  // the bottom middle, which is counter-clockwise.
  const Vertex topLeft{{-1, 1, 0.5f}, {1, 0, 0, 1}};
  const Vertex topMiddle{{0, 1, 0.5f}, {1, 0, 0, 1}};
  const Vertex leftMiddle{{-1, 0, 0.5f}, {1, 0, 0, 1}};
  const Vertex bottomRight{{1, -1, 0.5f}, {0, 1, 0, 1}};
  const Vertex bottomMiddle{{0, -1, 0.5f}, {0, 1, 0, 1}};
  const Vertex rightMiddle{{1, 0, 0.5f}, {0, 1, 0, 1}};

  Clear(target, kClearColor);
  DrawVertices({topLeft, topMiddle, leftMiddle});          // clockwise on screen
  DrawVertices({bottomRight, rightMiddle, bottomMiddle});  // counter-clockwise on screen
  std::vector<Rgba> pixels = ReadPixels(target);
  EXPECT_EQ(At(pixels, target, 2, 2), kRed);
  EXPECT_EQ(At(pixels, target, 61, 61), kClearColor);

  // Counter-clockwise front faces turn it round.
  D3D11_RASTERIZER_DESC desc{D3D11_FILL_SOLID, D3D11_CULL_BACK, TRUE, 0, 0, 0, TRUE, FALSE, FALSE, FALSE};
  ComPtr<ID3D11RasterizerState> counterClockwise;
  ASSERT_EQ(device->CreateRasterizerState(&desc, &counterClockwise), S_OK);
  context->RSSetState(counterClockwise.Get());
  Clear(target, kClearColor);
  DrawVertices({topLeft, topMiddle, leftMiddle});
  DrawVertices({bottomRight, rightMiddle, bottomMiddle});
  pixels = ReadPixels(target);
  EXPECT_EQ(At(pixels, target, 2, 2), kClearColor);
  EXPECT_EQ(At(pixels, target, 61, 61), kGreen);

  // Culling off draws both.
  desc.CullMode = D3D11_CULL_NONE;
  ComPtr<ID3D11RasterizerState> noCulling;
  ASSERT_EQ(device->CreateRasterizerState(&desc, &noCulling), S_OK);
  context->RSSetState(noCulling.Get());
  Clear(target, kClearColor);
  DrawVertices({topLeft, topMiddle, leftMiddle});
  DrawVertices({bottomRight, rightMiddle, bottomMiddle});
  pixels = ReadPixels(target);
  EXPECT_EQ(At(pixels, target, 2, 2), kRed);
  EXPECT_EQ(At(pixels, target, 61, 61), kGreen);
}

TEST_F(DrawTest, DepthRunsFromZeroToOne) {
  const ColorTarget target = MakeTarget();
  // The depth buffer is cleared to 1. A z of 0.05 lies inside the 0..1 range and is kept. A z of
  // -0.05 lies below 0 and is clipped.
  const DepthTarget depth = MakeDepthTarget();
  BindTarget(target, depth.view.Get());
  UseColorPipeline();
  Clear(target, kClearColor);
  context->ClearDepthStencilView(depth.view.Get(), D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL, 1.0f, 0);
  DrawVertices(Quad(-1, -1, 0, 1, 0.05f, kRed));    // left half, just in front of the near plane
  DrawVertices(Quad(0, -1, 1, 1, -0.05f, kGreen));  // right half, just behind it: clipped
  const std::vector<Rgba> pixels = ReadPixels(target);
  EXPECT_EQ(At(pixels, target, 10, 32), kRed);
  EXPECT_EQ(At(pixels, target, 50, 32), kClearColor);
  // values[32 * 64 + 10] is row 32, column 10 of the 64-wide depth texture, the pixel read as red
  // above. Column 50 keeps the cleared 1.0 exactly.
  const std::vector<std::uint32_t> values = ReadDepthStencil(depth.texture.Get());
  EXPECT_NEAR(DepthOf(values[32 * 64 + 10]), 0.05, 1e-5);
  EXPECT_EQ(DepthOf(values[32 * 64 + 50]), 1.0);
}

TEST_F(DrawTest, NearerOfTwoQuadsWinsWhicheverIsDrawnFirst) {
  const ColorTarget target = MakeTarget();
  const DepthTarget depth = MakeDepthTarget();
  BindTarget(target, depth.view.Get());
  UseColorPipeline();
  // Both draw orders are tried, so the result must come from the depth test and not from whichever
  // quad is drawn last.
  for (bool nearFirst : {true, false}) {
    Clear(target, kClearColor);
    context->ClearDepthStencilView(depth.view.Get(), D3D11_CLEAR_DEPTH, 1.0f, 0);
    // The red quad at 0.3 spans -1..0.5 on both axes, and the green one at 0.7 spans -0.5..1.
    // Their overlap holds the centre pixel (32, 32). Pixel (60, 3), near the top-right corner, is
    // covered by green alone.
    const auto nearQuad = Quad(-1, -1, 0.5f, 0.5f, 0.3f, kRed);
    const auto farQuad = Quad(-0.5f, -0.5f, 1, 1, 0.7f, kGreen);
    DrawVertices(nearFirst ? nearQuad : farQuad);
    DrawVertices(nearFirst ? farQuad : nearQuad);
    const std::vector<Rgba> pixels = ReadPixels(target);
    EXPECT_EQ(At(pixels, target, 32, 32), kRed) << "near first: " << nearFirst;   // overlap
    EXPECT_EQ(At(pixels, target, 60, 3), kGreen) << "near first: " << nearFirst;  // far quad alone
  }
}

TEST_F(DrawTest, LessEqualPassesAtEqualDepthWhereLessFails) {
  const ColorTarget target = MakeTarget();
  const DepthTarget depth = MakeDepthTarget();
  BindTarget(target, depth.view.Get());
  UseColorPipeline();
  struct Case {
    D3D11_COMPARISON_FUNC function;
    Rgba expected;
  };
  // The first quad is drawn with the default state at depth 0.5. The second, at the same depth,
  // uses c.function. LESS fails on equality and leaves red. LESS_EQUAL passes and paints green.
  for (const Case& c : {Case{D3D11_COMPARISON_LESS, kRed}, Case{D3D11_COMPARISON_LESS_EQUAL, kGreen}}) {
    D3D11_DEPTH_STENCIL_DESC desc{};
    desc.DepthEnable = TRUE;
    desc.DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ALL;
    desc.DepthFunc = c.function;
    ComPtr<ID3D11DepthStencilState> state;
    ASSERT_EQ(device->CreateDepthStencilState(&desc, &state), S_OK);
    // Resetting to the default state each round keeps the previous round's state from deciding
    // whether the red quad is drawn.
    context->OMSetDepthStencilState(nullptr, 0);
    Clear(target, kClearColor);
    context->ClearDepthStencilView(depth.view.Get(), D3D11_CLEAR_DEPTH, 1.0f, 0);
    DrawVertices(FullScreen(0.5f, kRed));
    context->OMSetDepthStencilState(state.Get(), 0);
    DrawVertices(FullScreen(0.5f, kGreen));
    EXPECT_EQ(At(ReadPixels(target), target, 32, 32), c.expected) << "function " << c.function;
  }
}

// Quad(-1, 0, 0, 1) covers the top-left quarter. Translating by +1 in x and -1 in y moves it to x
// 0..1, y -1..0, the bottom-right quarter, whose centre is pixel (48, 48).
TEST_F(DrawTest, TransposedTranslationInConstantBufferMovesGeometry) {
  const ColorTarget target = MakeTarget();
  BindTarget(target);
  UseColorPipeline("transform.cso");
  // Row vectors: translation in the fourth row; uploaded transposed.
  DirectX::XMFLOAT4X4 world;
  DirectX::XMStoreFloat4x4(&world, DirectX::XMMatrixTranspose(DirectX::XMMatrixTranslation(1.0f, -1.0f, 0.0f)));
  ComPtr<ID3D11Buffer> constants = ConstantBuffer(world);
  ID3D11Buffer* buffers[] = {constants.Get()};
  context->VSSetConstantBuffers(0, 1, buffers);
  Clear(target, kClearColor);
  // A square in the top-left quarter moves to the bottom-right quarter.
  DrawVertices(Quad(-1, 0, 0, 1, 0.5f, kRed));
  const std::vector<Rgba> pixels = ReadPixels(target);
  EXPECT_EQ(At(pixels, target, 48, 48), kRed);
  EXPECT_EQ(At(pixels, target, 16, 16), kClearColor);
}

TEST_F(DrawTest, WriteDiscardMapReplacesConstantsBetweenDraws) {
  const ColorTarget target = MakeTarget();
  BindTarget(target);
  UseColorPipeline("transform.cso");
  DirectX::XMFLOAT4X4 world;
  DirectX::XMStoreFloat4x4(&world, DirectX::XMMatrixIdentity());
  // The identity given at creation is replaced before every draw.
  ComPtr<ID3D11Buffer> constants = ConstantBuffer(world);
  ID3D11Buffer* buffers[] = {constants.Get()};
  context->VSSetConstantBuffers(0, 1, buffers);
  Clear(target, kClearColor);
  // Each offset moves the top-left quad to one quarter. (0, 0) stays top-left in red at (16, 16).
  // (1, 0) goes top-right in green at (48, 16). (0, -1) goes bottom-left in blue at (16, 48). (1,
  // -1) goes bottom-right in yellow at (48, 48).
  const float offsets[][2] = {{0, 0}, {1, 0}, {0, -1}, {1, -1}};
  const Rgba colors[] = {kRed, kGreen, kBlue, Rgba{255, 255, 0, 255}};
  for (int i = 0; i < 4; ++i) {
    DirectX::XMStoreFloat4x4(
        &world, DirectX::XMMatrixTranspose(DirectX::XMMatrixTranslation(offsets[i][0], offsets[i][1], 0.0f)));
    D3D11_MAPPED_SUBRESOURCE mapped{};
    // The map and copy come before the draw they feed. Moving them after DrawVertices would shift
    // every quad by one matrix.
    ASSERT_EQ(context->Map(constants.Get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped), S_OK);
    std::memcpy(mapped.pData, &world, sizeof(world));
    context->Unmap(constants.Get(), 0);
    DrawVertices(Quad(-1, 0, 0, 1, 0.5f, colors[i]));
  }
  // Each draw used the matrix mapped just before it.
  const std::vector<Rgba> pixels = ReadPixels(target);
  EXPECT_EQ(At(pixels, target, 16, 16), kRed);
  EXPECT_EQ(At(pixels, target, 48, 16), kGreen);
  EXPECT_EQ(At(pixels, target, 16, 48), kBlue);
  EXPECT_EQ(At(pixels, target, 48, 48), (Rgba{255, 255, 0, 255}));
}

TEST_F(DrawTest, IndexedDrawUsesIndicesAndBaseVertex) {
  const ColorTarget target = MakeTarget();
  BindTarget(target);
  UseColorPipeline();
  // Vertices 0..3 are decoys; 4..7 form the right half.
  std::vector<Vertex> vertices = {{{-1, 1, 0.5f}, {0, 0, 1, 1}}, {{-1, 1, 0.5f}, {0, 0, 1, 1}},
                                  {{-1, 1, 0.5f}, {0, 0, 1, 1}}, {{-1, 1, 0.5f}, {0, 0, 1, 1}},
                                  {{0, 1, 0.5f}, {1, 0, 0, 1}},  {{1, 1, 0.5f}, {1, 0, 0, 1}},
                                  {{0, -1, 0.5f}, {1, 0, 0, 1}}, {{1, -1, 0.5f}, {1, 0, 0, 1}}};
  // The three leading 9s would point past the eight vertices, so the start index must skip them.
  const std::uint32_t indices[] = {9, 9, 9, 0, 1, 2, 2, 1, 3};
  ComPtr<ID3D11Buffer> vertexBuffer =
      MakeBuffer(vertices.data(), UINT(vertices.size() * sizeof(Vertex)), D3D11_BIND_VERTEX_BUFFER);
  ComPtr<ID3D11Buffer> indexBuffer = MakeBuffer(indices, sizeof(indices), D3D11_BIND_INDEX_BUFFER);
  const UINT stride = sizeof(Vertex);
  const UINT offset = 0;
  ID3D11Buffer* buffers[] = {vertexBuffer.Get()};
  context->IASetVertexBuffers(0, 1, buffers, &stride, &offset);
  context->IASetIndexBuffer(indexBuffer.Get(), DXGI_FORMAT_R32_UINT, 0);
  Clear(target, kClearColor);
  // DrawIndexed(6, 3, 4) skips the three 9s and reads 0, 1, 2, 2, 1, 3. Adding the base vertex 4
  // gives vertices 4, 5, 6 and 6, 5, 7: two clockwise triangles filling the right half. Without
  // the base, the indices would reach only the decoys, which all sit at one point and draw nothing
  // visible.
  context->DrawIndexed(6, 3, 4);
  const std::vector<Rgba> pixels = ReadPixels(target);
  EXPECT_EQ(At(pixels, target, 48, 32), kRed);
  EXPECT_EQ(At(pixels, target, 16, 32), kClearColor);
}

TEST_F(DrawTest, NullVertexShaderDrawsNothing) {
  const ColorTarget target = MakeTarget();
  BindTarget(target);
  UseColorPipeline();
  // The rest of the pipeline stays bound, so only the missing vertex shader explains the empty
  // result.
  context->VSSetShader(nullptr, nullptr, 0);
  Clear(target, kClearColor);
  DrawVertices(FullScreen(0.5f, kRed));
  EXPECT_EQ(At(ReadPixels(target), target, 32, 32), kClearColor);
}

TEST_F(DrawTest, ViewportPlacesTheDrawFromTheTopLeft) {
  const ColorTarget target = MakeTarget();
  BindTarget(target);
  UseColorPipeline();
  // The viewport {TopLeftX 32, TopLeftY 0, Width 32, Height 16} covers pixels x 32..63 and y
  // 0..15. (40, 8) is inside, (40, 20) is below it and (20, 8) is left of it.
  const D3D11_VIEWPORT viewport{32, 0, 32, 16, 0.0f, 1.0f};  // the top-right strip
  context->RSSetViewports(1, &viewport);
  Clear(target, kClearColor);
  DrawVertices(FullScreen(0.5f, kRed));
  const std::vector<Rgba> pixels = ReadPixels(target);
  EXPECT_EQ(At(pixels, target, 40, 8), kRed);
  EXPECT_EQ(At(pixels, target, 40, 20), kClearColor);
  EXPECT_EQ(At(pixels, target, 20, 8), kClearColor);
}

TEST_F(DrawTest, ScissorRectangleLimitsDrawsButNotClears) {
  const ColorTarget target = MakeTarget();
  BindTarget(target);
  UseColorPipeline();
  // Clockwise front faces with ScissorEnable TRUE. The scissor rectangle counts only when that
  // flag is set.
  D3D11_RASTERIZER_DESC desc{D3D11_FILL_SOLID, D3D11_CULL_BACK, FALSE, 0, 0, 0, TRUE, TRUE, FALSE, FALSE};
  ComPtr<ID3D11RasterizerState> scissored;
  ASSERT_EQ(device->CreateRasterizerState(&desc, &scissored), S_OK);
  context->RSSetState(scissored.Get());
  // {left, top, right, bottom} gives the 16×16 block at the top left. (8, 8) is inside it and (32,
  // 32) is outside.
  const D3D11_RECT rect{0, 0, 16, 16};
  context->RSSetScissorRects(1, &rect);
  Clear(target, kClearColor);
  DrawVertices(FullScreen(0.5f, kRed));
  std::vector<Rgba> pixels = ReadPixels(target);
  EXPECT_EQ(At(pixels, target, 8, 8), kRed);
  EXPECT_EQ(At(pixels, target, 32, 32), kClearColor);
  // A clear ignores the scissor rectangle, so the centre turns green.
  Clear(target, kGreen);
  pixels = ReadPixels(target);
  EXPECT_EQ(At(pixels, target, 32, 32), kGreen);
}

}  // namespace
