// The checks Direct3D makes of descriptions, as tables of cases.
#include "platform/d3d11/description_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A 64-byte vertex buffer with default usage and no CPU access. It passes and serves as the
// baseline, and the null-memory case at the end reuses it.
constexpr D3D11_BUFFER_DESC kVertexBuffer{64, D3D11_USAGE_DEFAULT, D3D11_BIND_VERTEX_BUFFER, 0, 0, 0};

TEST(BufferDescTest, TableOfCases) {
  // Backing memory for the immutable case. Only its address is used, and that address is not null.
  const std::uint8_t bytes[400] = {};
  const D3D11_SUBRESOURCE_DATA data{bytes, 0, 0};
  // Initial data whose pSysMem is null. It shows that a data pointer is not enough on its own.
  const D3D11_SUBRESOURCE_DATA nullData{nullptr, 0, 0};
  struct Case {
    const char* what;
    D3D11_BUFFER_DESC desc;
    const D3D11_SUBRESOURCE_DATA* data;
    HRESULT expected;
  };
  // Sizes: 384 is 24 × 16 and passes. 100 is 6 × 16 + 4, so it fails the multiple-of-16 rule for
  // constant buffers. 65552 is 65536 + 16, a multiple of 16, so it fails only on the 64 KiB limit.
  // Usage rules: immutable needs data, dynamic needs CPU write and no read, staging needs CPU
  // access and no bindings, and default allows no CPU access.
  const Case cases[] = {
      {"vertex buffer", kVertexBuffer, nullptr, S_OK},
      {"zero ByteWidth", {0, D3D11_USAGE_DEFAULT, D3D11_BIND_VERTEX_BUFFER, 0, 0, 0}, nullptr, E_INVALIDARG},
      {"dynamic constant buffer",
       {384, D3D11_USAGE_DYNAMIC, D3D11_BIND_CONSTANT_BUFFER, D3D11_CPU_ACCESS_WRITE, 0, 0},
       nullptr,
       S_OK},
      {"constant buffer not a multiple of 16",
       {100, D3D11_USAGE_DYNAMIC, D3D11_BIND_CONSTANT_BUFFER, D3D11_CPU_ACCESS_WRITE, 0, 0},
       nullptr,
       E_INVALIDARG},
      {"constant buffer over 64 KiB",
       {65552, D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER, 0, 0, 0},
       nullptr,
       E_INVALIDARG},
      {"constant buffer with other bindings",
       {64, D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER | D3D11_BIND_VERTEX_BUFFER, 0, 0, 0},
       nullptr,
       E_INVALIDARG},
      {"default usage with CPU access",
       {64, D3D11_USAGE_DEFAULT, D3D11_BIND_VERTEX_BUFFER, D3D11_CPU_ACCESS_WRITE, 0, 0},
       nullptr,
       E_INVALIDARG},
      {"dynamic without CPU write",
       {64, D3D11_USAGE_DYNAMIC, D3D11_BIND_VERTEX_BUFFER, 0, 0, 0},
       nullptr,
       E_INVALIDARG},
      {"dynamic with CPU read",
       {64, D3D11_USAGE_DYNAMIC, D3D11_BIND_VERTEX_BUFFER, D3D11_CPU_ACCESS_WRITE | D3D11_CPU_ACCESS_READ, 0, 0},
       nullptr,
       E_INVALIDARG},
      {"immutable needs data", {64, D3D11_USAGE_IMMUTABLE, D3D11_BIND_INDEX_BUFFER, 0, 0, 0}, nullptr, E_INVALIDARG},
      {"immutable with data", {64, D3D11_USAGE_IMMUTABLE, D3D11_BIND_INDEX_BUFFER, 0, 0, 0}, &data, S_OK},
      {"staging with bindings",
       {64, D3D11_USAGE_STAGING, D3D11_BIND_VERTEX_BUFFER, D3D11_CPU_ACCESS_READ, 0, 0},
       nullptr,
       E_INVALIDARG},
      {"staging without CPU access", {64, D3D11_USAGE_STAGING, 0, 0, 0, 0}, nullptr, E_INVALIDARG},
      {"staging for reading", {64, D3D11_USAGE_STAGING, 0, D3D11_CPU_ACCESS_READ, 0, 0}, nullptr, S_OK},
      {"render target binding", {64, D3D11_USAGE_DEFAULT, D3D11_BIND_RENDER_TARGET, 0, 0, 0}, nullptr, E_INVALIDARG},
      {"unknown binding bit", {64, D3D11_USAGE_DEFAULT, 0x1000, 0, 0, 0}, nullptr, E_INVALIDARG},
      {"unknown usage", {64, static_cast<D3D11_USAGE>(9), D3D11_BIND_VERTEX_BUFFER, 0, 0, 0}, nullptr, E_INVALIDARG},
      {"mip generation on a buffer",
       {64, D3D11_USAGE_DEFAULT, D3D11_BIND_VERTEX_BUFFER, 0, D3D11_RESOURCE_MISC_GENERATE_MIPS, 0},
       nullptr,
       E_INVALIDARG},
      {"initial data without memory", kVertexBuffer, &nullData, E_INVALIDARG},
  };
  // c.what is streamed into the failure message, so a failing row names itself.
  for (const Case& c : cases) EXPECT_EQ(CheckBufferDesc(c.desc, c.data), c.expected) << c.what;
}

