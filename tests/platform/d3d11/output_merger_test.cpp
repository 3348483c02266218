// Blending, depth-only passes read through a comparison sampler, stencil
// operations, depth clears that keep the stencil (each mip level's and cube
// face's own), and the defaults a null state object stands for.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/d3d11/texture_2d.h"
#include "tests/platform/d3d11/d3d11_test_support.h"

namespace {

struct Material {
  float color[4];
};

struct ShadowProbe {
  float targetSizeAndReference[4];
};

class OutputMergerTest : public D3D11Test {
 protected:
  // The colour pipeline with the one-colour pixel shader fed from a buffer.
  void UseSolidColor(float r, float g, float b, float a) {
    UseColorPipeline();
    m_solid = PixelShader("solid.cso");
    context->PSSetShader(m_solid.Get(), nullptr, 0);
    m_material = ConstantBuffer(Material{{r, g, b, a}});
    ID3D11Buffer* buffers[] = {m_material.Get()};
    context->PSSetConstantBuffers(0, 1, buffers);
  }

  // The engine's shadow-map comparison sampler.
  ComPtr<ID3D11SamplerState> ComparisonSampler() {
    D3D11_SAMPLER_DESC desc{D3D11_FILTER_COMPARISON_MIN_MAG_LINEAR_MIP_POINT,
                            D3D11_TEXTURE_ADDRESS_BORDER,
                            D3D11_TEXTURE_ADDRESS_BORDER,
                            D3D11_TEXTURE_ADDRESS_BORDER,
                            0.0f,
                            1,
                            D3D11_COMPARISON_LESS_EQUAL,
                            {0, 0, 0, 0},
                            0.0f,
                            D3D11_FLOAT32_MAX};
    ComPtr<ID3D11SamplerState> sampler;
    EXPECT_EQ(device->CreateSamplerState(&desc, &sampler), S_OK);
    return sampler;
  }

  // Depth off; on both faces the stencil compared with the reference by
  // `comparison`, and `pass` where the comparison holds.
  ComPtr<ID3D11DepthStencilState> StencilState(D3D11_COMPARISON_FUNC comparison, D3D11_STENCIL_OP pass) {
    D3D11_DEPTH_STENCIL_DESC desc{};
    desc.DepthEnable = FALSE;
    desc.StencilEnable = TRUE;
    desc.StencilReadMask = 0xFF;
    desc.StencilWriteMask = 0xFF;
    desc.FrontFace = {D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP, pass, comparison};
    desc.BackFace = desc.FrontFace;
    ComPtr<ID3D11DepthStencilState> state;
    EXPECT_EQ(device->CreateDepthStencilState(&desc, &state), S_OK);
    return state;
  }

