// The back end's caches of framebuffers and vertex arrays stay bounded, and
// GL errors are recorded from the debug output.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "platform/d3d11/framebuffer_cache.h"
#include "platform/d3d11/gl_context.h"
#include "platform/d3d11/vertex_array_cache.h"
#include "tests/platform/d3d11/d3d11_test_support.h"

namespace {

class CacheTest : public D3D11Test {
 protected:
  gl_backend::GlContext& Gl() { return *dynamic_cast<d3d11_layer::Device*>(device)->Gl(); }
};

TEST_F(CacheTest, FramesOfTheSameWorkDoNotGrowTheCaches) {
  const ColorTarget target = MakeTarget();
  const DepthTarget depth = MakeDepthTarget();
  const DepthTarget shadow = MakeDepthTarget(32, 32);
  UseColorPipeline();
  auto frame = [&] {
    context->ClearDepthStencilView(shadow.view.Get(), D3D11_CLEAR_DEPTH, 1.0f, 0);
    context->OMSetRenderTargets(0, nullptr, shadow.view.Get());
    DrawVertices(FullScreen(0.5f, kRed));
    BindTarget(target, depth.view.Get());
    Clear(target, kClearColor);
    context->ClearDepthStencilView(depth.view.Get(), D3D11_CLEAR_DEPTH, 1.0f, 0);
    DrawVertices(FullScreen(0.5f, kRed));
  };
  frame();
  const std::size_t framebuffers = Gl().Framebuffers().Size();
  const std::size_t vertexArrays = Gl().VertexArrays().Size();
  for (int i = 0; i < 50; ++i) frame();
  EXPECT_EQ(Gl().Framebuffers().Size(), framebuffers);
  EXPECT_EQ(Gl().VertexArrays().Size(), vertexArrays);
}

TEST_F(CacheTest, ManyTargetsStayWithinTheBoundAndDeletedTexturesLeave) {
  const std::size_t before = Gl().Framebuffers().Size();
  {
    std::vector<ColorTarget> targets;
    for (std::size_t i = 0; i < Gl().Framebuffers().Capacity() + 10; ++i) {
      targets.push_back(MakeTarget(4, 4));
      Clear(targets.back(), kClearColor);
    }
    EXPECT_EQ(Gl().Framebuffers().Size(), Gl().Framebuffers().Capacity());
    // The most recent targets still clear correctly after evictions.
    Clear(targets.back(), kGreen);
    EXPECT_EQ(ReadPixels(targets.back())[0], kGreen);
  }
  // Every FBO made for those textures went with them.
  EXPECT_LE(Gl().Framebuffers().Size(), before);
}

TEST_F(CacheTest, InputLayoutsTakeTheirVertexArraysWithThem) {
  const ColorTarget target = MakeTarget();
  BindTarget(target);
  const std::size_t before = Gl().VertexArrays().Size();
  for (int i = 0; i < 5; ++i) {
    UseColorPipeline();  // a new input layout each time
    DrawVertices(FullScreen(0.5f, kRed));
  }
  UseColorPipeline();
  context->IASetInputLayout(nullptr);
  DrawVertices(FullScreen(0.5f, kRed));  // the layout-less VAO
  EXPECT_LE(Gl().VertexArrays().Size(), before + 2);
}

// More live input layouts than the cache holds, drawn in turn with two vertex
// buffers reused throughout: each draw must bind its own layout's VAO and know
// which buffer that VAO points at, through every eviction, or a draw reads the
// other buffer and shows the wrong colour.
TEST_F(CacheTest, EvictedVertexArraysKeepEveryDrawOnItsOwnBuffers) {
  const ColorTarget target = MakeTarget(8, 8);
  BindTarget(target);
  UseColorPipeline();
  ComPtr<ID3DBlob> code;
  const auto vertexShader = VertexShader("color.cso", std::addressof(code));
  ASSERT_TRUE(code);
  const D3D11_INPUT_ELEMENT_DESC elements[] = {
      {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
      {"COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, D3D11_APPEND_ALIGNED_ELEMENT, D3D11_INPUT_PER_VERTEX_DATA, 0},
  };
  const std::size_t layoutCount = Gl().VertexArrays().Capacity() + 5;
  std::vector<ComPtr<ID3D11InputLayout>> layouts(layoutCount);
  for (auto& layout : layouts) {
    ASSERT_EQ(device->CreateInputLayout(elements, 2, code->GetBufferPointer(), code->GetBufferSize(), &layout), S_OK);
  }
  const std::vector<Vertex> red = FullScreen(0.5f, kRed);
  const std::vector<Vertex> green = FullScreen(0.5f, kGreen);
  const ComPtr<ID3D11Buffer> buffers[] = {
      MakeBuffer(red.data(), UINT(red.size() * sizeof(Vertex)), D3D11_BIND_VERTEX_BUFFER),
      MakeBuffer(green.data(), UINT(green.size() * sizeof(Vertex)), D3D11_BIND_VERTEX_BUFFER)};
  const Rgba expected[] = {kRed, kGreen};
  const UINT stride = sizeof(Vertex);
  const UINT offset = 0;
  // Three passes: the first fills the cache past its bound, the others meet
  // layouts whose VAOs were evicted and ones still held, each with the buffer
  // it did not have last time.
  for (std::size_t draw = 0; draw < 3 * layoutCount; ++draw) {
    const std::size_t which = (draw + draw / layoutCount) % 2;
    context->IASetInputLayout(layouts[draw % layoutCount].Get());
    ID3D11Buffer* bound[] = {buffers[which].Get()};
    context->IASetVertexBuffers(0, 1, bound, &stride, &offset);
    context->Draw(UINT(red.size()), 0);
    const std::vector<Rgba> pixels = ReadPixels(target);
    ASSERT_EQ(At(pixels, target, 4, 4), expected[which]) << "draw " << draw << " with layout " << draw % layoutCount;
  }
  EXPECT_LE(Gl().VertexArrays().Size(), Gl().VertexArrays().Capacity());
}

TEST_F(CacheTest, DebugOutputRecordsGlErrors) {
  ASSERT_TRUE(Gl().MakeCurrent());
  glEnable(0xFFFF);  // no such capability
  EXPECT_EQ(gl_backend::GlDebugLog::ErrorCount(), 1u);
  ASSERT_EQ(gl_backend::GlDebugLog::Errors().size(), 1u);
  gl_backend::GlDebugLog::Clear();
  EXPECT_EQ(gl_backend::GlDebugLog::ErrorCount(), 0u);
}

}  // namespace