// Builds a single-sample 2D texture description in D3D11_TEXTURE2D_DESC field order. A mips value
// of 0 asks for the full chain. The defaults give one level, one slice, default usage, no CPU
// access and no misc flags.
D3D11_TEXTURE2D_DESC Texture(UINT width, UINT height, DXGI_FORMAT format, UINT bind, UINT mips = 1, UINT array = 1,
                             UINT misc = 0, D3D11_USAGE usage = D3D11_USAGE_DEFAULT, UINT cpu = 0) {
  return D3D11_TEXTURE2D_DESC{width, height, mips, array, format, {1, 0}, usage, bind, cpu, misc};
}

TEST(Texture2DDescTest, TableOfCases) {
  constexpr UINT kSrv = D3D11_BIND_SHADER_RESOURCE;
  constexpr UINT kRt = D3D11_BIND_RENDER_TARGET;
  constexpr UINT kDs = D3D11_BIND_DEPTH_STENCIL;
  struct Case {
    const char* what;
    D3D11_TEXTURE2D_DESC desc;
    HRESULT expected;
  };
  // Sample counts are set after the helper runs, because the helper always writes a count of 1.
  D3D11_TEXTURE2D_DESC multisampled = Texture(64, 64, DXGI_FORMAT_R8G8B8A8_UNORM, kRt);
  multisampled.SampleDesc.Count = 4;
  D3D11_TEXTURE2D_DESC noSamples = Texture(64, 64, DXGI_FORMAT_R8G8B8A8_UNORM, kRt);
  noSamples.SampleDesc.Count = 0;
  // Worked limits: 16385 is one past the 16384-texel maximum. A 4×4 texture has the chain 4, 2, 1,
  // which is three levels, so four is too many. A width of 6 is not a multiple of 4 for a BC
  // format, while 8×8 is. Arrays, multisampling and dynamic textures expect E_NOTIMPL rather than
  // E_INVALIDARG, which separates unsupported from invalid.
  const Case cases[] = {
      {"colour texture with mips", Texture(256, 128, DXGI_FORMAT_R8G8B8A8_UNORM, kSrv, 0), S_OK},
      {"zero width", Texture(0, 128, DXGI_FORMAT_R8G8B8A8_UNORM, kSrv), E_INVALIDARG},
      {"too wide", Texture(16385, 4, DXGI_FORMAT_R8G8B8A8_UNORM, kSrv), E_INVALIDARG},
      {"more mips than the chain", Texture(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, kSrv, 4), E_INVALIDARG},
      {"unknown format", Texture(4, 4, DXGI_FORMAT_UNKNOWN, kSrv), E_INVALIDARG},
      {"format the layer lacks", Texture(4, 4, DXGI_FORMAT_R9G9B9E5_SHAREDEXP, kSrv), E_INVALIDARG},
      {"depth buffer", Texture(800, 600, DXGI_FORMAT_D24_UNORM_S8_UINT, kDs), S_OK},
      {"readable depth must be typeless", Texture(64, 64, DXGI_FORMAT_D24_UNORM_S8_UINT, kDs | kSrv), E_INVALIDARG},
      {"typeless depth for the shadow map", Texture(2048, 2048, DXGI_FORMAT_R24G8_TYPELESS, kDs | kSrv), S_OK},
      {"depth and render target at once", Texture(64, 64, DXGI_FORMAT_R24G8_TYPELESS, kDs | kRt), E_INVALIDARG},
      {"colour format as depth", Texture(64, 64, DXGI_FORMAT_R8G8B8A8_UNORM, kDs), E_INVALIDARG},
      {"compressed as render target", Texture(64, 64, DXGI_FORMAT_BC1_UNORM, kRt), E_INVALIDARG},
      {"compressed size not a multiple of 4", Texture(6, 8, DXGI_FORMAT_BC3_UNORM, kSrv), E_INVALIDARG},
      {"compressed", Texture(8, 8, DXGI_FORMAT_BC3_UNORM, kSrv, 0), S_OK},
      {"mip generation",
       Texture(64, 64, DXGI_FORMAT_R8G8B8A8_UNORM, kSrv | kRt, 0, 1, D3D11_RESOURCE_MISC_GENERATE_MIPS), S_OK},
      {"mip generation without render target",
       Texture(64, 64, DXGI_FORMAT_R8G8B8A8_UNORM, kSrv, 0, 1, D3D11_RESOURCE_MISC_GENERATE_MIPS), E_INVALIDARG},
      {"cube", Texture(32, 32, DXGI_FORMAT_R8G8B8A8_UNORM, kSrv, 0, 6, D3D11_RESOURCE_MISC_TEXTURECUBE), S_OK},
      {"cube of five faces", Texture(32, 32, DXGI_FORMAT_R8G8B8A8_UNORM, kSrv, 1, 5, D3D11_RESOURCE_MISC_TEXTURECUBE),
       E_INVALIDARG},
      {"cube not square", Texture(32, 16, DXGI_FORMAT_R8G8B8A8_UNORM, kSrv, 1, 6, D3D11_RESOURCE_MISC_TEXTURECUBE),
       E_INVALIDARG},
      {"texture array", Texture(32, 32, DXGI_FORMAT_R8G8B8A8_UNORM, kSrv, 1, 4), E_NOTIMPL},
      {"zero array size", Texture(32, 32, DXGI_FORMAT_R8G8B8A8_UNORM, kSrv, 1, 0), E_INVALIDARG},
      {"multisampled", multisampled, E_NOTIMPL},
      {"no samples", noSamples, E_INVALIDARG},
      {"vertex buffer binding", Texture(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_VERTEX_BUFFER), E_INVALIDARG},
      {"staging for reading back",
       Texture(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, 0, 1, 1, 0, D3D11_USAGE_STAGING, D3D11_CPU_ACCESS_READ), S_OK},
      {"staging with binding",
       Texture(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, kSrv, 1, 1, 0, D3D11_USAGE_STAGING, D3D11_CPU_ACCESS_READ),
       E_INVALIDARG},
      {"immutable without data", Texture(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, kSrv, 1, 1, 0, D3D11_USAGE_IMMUTABLE),
       E_INVALIDARG},
      {"dynamic texture",
       Texture(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, kSrv, 1, 1, 0, D3D11_USAGE_DYNAMIC, D3D11_CPU_ACCESS_WRITE),
       E_NOTIMPL},
  };
  for (const Case& c : cases) {
    // A fresh output for each case, so no earlier resolution carries over.
    D3D11_TEXTURE2D_DESC resolved{};
    EXPECT_EQ(CheckTexture2DDesc(c.desc, nullptr, &resolved), c.expected) << c.what;
  }
}