  ComPtr<ID3D11PixelShader> m_solid;
  ComPtr<ID3D11Buffer> m_material;
};

TEST_F(OutputMergerTest, AlphaBlendingOfHalfGivesTheExactMix) {
  const ColorTarget target = MakeTarget();
  BindTarget(target);
  UseSolidColor(100 / 255.0f, 0.0f, 0.0f, 0.5f);
  D3D11_BLEND_DESC desc{};
  desc.RenderTarget[0] = {TRUE,
                          D3D11_BLEND_SRC_ALPHA,
                          D3D11_BLEND_INV_SRC_ALPHA,
                          D3D11_BLEND_OP_ADD,
                          D3D11_BLEND_ONE,
                          D3D11_BLEND_ZERO,
                          D3D11_BLEND_OP_ADD,
                          D3D11_COLOR_WRITE_ENABLE_ALL};
  ComPtr<ID3D11BlendState> alpha;
  ASSERT_EQ(device->CreateBlendState(&desc, &alpha), S_OK);
  const float factor[4] = {0, 0, 0, 0};
  context->OMSetBlendState(alpha.Get(), factor, 0xFFFFFFFF);
  Clear(target, Rgba{0, 0, 200, 255});
  DrawVertices(FullScreen(0.5f, kRed));
  const Rgba pixel = At(ReadPixels(target), target, 32, 32);
  EXPECT_EQ(pixel.r, 50);  // 0.5 * 100
  EXPECT_EQ(pixel.g, 0);
  EXPECT_EQ(pixel.b, 100);       // 0.5 * 200
  EXPECT_NEAR(pixel.a, 128, 1);  // source alpha, one / zero

  // A null blend state is Direct3D's default: no blending.
  context->OMSetBlendState(nullptr, nullptr, 0xFFFFFFFF);
  Clear(target, Rgba{0, 0, 200, 255});
  DrawVertices(FullScreen(0.5f, kRed));
  EXPECT_EQ(At(ReadPixels(target), target, 32, 32), (Rgba{100, 0, 0, 128}));
}

TEST_F(OutputMergerTest, DepthOnlyPassFeedsTheComparisonSampler) {
  // The shadow map: a typeless D24S8 texture, depth view and shader view.
  const DepthTarget shadow = MakeDepthTarget(128, 128);
  context->ClearDepthStencilView(shadow.view.Get(), D3D11_CLEAR_DEPTH, 1.0f, 0);
  UseColorPipeline();
  context->PSSetShader(nullptr, nullptr, 0);  // depth only
  context->OMSetRenderTargets(0, nullptr, shadow.view.Get());
  const D3D11_VIEWPORT shadowViewport{0, 0, 128, 128, 0, 1};
  context->RSSetViewports(1, &shadowViewport);
  DrawVertices(Quad(-1, -1, 0, 1, 0.5f, kRed));  // the left half casts

  const std::vector<std::uint32_t> depth = ReadDepthStencil(shadow.texture.Get());
  EXPECT_NEAR(DepthOf(depth[64 * 128 + 10]), 0.5, 1e-6);  // geometry
  EXPECT_EQ(DepthOf(depth[64 * 128 + 100]), 1.0);         // nothing

  // Back to a colour target (smaller than the shadow map) that reads the map.
  const ColorTarget target = MakeTarget(64, 64);
  BindTarget(target);
  ComPtr<ID3D11PixelShader> probe = PixelShader("shadow_probe.cso");
  context->PSSetShader(probe.Get(), nullptr, 0);
  ComPtr<ID3D11Buffer> constants = ConstantBuffer(ShadowProbe{{64.0f, 64.0f, 0.7f, 0.0f}});
  ID3D11Buffer* buffers[] = {constants.Get()};
  context->PSSetConstantBuffers(0, 1, buffers);
  ID3D11ShaderResourceView* views[] = {shadow.shaderView.Get()};
  context->PSSetShaderResources(2, 1, views);
  ComPtr<ID3D11SamplerState> comparison = ComparisonSampler();
  ID3D11SamplerState* samplers[] = {comparison.Get()};
  context->PSSetSamplers(2, 1, samplers);
  Clear(target, kClearColor);
  DrawVertices(FullScreen(0.5f, kBlue));
  const std::vector<Rgba> pixels = ReadPixels(target);
  EXPECT_EQ(At(pixels, target, 5, 32), (Rgba{0, 0, 0, 255}));         // 0.7 <= 0.5 fails: shadowed
  EXPECT_EQ(At(pixels, target, 50, 32), (Rgba{255, 255, 255, 255}));  // 0.7 <= 1.0 passes: lit
  // The full-viewport draw reached the far corner of the smaller target.
  EXPECT_EQ(At(pixels, target, 63, 63), (Rgba{255, 255, 255, 255}));
}

TEST_F(OutputMergerTest, ShaderViewOfTheBoundDepthTargetIsNotBound) {
  const DepthTarget shadow = MakeDepthTarget(16, 16);
  ID3D11ShaderResourceView* views[] = {shadow.shaderView.Get()};
  context->PSSetShaderResources(2, 1, views);
  // Binding the texture as output unbinds it as input, and it cannot be bound
  // as input while it is the output; both as Direct3D does, and GL never sees
  // a texture read and written at once.
  context->OMSetRenderTargets(0, nullptr, shadow.view.Get());
  EXPECT_EQ(DrawStateOf().shaderResources[2], nullptr);
  context->PSSetShaderResources(2, 1, views);
  EXPECT_EQ(DrawStateOf().shaderResources[2], nullptr);
  context->OMSetRenderTargets(0, nullptr, nullptr);
  context->PSSetShaderResources(2, 1, views);
  EXPECT_NE(DrawStateOf().shaderResources[2], nullptr);
}

TEST_F(OutputMergerTest, BoundShaderViewsAreReadBackWithAReference) {
  const DepthTarget first = MakeDepthTarget(16, 16);
  const DepthTarget second = MakeDepthTarget(16, 16);
  ID3D11ShaderResourceView* views[] = {first.shaderView.Get(), nullptr, second.shaderView.Get()};
  context->PSSetShaderResources(1, 3, views);
  ID3D11ShaderResourceView* seen[5] = {};
  context->PSGetShaderResources(0, 5, seen);
  EXPECT_EQ(seen[0], nullptr);
  EXPECT_EQ(seen[1], first.shaderView.Get());
  EXPECT_EQ(seen[2], nullptr);
  EXPECT_EQ(seen[3], second.shaderView.Get());
  EXPECT_EQ(seen[4], nullptr);
  // Each view came back with a reference of its own: releasing it leaves the bound one alive.
  for (ID3D11ShaderResourceView* view : seen) {
    if (view != nullptr) view->Release();
  }
  ID3D11ShaderResourceView* again = nullptr;
  context->PSGetShaderResources(3, 1, &again);
  EXPECT_EQ(again, second.shaderView.Get());
  if (again != nullptr) again->Release();
  // Slots past the last one give null.
  ID3D11ShaderResourceView* beyond = second.shaderView.Get();
  context->PSGetShaderResources(D3D11_COMMONSHADER_INPUT_RESOURCE_SLOT_COUNT, 1, &beyond);
  EXPECT_EQ(beyond, nullptr);
}

TEST_F(OutputMergerTest, NullPixelShaderWritesNoColour) {
  const ColorTarget target = MakeTarget();
  const DepthTarget depth = MakeDepthTarget();
  BindTarget(target, depth.view.Get());
  UseColorPipeline();
  context->PSSetShader(nullptr, nullptr, 0);
  Clear(target, kClearColor);
  context->ClearDepthStencilView(depth.view.Get(), D3D11_CLEAR_DEPTH, 1.0f, 0);
  DrawVertices(FullScreen(0.25f, kRed));
  EXPECT_EQ(At(ReadPixels(target), target, 32, 32), kClearColor);
  EXPECT_NEAR(DepthOf(ReadDepthStencil(depth.texture.Get())[32 * 64 + 32]), 0.25, 1e-6);
}

TEST_F(OutputMergerTest, StencilIncrementAndDecrementWrap) {
  const ColorTarget target = MakeTarget();
  const DepthTarget depth = MakeDepthTarget();
  BindTarget(target, depth.view.Get());
  UseColorPipeline();
  // The engine's state: depth less; stencil always passes; depth failures
  // increment (front) or decrement (back), wrapping.
  D3D11_DEPTH_STENCIL_DESC desc{};
  desc.DepthEnable = TRUE;
  desc.DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ALL;
  desc.DepthFunc = D3D11_COMPARISON_LESS;
  desc.StencilEnable = TRUE;
  desc.StencilReadMask = 0xFF;
  desc.StencilWriteMask = 0xFF;
  desc.FrontFace = {D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_INCR, D3D11_STENCIL_OP_KEEP, D3D11_COMPARISON_ALWAYS};
  desc.BackFace = {D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_DECR, D3D11_STENCIL_OP_KEEP, D3D11_COMPARISON_ALWAYS};
  ComPtr<ID3D11DepthStencilState> state;
  ASSERT_EQ(device->CreateDepthStencilState(&desc, &state), S_OK);
  context->OMSetDepthStencilState(state.Get(), 1);
  D3D11_RASTERIZER_DESC raster{D3D11_FILL_SOLID, D3D11_CULL_NONE, FALSE, 0, 0, 0, TRUE, FALSE, FALSE, FALSE};
  ComPtr<ID3D11RasterizerState> noCulling;
  ASSERT_EQ(device->CreateRasterizerState(&raster, &noCulling), S_OK);
  context->RSSetState(noCulling.Get());

  // Depth 0 everywhere, so every draw fails the depth test.
  context->ClearDepthStencilView(depth.view.Get(), D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL, 0.0f, 255);
  DrawVertices(Quad(-1, -1, 0, 1, 0.5f, kRed));  // front faces on the left: 255 + 1 wraps to 0
  std::vector<Vertex> back = Quad(0, -1, 1, 1, 0.5f, kRed);
  std::swap(back[1], back[2]);
  std::swap(back[4], back[5]);
  DrawVertices(back);  // back faces on the right: 255 - 1 = 254
  std::vector<std::uint32_t> values = ReadDepthStencil(depth.texture.Get());
  EXPECT_EQ(StencilOf(values[32 * 64 + 10]), 0u);
  EXPECT_EQ(StencilOf(values[32 * 64 + 50]), 254u);

  context->ClearDepthStencilView(depth.view.Get(), D3D11_CLEAR_STENCIL, 0.0f, 0);
  DrawVertices(back);  // 0 - 1 wraps to 255
  values = ReadDepthStencil(depth.texture.Get());
  EXPECT_EQ(StencilOf(values[32 * 64 + 50]), 255u);
  EXPECT_EQ(At(ReadPixels(target), target, 32, 32).r, 0);  // no colour passed the depth test
}

TEST_F(OutputMergerTest, StencilReferenceIsWrittenAndTested) {
  const ColorTarget target = MakeTarget();
  const DepthTarget depth = MakeDepthTarget();
  BindTarget(target, depth.view.Get());
  UseColorPipeline();
  const ComPtr<ID3D11DepthStencilState> writer = StencilState(D3D11_COMPARISON_ALWAYS, D3D11_STENCIL_OP_REPLACE);
  const ComPtr<ID3D11DepthStencilState> tester = StencilState(D3D11_COMPARISON_EQUAL, D3D11_STENCIL_OP_KEEP);
  ASSERT_TRUE(writer && tester);

  Clear(target, kClearColor);
  context->ClearDepthStencilView(depth.view.Get(), D3D11_CLEAR_STENCIL, 1.0f, 0);
  context->OMSetDepthStencilState(writer.Get(), 5);
  DrawVertices(Quad(-1, -1, 0, 1, 0.5f, kRed));  // left half: stencil 5
  EXPECT_EQ(StencilOf(ReadDepthStencil(depth.texture.Get())[32 * 64 + 10]), 5u);
  context->OMSetDepthStencilState(tester.Get(), 5);
  DrawVertices(FullScreen(0.5f, kGreen));  // only where the stencil equals the reference
  const std::vector<Rgba> pixels = ReadPixels(target);
  EXPECT_EQ(At(pixels, target, 10, 32), kGreen);
  EXPECT_EQ(At(pixels, target, 50, 32), kClearColor);
}

TEST_F(OutputMergerTest, DepthClearKeepsTheStencil) {
  // A depth-only clear of a stencil that holds one known value clears both in
  // one go; the stencil must come out as a masked depth clear would leave it.
  enum class Before { Nothing, StencilCleared, StencilWritten, StencilTestedOnly, ClearedAfterWriting };
  struct Case {
    const char* what;
    Before before;
    unsigned left;   // the stencil where the writing draw covers
    unsigned right;  // and where it does not
    std::optional<std::uint8_t> uniform;  // what the layer knows after the clear
  };
  const Case cases[] = {
      {"a new texture", Before::Nothing, 0, 0, 0},
      {"a stencil cleared to 7", Before::StencilCleared, 7, 7, 7},
      {"a stencil written on the left", Before::StencilWritten, 5, 7, std::nullopt},
      {"a stencil tested but not written", Before::StencilTestedOnly, 7, 7, 7},
      {"a stencil cleared to 2 after a draw wrote it", Before::ClearedAfterWriting, 2, 2, 2},
  };
  const ComPtr<ID3D11DepthStencilState> writer = StencilState(D3D11_COMPARISON_ALWAYS, D3D11_STENCIL_OP_REPLACE);
  const ComPtr<ID3D11DepthStencilState> tester = StencilState(D3D11_COMPARISON_EQUAL, D3D11_STENCIL_OP_KEEP);
  ASSERT_TRUE(writer && tester);

  for (const Case& c : cases) {
    const ColorTarget target = MakeTarget();
    const DepthTarget depth = MakeDepthTarget();
    BindTarget(target, depth.view.Get());
    UseColorPipeline();
    if (c.before != Before::Nothing) {
      context->ClearDepthStencilView(depth.view.Get(), D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL, 0.25f, 7);
    }
    if (c.before == Before::StencilWritten || c.before == Before::ClearedAfterWriting) {
      context->OMSetDepthStencilState(writer.Get(), 5);
      DrawVertices(Quad(-1, -1, 0, 1, 0.5f, kRed));
    }
    if (c.before == Before::StencilTestedOnly) {
      context->OMSetDepthStencilState(tester.Get(), 5);
      DrawVertices(Quad(-1, -1, 0, 1, 0.5f, kRed));
    }
    if (c.before == Before::ClearedAfterWriting) {
      context->ClearDepthStencilView(depth.view.Get(), D3D11_CLEAR_STENCIL, 1.0f, 2);
    }
    context->OMSetDepthStencilState(nullptr, 0);

    context->ClearDepthStencilView(depth.view.Get(), D3D11_CLEAR_DEPTH, 0.75f, 9);
    const std::vector<std::uint32_t> values = ReadDepthStencil(depth.texture.Get());
    EXPECT_EQ(StencilOf(values[32 * 64 + 10]), c.left) << c.what;
    EXPECT_EQ(StencilOf(values[32 * 64 + 50]), c.right) << c.what;
    EXPECT_NEAR(DepthOf(values[32 * 64 + 10]), 0.75, 1e-6) << c.what;
    EXPECT_NEAR(DepthOf(values[32 * 64 + 50]), 0.75, 1e-6) << c.what;
    const auto* texture = dynamic_cast<d3d11_layer::Texture2D*>(depth.texture.Get());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Gl()->UniformStencil(texture->Gl()->AttachmentOf(0, -1)), c.uniform) << c.what;
  }
}