// With mips 0 the chain follows the larger side. For 256 that is 256, 128, 64, 32, 16, 8, 4, 2, 1,
// which is log2(256) + 1 = 9 levels.
TEST(Texture2DDescTest, FullMipChainIsCountedAndInitialDataChecked) {
  D3D11_TEXTURE2D_DESC resolved{};
  ASSERT_EQ(CheckTexture2DDesc(Texture(256, 64, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE, 0), nullptr,
                               &resolved),
            S_OK);
  EXPECT_EQ(resolved.MipLevels, 9u);  // 256, 128, ..., 1

  // Sixteen texels of 4 bytes each cover level 0 of a 4×4 RGBA8 texture. The smaller levels point
  // at the same memory.
  const std::uint32_t texels[16] = {};
  // The row pitches 16, 8 and 4 are 4 bytes times the level widths 4, 2 and 1.
  std::vector<D3D11_SUBRESOURCE_DATA> data{{texels, 16, 0}, {texels, 8, 0}, {texels, 4, 0}};
  const D3D11_TEXTURE2D_DESC desc = Texture(4, 4, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE, 3);
  EXPECT_EQ(CheckTexture2DDesc(desc, data.data(), &resolved), S_OK);
  data[1].SysMemPitch = 4;  // shorter than a row of level 1
  EXPECT_EQ(CheckTexture2DDesc(desc, data.data(), &resolved), E_INVALIDARG);
  // Level 1 is restored, so the next call fails only on the null memory of level 2.
  data[1].SysMemPitch = 8;
  data[2].pSysMem = nullptr;
  EXPECT_EQ(CheckTexture2DDesc(desc, data.data(), &resolved), E_INVALIDARG);
}

TEST(StateDescTest, DefaultsAndEngineDescriptionsPass) {
  // The default descriptions from the layer must pass its own checks.
  EXPECT_EQ(CheckBlendDesc(DefaultBlendDesc()), S_OK);
  EXPECT_EQ(CheckDepthStencilDesc(DefaultDepthStencilDesc()), S_OK);
  EXPECT_EQ(CheckRasterizerDesc(DefaultRasterizerDesc()), S_OK);
  EXPECT_EQ(CheckSamplerDesc(DefaultSamplerDesc()), S_OK);
  // The blend-off description: zeroed, write mask only.
  D3D11_BLEND_DESC off{};
  off.RenderTarget[0].RenderTargetWriteMask = D3D11_COLOR_WRITE_ENABLE_ALL;
  EXPECT_EQ(CheckBlendDesc(off), S_OK);
  // The shadow map's biased rasterizer state.
  D3D11_RASTERIZER_DESC biased = DefaultRasterizerDesc();
  // A large integer bias with a slope scale of 1 is accepted.
  biased.DepthBias = 100000;
  biased.SlopeScaledDepthBias = 1.0f;
  EXPECT_EQ(CheckRasterizerDesc(biased), S_OK);
}

TEST(StateDescTest, InvalidStatesAreRefused) {
  D3D11_BLEND_DESC blend = DefaultBlendDesc();
  // With blending on, an alpha factor that names a colour is refused.
  blend.RenderTarget[0].BlendEnable = TRUE;
  blend.RenderTarget[0].SrcBlendAlpha = D3D11_BLEND_SRC_COLOR;  // a colour factor for alpha
  EXPECT_EQ(CheckBlendDesc(blend), E_INVALIDARG);
  blend = DefaultBlendDesc();
  // 0x1F sets a bit above the four channel bits that make up D3D11_COLOR_WRITE_ENABLE_ALL.
  blend.RenderTarget[0].RenderTargetWriteMask = 0x1F;
  EXPECT_EQ(CheckBlendDesc(blend), E_INVALIDARG);
  blend = DefaultBlendDesc();
  // With IndependentBlendEnable set, targets other than 0 take part. An invalid op on target 5 is
  // therefore refused.
  blend.IndependentBlendEnable = TRUE;
  blend.RenderTarget[5].BlendEnable = TRUE;
  blend.RenderTarget[5].BlendOp = static_cast<D3D11_BLEND_OP>(0);
  EXPECT_EQ(CheckBlendDesc(blend), E_INVALIDARG);

  D3D11_DEPTH_STENCIL_DESC depth = DefaultDepthStencilDesc();
  // The D3D11_COMPARISON_FUNC values start at 1, so 0 is not one of them.
  depth.DepthFunc = static_cast<D3D11_COMPARISON_FUNC>(0);
  EXPECT_EQ(CheckDepthStencilDesc(depth), E_INVALIDARG);
  depth = DefaultDepthStencilDesc();
  // With stencil on, the back face's depth-fail op is set outside D3D11_STENCIL_OP.
  depth.StencilEnable = TRUE;
  depth.BackFace.StencilDepthFailOp = static_cast<D3D11_STENCIL_OP>(9);
  EXPECT_EQ(CheckDepthStencilDesc(depth), E_INVALIDARG);

  D3D11_RASTERIZER_DESC raster = DefaultRasterizerDesc();
  // Zero here, and 1 for FillMode below, each lie under the first member of their enum.
  raster.CullMode = static_cast<D3D11_CULL_MODE>(0);
  EXPECT_EQ(CheckRasterizerDesc(raster), E_INVALIDARG);
  raster = DefaultRasterizerDesc();
  raster.FillMode = static_cast<D3D11_FILL_MODE>(1);
  EXPECT_EQ(CheckRasterizerDesc(raster), E_INVALIDARG);

  D3D11_SAMPLER_DESC sampler = DefaultSamplerDesc();
  sampler.Filter = static_cast<D3D11_FILTER>(0x2);
  EXPECT_EQ(CheckSamplerDesc(sampler), E_INVALIDARG);
  sampler = DefaultSamplerDesc();
  sampler.AddressV = static_cast<D3D11_TEXTURE_ADDRESS_MODE>(0);
  EXPECT_EQ(CheckSamplerDesc(sampler), E_INVALIDARG);
  sampler = DefaultSamplerDesc();
  // A comparison filter brings ComparisonFunc into the check, so 0 is refused.
  sampler.Filter = D3D11_FILTER_COMPARISON_MIN_MAG_LINEAR_MIP_POINT;
  sampler.ComparisonFunc = static_cast<D3D11_COMPARISON_FUNC>(0);
  EXPECT_EQ(CheckSamplerDesc(sampler), E_INVALIDARG);
  sampler = DefaultSamplerDesc();
  // A NaN MinLOD is refused.
  sampler.MinLOD = std::nanf("");
  EXPECT_EQ(CheckSamplerDesc(sampler), E_INVALIDARG);
}