TEST_F(OutputMergerTest, DepthClearKeepsTheStencilOfItsOwnSubresource) {
  // Each mip level and cube face holds its own stencil: clearing or drawing
  // into another one says nothing of it. The subresource is cleared to
  // (0.5, stencil 3), another one is cleared or drawn to (0.25, stencil 7), then
  // the first one's depth alone is cleared to 0.75.
  enum class Other { Cleared, Drawn };
  struct Case {
    const char* what;
    UINT mipLevels;
    bool cube;
    UINT level, face;            // the subresource whose depth alone is cleared
    UINT otherLevel, otherFace;  // the one written in between
    Other other;
  };
  const Case cases[] = {
      {"level 1, then level 0 cleared", 2, false, 1, 0, 0, 0, Other::Cleared},
      {"level 0, then level 1 cleared", 2, false, 0, 0, 1, 0, Other::Cleared},
      {"level 2, then level 0 cleared", 3, false, 2, 0, 0, 0, Other::Cleared},
      {"level 1, then level 2 drawn", 3, false, 1, 0, 2, 0, Other::Drawn},
      {"face 0, then face 3 cleared", 1, true, 0, 0, 0, 3, Other::Cleared},
      {"face 5, then face 4 drawn", 1, true, 0, 5, 0, 4, Other::Drawn},
      {"face 2 level 1, then face 2 level 0 cleared", 2, true, 1, 2, 0, 2, Other::Cleared},
      {"face 1 level 0, then face 4 level 1 cleared", 2, true, 0, 1, 1, 4, Other::Cleared},
  };
  const ComPtr<ID3D11DepthStencilState> writer = StencilState(D3D11_COMPARISON_ALWAYS, D3D11_STENCIL_OP_REPLACE);
  ASSERT_TRUE(writer);
  constexpr UINT kSide = 64;

  for (const Case& c : cases) {
    const D3D11_TEXTURE2D_DESC desc{kSide,
                                    kSide,
                                    c.mipLevels,
                                    c.cube ? 6u : 1u,
                                    DXGI_FORMAT_D24_UNORM_S8_UINT,
                                    {1, 0},
                                    D3D11_USAGE_DEFAULT,
                                    D3D11_BIND_DEPTH_STENCIL,
                                    0,
                                    c.cube ? UINT(D3D11_RESOURCE_MISC_TEXTURECUBE) : 0u};
    ComPtr<ID3D11Texture2D> texture;
    ASSERT_EQ(device->CreateTexture2D(&desc, nullptr, &texture), S_OK) << c.what;
    const auto view = [&](UINT level, UINT face) {
      D3D11_DEPTH_STENCIL_VIEW_DESC dsv{};
      dsv.Format = DXGI_FORMAT_D24_UNORM_S8_UINT;
      if (c.cube) {
        dsv.ViewDimension = D3D11_DSV_DIMENSION_TEXTURE2DARRAY;
        dsv.Texture2DArray = {level, face, 1};
      } else {
        dsv.ViewDimension = D3D11_DSV_DIMENSION_TEXTURE2D;
        dsv.Texture2D.MipSlice = level;
      }
      ComPtr<ID3D11DepthStencilView> made;
      EXPECT_EQ(device->CreateDepthStencilView(texture.Get(), &dsv, &made), S_OK) << c.what;
      return made;
    };
    const ComPtr<ID3D11DepthStencilView> cleared = view(c.level, c.face);
    const ComPtr<ID3D11DepthStencilView> other = view(c.otherLevel, c.otherFace);
    ASSERT_TRUE(cleared && other) << c.what;

    context->ClearDepthStencilView(cleared.Get(), D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL, 0.5f, 3);
    if (c.other == Other::Cleared) {
      context->ClearDepthStencilView(other.Get(), D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL, 0.25f, 7);
    } else {
      context->ClearDepthStencilView(other.Get(), D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL, 0.25f, 0);
      UseColorPipeline();
      context->OMSetRenderTargets(0, nullptr, other.Get());
      const float side = float(kSide >> c.otherLevel);
      const D3D11_VIEWPORT viewport{0, 0, side, side, 0.0f, 1.0f};
      context->RSSetViewports(1, &viewport);
      context->OMSetDepthStencilState(writer.Get(), 7);
      DrawVertices(FullScreen(0.5f, kRed));
      context->OMSetDepthStencilState(nullptr, 0);
      context->OMSetRenderTargets(0, nullptr, nullptr);
    }
    context->ClearDepthStencilView(cleared.Get(), D3D11_CLEAR_DEPTH, 0.75f, 9);

    const auto expectEverywhere = [&](UINT level, UINT face, double depth, unsigned stencil, const char* which) {
      UINT pitch = 0;
      const std::vector<std::uint8_t> bytes =
          ReadSubresource(texture.Get(), D3D11CalcSubresource(level, c.cube ? face : 0, c.mipLevels), &pitch);
      const UINT side = kSide >> level;
      ASSERT_GE(bytes.size(), std::size_t(pitch) * side) << c.what;
      for (UINT y = 0; y < side; ++y) {
        for (UINT x = 0; x < side; ++x) {
          std::uint32_t value;
          std::memcpy(&value, bytes.data() + std::size_t(y) * pitch + std::size_t(x) * 4, 4);
          if (StencilOf(value) == stencil && std::abs(DepthOf(value) - depth) <= 1e-6) continue;
          ADD_FAILURE() << c.what << ", " << which << " at (" << x << ", " << y << "): stencil " << StencilOf(value)
                        << ", depth " << DepthOf(value) << "; expected stencil " << stencil << ", depth " << depth;
          return;
        }
      }
    };
    expectEverywhere(c.level, c.face, 0.75, 3, "the subresource cleared depth-only");
    expectEverywhere(c.otherLevel, c.otherFace, 0.25, 7, "the other subresource");
    // What the layer knows stays its own to each: the fast clear stays where it is right.
    const gl_backend::GlTexture* gl = dynamic_cast<d3d11_layer::Texture2D*>(texture.Get())->Gl();
    const auto attached = [&](UINT level, UINT face) { return gl->AttachmentOf(level, c.cube ? int(face) : -1); };
    EXPECT_EQ(gl->UniformStencil(attached(c.level, c.face)), std::optional<std::uint8_t>(3)) << c.what;
    const std::optional<std::uint8_t> otherKnown =
        c.other == Other::Cleared ? std::optional<std::uint8_t>(7) : std::nullopt;
    EXPECT_EQ(gl->UniformStencil(attached(c.otherLevel, c.otherFace)), otherKnown) << c.what;
  }
}