// With a null view description, the view covers the whole texture. For the colour texture that is
// all seven levels. For the six-slice cube texture it is a cube view with all five levels.
TEST(ViewDescTest, NullDescriptionsTakeTheWholeTexture) {
  const D3D11_TEXTURE2D_DESC colour =
      Texture(64, 64, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET, 7);
  D3D11_SHADER_RESOURCE_VIEW_DESC srv{};
  ASSERT_EQ(ResolveShaderResourceView(colour, nullptr, &srv), S_OK);
  EXPECT_EQ(srv.ViewDimension, D3D11_SRV_DIMENSION_TEXTURE2D);
  EXPECT_EQ(srv.Texture2D.MipLevels, 7u);
  D3D11_RENDER_TARGET_VIEW_DESC rtv{};
  ASSERT_EQ(ResolveRenderTargetView(colour, nullptr, &rtv), S_OK);
  EXPECT_EQ(rtv.Format, DXGI_FORMAT_R8G8B8A8_UNORM);

  const D3D11_TEXTURE2D_DESC cube =
      Texture(16, 16, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE, 5, 6, D3D11_RESOURCE_MISC_TEXTURECUBE);
  ASSERT_EQ(ResolveShaderResourceView(cube, nullptr, &srv), S_OK);
  EXPECT_EQ(srv.ViewDimension, D3D11_SRV_DIMENSION_TEXTURECUBE);
  EXPECT_EQ(srv.TextureCube.MipLevels, 5u);
}