TEST_F(OutputMergerTest, NullStatesRestoreDirect3DDefaults) {
  const ColorTarget target = MakeTarget();
  const DepthTarget depth = MakeDepthTarget();
  BindTarget(target, depth.view.Get());
  UseColorPipeline();
  D3D11_RASTERIZER_DESC raster{D3D11_FILL_SOLID, D3D11_CULL_NONE, FALSE, 0, 0, 0, TRUE, FALSE, FALSE, FALSE};
  ComPtr<ID3D11RasterizerState> noCulling;
  ASSERT_EQ(device->CreateRasterizerState(&raster, &noCulling), S_OK);
  D3D11_DEPTH_STENCIL_DESC always{};
  always.DepthEnable = FALSE;
  ComPtr<ID3D11DepthStencilState> noDepth;
  ASSERT_EQ(device->CreateDepthStencilState(&always, &noDepth), S_OK);
  std::vector<Vertex> counterClockwise = FullScreen(0.5f, kRed);
  std::swap(counterClockwise[1], counterClockwise[2]);
  std::swap(counterClockwise[4], counterClockwise[5]);

  context->RSSetState(noCulling.Get());
  context->RSSetState(nullptr);  // back to culling back (counter-clockwise) faces
  context->OMSetDepthStencilState(noDepth.Get(), 0);
  context->OMSetDepthStencilState(nullptr, 0);  // back to depth test LESS
  Clear(target, kClearColor);
  context->ClearDepthStencilView(depth.view.Get(), D3D11_CLEAR_DEPTH, 0.3f, 0);
  DrawVertices(counterClockwise);          // culled
  DrawVertices(FullScreen(0.6f, kGreen));  // behind the cleared depth
  DrawVertices(FullScreen(0.1f, kBlue));   // in front
  const std::vector<Rgba> pixels = ReadPixels(target);
  EXPECT_EQ(At(pixels, target, 32, 32), kBlue);
}

}  // namespace