TEST(ViewDescTest, TypelessDepthNeedsMatchingViewFormats) {
  const D3D11_TEXTURE2D_DESC shadow =
      Texture(2048, 2048, DXGI_FORMAT_R24G8_TYPELESS, D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_SHADER_RESOURCE);
  D3D11_SHADER_RESOURCE_VIEW_DESC srv{};
  // R24_UNORM_X8_TYPELESS reads the depth bits of an R24G8_TYPELESS texture. A colour format is
  // refused further down.
  srv.Format = DXGI_FORMAT_R24_UNORM_X8_TYPELESS;
  srv.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
  // A MipLevels of UINT(-1) asks for every level from MostDetailedMip on. Here it resolves to 1,
  // because the texture has one level.
  srv.Texture2D = {0, UINT(-1)};
  D3D11_SHADER_RESOURCE_VIEW_DESC resolvedSrv{};
  ASSERT_EQ(ResolveShaderResourceView(shadow, &srv, &resolvedSrv), S_OK);
  EXPECT_EQ(resolvedSrv.Texture2D.MipLevels, 1u);
  srv.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
  EXPECT_EQ(ResolveShaderResourceView(shadow, &srv, &resolvedSrv), E_INVALIDARG);
  srv.Format = DXGI_FORMAT_R24_UNORM_X8_TYPELESS;
  srv.Texture2D = {1, 1};  // past the last level
  EXPECT_EQ(ResolveShaderResourceView(shadow, &srv, &resolvedSrv), E_INVALIDARG);
  // A view of zero levels is refused.
  srv.Texture2D = {0, 0};
  EXPECT_EQ(ResolveShaderResourceView(shadow, &srv, &resolvedSrv), E_INVALIDARG);
  srv.Texture2D = {0, 1};
  srv.ViewDimension = D3D11_SRV_DIMENSION_TEXTURECUBE;  // not a cube
  EXPECT_EQ(ResolveShaderResourceView(shadow, &srv, &resolvedSrv), E_INVALIDARG);

  D3D11_DEPTH_STENCIL_VIEW_DESC dsv{};
  // D24_UNORM_S8_UINT is the depth view format that fits the R24G8_TYPELESS texture.
  dsv.Format = DXGI_FORMAT_D24_UNORM_S8_UINT;
  dsv.ViewDimension = D3D11_DSV_DIMENSION_TEXTURE2D;
  D3D11_DEPTH_STENCIL_VIEW_DESC resolvedDsv{};
  EXPECT_EQ(ResolveDepthStencilView(shadow, &dsv, &resolvedDsv), S_OK);
  // A typeless texture has no format to give a view, so a null description is refused.
  EXPECT_EQ(ResolveDepthStencilView(shadow, nullptr, &resolvedDsv), E_INVALIDARG);
  // Level 1 does not exist, because the texture has a single level.
  dsv.Texture2D.MipSlice = 1;
  EXPECT_EQ(ResolveDepthStencilView(shadow, &dsv, &resolvedDsv), E_INVALIDARG);
  dsv.Texture2D.MipSlice = 0;
  // A Flags bit the check does not accept.
  dsv.Flags = 0x4;
  EXPECT_EQ(ResolveDepthStencilView(shadow, &dsv, &resolvedDsv), E_INVALIDARG);

  D3D11_RENDER_TARGET_VIEW_DESC rtv{};
  EXPECT_EQ(ResolveRenderTargetView(shadow, nullptr, &rtv), E_INVALIDARG);  // no render-target binding
}

// Texture2DArray holds {MipSlice, FirstArraySlice, ArraySize}. {0, 3, 1} is face 3 alone and
// passes. {0, 5, 2} would need slices 5 and 6 of a six-slice texture. A plain 2D view of a
// six-slice texture is refused too.
TEST(ViewDescTest, OneCubeFaceCanBeARenderTarget) {
  const D3D11_TEXTURE2D_DESC cube =
      Texture(16, 16, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET, 1, 6,
              D3D11_RESOURCE_MISC_TEXTURECUBE);
  D3D11_RENDER_TARGET_VIEW_DESC rtv{};
  rtv.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
  rtv.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2DARRAY;
  rtv.Texture2DArray = {0, 3, 1};
  D3D11_RENDER_TARGET_VIEW_DESC resolved{};
  EXPECT_EQ(ResolveRenderTargetView(cube, &rtv, &resolved), S_OK);
  rtv.Texture2DArray = {0, 5, 2};
  EXPECT_EQ(ResolveRenderTargetView(cube, &rtv, &resolved), E_INVALIDARG);
  rtv.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2D;
  EXPECT_EQ(ResolveRenderTargetView(cube, &rtv, &resolved), E_INVALIDARG);
}

}  // namespace