namespace {

class RasterizerTest : public D3D11Test {
 protected:
  // Depth written by a full-screen quad at depth `z` drawn with `desc`.
  double DepthDrawnWith(const D3D11_RASTERIZER_DESC& desc, float z, std::vector<Vertex> vertices = {}) {
    const DepthTarget depth = MakeDepthTarget();
    const ColorTarget target = MakeTarget();
    BindTarget(target, depth.view.Get());
    UseColorPipeline();
    ComPtr<ID3D11RasterizerState> state;
    EXPECT_EQ(device->CreateRasterizerState(&desc, &state), S_OK);
    context->RSSetState(state.Get());
    context->ClearDepthStencilView(depth.view.Get(), D3D11_CLEAR_DEPTH, 1.0f, 0);
    DrawVertices(vertices.empty() ? FullScreen(z, kRed) : vertices);
    return DepthOf(ReadDepthStencil(depth.texture.Get())[32 * 64 + 32]);
  }
};

TEST_F(RasterizerTest, DepthBiasPushesDepthBackInUnitsOfTheDepthFormat) {
  D3D11_RASTERIZER_DESC desc{D3D11_FILL_SOLID, D3D11_CULL_BACK, FALSE, 0, 0, 0, TRUE, FALSE, FALSE, FALSE};
  const double plain = DepthDrawnWith(desc, 0.5f);
  desc.DepthBias = 1 << 16;  // 2^16 units of 2^-24
  const double biased = DepthDrawnWith(desc, 0.5f);
  EXPECT_NEAR(plain, 0.5, 1e-6);
  EXPECT_NEAR((biased - plain) * (1 << 24), double(1 << 16), 2.0);
  // A slope-scaled bias adds nothing to a quad facing the viewer.
  desc.DepthBias = 0;
  desc.SlopeScaledDepthBias = 4.0f;
  EXPECT_NEAR(DepthDrawnWith(desc, 0.5f), plain, 1e-6);
  // On a sloped quad it does.
  desc.SlopeScaledDepthBias = 0.0f;
  std::vector<Vertex> sloped = FullScreen(0.5f, kRed);
  for (Vertex& v : sloped) v.position[2] = 0.5f + 0.25f * v.position[0];
  const double slopedPlain = DepthDrawnWith(desc, 0.0f, sloped);
  desc.SlopeScaledDepthBias = 4.0f;
  const double slopedBiased = DepthDrawnWith(desc, 0.0f, sloped);
  // The quad's depth changes by 0.5 / 64 per pixel; four times that is added.
  EXPECT_NEAR(slopedBiased - slopedPlain, 4.0 * 0.5 / 64.0, 1e-5);
}

// The depth-bias scale is measured at a device's first biased draw, amid
// whatever state the draws before it left in GL.
TEST_F(RasterizerTest, FirstBiasedDrawIsRightWhateverTheDrawsBeforeItLeft) {
  // A device of its own, so that the biased draw below is its first.
  ComPtr<ID3D11Device> ownDevice;
  ComPtr<ID3D11DeviceContext> ownContext;
  ASSERT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION, &ownDevice,
                              nullptr, &ownContext),
            S_OK);
  device = ownDevice.Get();
  context = ownContext.Get();
  const DepthTarget depth = MakeDepthTarget();
  const ColorTarget target = MakeTarget();
  BindTarget(target, depth.view.Get());
  UseColorPipeline();

  // Wireframe, front faces culled, depth clamped, a scissor on one corner
  // pixel, no depth writes and a stencil test that never passes.
  const D3D11_RASTERIZER_DESC hostileRaster{D3D11_FILL_WIREFRAME, D3D11_CULL_FRONT, FALSE, 0, 0, 0, FALSE, TRUE,
                                            FALSE, FALSE};
  D3D11_DEPTH_STENCIL_DESC hostileDepth{};
  hostileDepth.DepthEnable = TRUE;
  hostileDepth.DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ZERO;
  hostileDepth.DepthFunc = D3D11_COMPARISON_GREATER;
  hostileDepth.StencilEnable = TRUE;
  hostileDepth.StencilReadMask = 0xff;
  hostileDepth.StencilWriteMask = 0xff;
  hostileDepth.FrontFace = {D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP,
                            D3D11_COMPARISON_NEVER};
  hostileDepth.BackFace = hostileDepth.FrontFace;
  ComPtr<ID3D11RasterizerState> hostileRasterState;
  ComPtr<ID3D11DepthStencilState> hostileDepthState;
  ASSERT_EQ(device->CreateRasterizerState(&hostileRaster, &hostileRasterState), S_OK);
  ASSERT_EQ(device->CreateDepthStencilState(&hostileDepth, &hostileDepthState), S_OK);
  const D3D11_RECT corner{0, 0, 1, 1};
  context->RSSetScissorRects(1, &corner);
  context->RSSetState(hostileRasterState.Get());
  context->OMSetDepthStencilState(hostileDepthState.Get(), 0);
  DrawVertices(FullScreen(0.5f, kGreen));

  D3D11_RASTERIZER_DESC biased{D3D11_FILL_SOLID, D3D11_CULL_BACK, FALSE, 0, 0, 0, TRUE, FALSE, FALSE, FALSE};
  biased.DepthBias = 1 << 16;  // 2^16 units of 2^-24
  ComPtr<ID3D11RasterizerState> biasedState;
  ASSERT_EQ(device->CreateRasterizerState(&biased, &biasedState), S_OK);
  context->RSSetState(biasedState.Get());
  context->OMSetDepthStencilState(nullptr, 0);
  Clear(target, kClearColor);
  context->ClearDepthStencilView(depth.view.Get(), D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL, 1.0f, 0);
  DrawVertices(FullScreen(0.5f, kRed));
  const double drawn = DepthOf(ReadDepthStencil(depth.texture.Get())[32 * 64 + 32]);
  EXPECT_NEAR((drawn - 0.5) * (1 << 24), double(1 << 16), 2.0);
  // The draw itself went to its own target through its own shaders and
  // viewport, all of which the measurement had replaced.
  const std::vector<Rgba> pixels = ReadPixels(target);
  EXPECT_EQ(At(pixels, target, 32, 32), kRed);
  EXPECT_EQ(At(pixels, target, 60, 60), kRed);
}

TEST_F(RasterizerTest, DepthClipOffClampsWhatWouldBeClipped) {
  D3D11_RASTERIZER_DESC desc{D3D11_FILL_SOLID, D3D11_CULL_BACK, FALSE, 0, 0, 0, TRUE, FALSE, FALSE, FALSE};
  EXPECT_EQ(DepthDrawnWith(desc, -0.25f), 1.0);  // clipped: the cleared depth stays
  desc.DepthClipEnable = FALSE;
  EXPECT_EQ(DepthDrawnWith(desc, -0.25f), 0.0);  // drawn, depth clamped to the near plane
}

}  // namespace
