// Device creation and the creation calls' answers through a real device.
#include <gtest/gtest.h>

#include "tests/platform/d3d11/d3d11_test_support.h"

namespace {

class DeviceTest : public D3D11Test {};

// With null device and context outputs, a call whose arguments pass returns S_FALSE and still
// reports the level it would create.
TEST_F(DeviceTest, CreateDeviceChecksItsArgumentsAsDirect3DDoes) {
  const D3D_FEATURE_LEVEL only111[] = {D3D_FEATURE_LEVEL_11_1};
  const D3D_FEATURE_LEVEL tenFirst[] = {D3D_FEATURE_LEVEL_10_0, D3D_FEATURE_LEVEL_11_0};
  const D3D_FEATURE_LEVEL bogus[] = {static_cast<D3D_FEATURE_LEVEL>(0x1234)};
  struct Case {
    const char* what;
    D3D_DRIVER_TYPE driver;
    const D3D_FEATURE_LEVEL* levels;
    UINT count;
    UINT sdk;
    HRESULT expected;
    D3D_FEATURE_LEVEL level;
  };
  // The default list yields 11_0. In tenFirst the first entry the device supports wins, which is
  // 10_0. A list holding only 11_1 gives DXGI_ERROR_UNSUPPORTED. 6 is not D3D11_SDK_VERSION. A
  // pointer with count 0 is refused rather than treated as no list.
  const Case cases[] = {
      {"defaults", D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, D3D11_SDK_VERSION, S_FALSE, D3D_FEATURE_LEVEL_11_0},
      {"first level the device can be", D3D_DRIVER_TYPE_HARDWARE, tenFirst, 2, D3D11_SDK_VERSION, S_FALSE,
       D3D_FEATURE_LEVEL_10_0},
      {"only a level above 11_0", D3D_DRIVER_TYPE_HARDWARE, only111, 1, D3D11_SDK_VERSION, DXGI_ERROR_UNSUPPORTED, {}},
      {"unknown level", D3D_DRIVER_TYPE_HARDWARE, bogus, 1, D3D11_SDK_VERSION, E_INVALIDARG, {}},
      {"levels pointer with count 0", D3D_DRIVER_TYPE_HARDWARE, tenFirst, 0, D3D11_SDK_VERSION, E_INVALIDARG, {}},
      {"wrong SDK version", D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, 6, E_INVALIDARG, {}},
      {"unknown driver without adapter", D3D_DRIVER_TYPE_UNKNOWN, nullptr, 0, D3D11_SDK_VERSION, E_INVALIDARG, {}},
  };
  for (const Case& c : cases) {
    D3D_FEATURE_LEVEL level{};
    // No device or context asked for: the call only checks (and reports the level).
    EXPECT_EQ(D3D11CreateDevice(nullptr, c.driver, nullptr, 0, c.levels, c.count, c.sdk, nullptr, &level, nullptr),
              c.expected)
        << c.what;
    // The reported level is compared only for rows whose check passed.
    if (c.expected == S_FALSE) {
      EXPECT_EQ(level, c.level) << c.what;
    }
  }
}

// A second device made beside the fixture's must report 11_0 and draw without touching the
// fixture's targets.
TEST_F(DeviceTest, TwoDevicesDrawIndependently) {
  ComPtr<ID3D11Device> second;
  ComPtr<ID3D11DeviceContext> secondContext;
  ASSERT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION, &second,
                              nullptr, &secondContext),
            S_OK);
  EXPECT_EQ(second->GetFeatureLevel(), D3D_FEATURE_LEVEL_11_0);
  D3D11_TEXTURE2D_DESC desc{
      4, 4, 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}, D3D11_USAGE_DEFAULT, D3D11_BIND_RENDER_TARGET, 0, 0};
  ComPtr<ID3D11Texture2D> theirs;
  ComPtr<ID3D11RenderTargetView> theirView;
  ASSERT_EQ(second->CreateTexture2D(&desc, nullptr, &theirs), S_OK);
  ASSERT_EQ(second->CreateRenderTargetView(theirs.Get(), nullptr, &theirView), S_OK);
  const ColorTarget ours = MakeTarget(4, 4);
  const float green[4] = {0, 1, 0, 1};
  // The green clear goes to the second device's target. Our target, cleared on the fixture's
  // context, still reads back as the clear colour.
  secondContext->ClearRenderTargetView(theirView.Get(), green);
  Clear(ours, kClearColor);
  EXPECT_EQ(ReadPixels(ours)[0], kClearColor);
}

TEST_F(DeviceTest, ImmediateContextIsTheOneCreatedWithTheDevice) {
  ComPtr<ID3D11DeviceContext> again;
  device->GetImmediateContext(&again);
  // GetImmediateContext hands back the same object the fixture holds, not a new one.
  EXPECT_EQ(again.Get(), context);
}

TEST_F(DeviceTest, ChildrenKnowTheirDeviceWhileItLives) {
  ComPtr<ID3D11Device> fromContext;
  context->GetDevice(&fromContext);
  EXPECT_EQ(fromContext.Get(), device);

  ComPtr<ID3D11Device> other;
  ComPtr<ID3D11DeviceContext> otherContext;
  ASSERT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION, &other,
                              nullptr, &otherContext),
            S_OK);
  D3D11_BUFFER_DESC desc{16, D3D11_USAGE_DEFAULT, D3D11_BIND_VERTEX_BUFFER, 0, 0, 0};
  ComPtr<ID3D11Buffer> buffer;
  ASSERT_EQ(other->CreateBuffer(&desc, nullptr, &buffer), S_OK);
  ComPtr<ID3D11Device> owner;
  buffer->GetDevice(&owner);
  EXPECT_EQ(owner.Get(), other.Get());
  // owner holds a reference from GetDevice, so it is cleared along with the context and the
  // device. That drops every reference the test holds before GetDevice is asked again.
  owner = nullptr;
  otherContext = nullptr;
  other = nullptr;  // the buffer does not keep its device
  buffer->GetDevice(&owner);
  EXPECT_EQ(owner, nullptr);
}

TEST_F(DeviceTest, ViewportsComeBackAsBound) {
  // A null array with count 5 only asks how many viewports are bound. There are none yet, so the
  // count comes back as 0.
  UINT count = 5;
  context->RSGetViewports(&count, nullptr);
  EXPECT_EQ(count, 0u);
  const D3D11_VIEWPORT bound[2] = {{0, 0, 800, 600, 0, 1}, {10, 20, 30, 40, 0.25f, 0.75f}};
  context->RSSetViewports(2, bound);
  context->RSGetViewports(&count, nullptr);
  EXPECT_EQ(count, 2u);
  D3D11_VIEWPORT out[3];
  // With three slots and two viewports bound, the count comes back as 2 and the third slot is
  // expected to be zeroed.
  count = 3;
  context->RSGetViewports(&count, out);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(out[1].TopLeftY, 20.0f);
  EXPECT_EQ(out[1].MaxDepth, 0.75f);
  EXPECT_EQ(out[2].Width, 0.0f);
  // A count of 1 copies only the first viewport.
  count = 1;
  context->RSGetViewports(&count, out);
  EXPECT_EQ(count, 1u);
  EXPECT_EQ(out[0].Width, 800.0f);
}

TEST_F(DeviceTest, CreationCallsAnswerWithDirect3DsCodes) {
  D3D11_BUFFER_DESC buffer{0, D3D11_USAGE_DEFAULT, D3D11_BIND_VERTEX_BUFFER, 0, 0, 0};
  ComPtr<ID3D11Buffer> made;
  EXPECT_EQ(device->CreateBuffer(&buffer, nullptr, &made), E_INVALIDARG);  // zero ByteWidth
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(device->CreateBuffer(nullptr, nullptr, &made), E_INVALIDARG);
  // 60 is not a multiple of 16, but that rule applies only to constant buffers, so a vertex buffer
  // may have this size.
  buffer.ByteWidth = 60;
  EXPECT_EQ(device->CreateBuffer(&buffer, nullptr, nullptr), S_FALSE);  // checks only
  EXPECT_EQ(device->CreateBuffer(&buffer, nullptr, &made), S_OK);
  D3D11_BUFFER_DESC readBack{};
  made->GetDesc(&readBack);
  EXPECT_EQ(readBack.ByteWidth, 60u);

  D3D11_TEXTURE2D_DESC depth{8,
                             8,
                             1,
                             1,
                             DXGI_FORMAT_D24_UNORM_S8_UINT,
                             {1, 0},
                             D3D11_USAGE_DEFAULT,
                             D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_SHADER_RESOURCE,
                             0,
                             0};
  ComPtr<ID3D11Texture2D> texture;
  EXPECT_EQ(device->CreateTexture2D(&depth, nullptr, &texture), E_INVALIDARG);  // only typeless depth is readable
  depth.Format = DXGI_FORMAT_R24G8_TYPELESS;
  ASSERT_EQ(device->CreateTexture2D(&depth, nullptr, &texture), S_OK);
  ComPtr<ID3D11ShaderResourceView> view;
  EXPECT_EQ(device->CreateShaderResourceView(texture.Get(), nullptr, &view), E_INVALIDARG);  // needs a format
  ComPtr<ID3D11DepthStencilView> depthView;
  // With no description, the typeless texture gives no depth view format either.
  EXPECT_EQ(device->CreateDepthStencilView(texture.Get(), nullptr, &depthView), E_INVALIDARG);
  ComPtr<ID3D11RenderTargetView> targetView;
  // The texture has no render-target binding.
  EXPECT_EQ(device->CreateRenderTargetView(texture.Get(), nullptr, &targetView), E_INVALIDARG);
  EXPECT_EQ(device->CreateRenderTargetView(made.Get(), nullptr, &targetView), E_NOTIMPL);  // buffer views
  EXPECT_EQ(device->CreateRenderTargetView(nullptr, nullptr, &targetView), E_INVALIDARG);

  D3D11_SAMPLER_DESC sampler{};
  sampler.Filter = D3D11_FILTER_ANISOTROPIC;
  sampler.AddressU = sampler.AddressV = sampler.AddressW = D3D11_TEXTURE_ADDRESS_WRAP;
  // 17 is one above the largest anisotropy of 16.
  sampler.MaxAnisotropy = 17;
  ComPtr<ID3D11SamplerState> state;
  EXPECT_EQ(device->CreateSamplerState(&sampler, &state), E_INVALIDARG);
  sampler.MaxAnisotropy = 4;
  sampler.MaxLOD = D3D11_FLOAT32_MAX;
  EXPECT_EQ(device->CreateSamplerState(&sampler, &state), S_OK);
}

TEST_F(DeviceTest, BufferMapFollowsUsage) {
  const float data[4] = {1, 2, 3, 4};
  ComPtr<ID3D11Buffer> dynamic = MakeBuffer(data, sizeof(data), D3D11_BIND_CONSTANT_BUFFER, D3D11_USAGE_DYNAMIC);
  ComPtr<ID3D11Buffer> fixed = MakeBuffer(data, sizeof(data), D3D11_BIND_VERTEX_BUFFER);
  D3D11_MAPPED_SUBRESOURCE mapped{};
  // A default-usage buffer cannot be mapped. The dynamic buffer accepts only WRITE_DISCARD on
  // subresource 0. A buffer has no subresource 1.
  EXPECT_EQ(context->Map(fixed.Get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped), E_INVALIDARG);
  EXPECT_EQ(context->Map(dynamic.Get(), 0, D3D11_MAP_READ, 0, &mapped), E_INVALIDARG);
  EXPECT_EQ(context->Map(dynamic.Get(), 0, D3D11_MAP_WRITE_NO_OVERWRITE, 0, &mapped), E_INVALIDARG);
  EXPECT_EQ(context->Map(dynamic.Get(), 1, D3D11_MAP_WRITE_DISCARD, 0, &mapped), E_INVALIDARG);
  ASSERT_EQ(context->Map(dynamic.Get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped), S_OK);
  const float replaced[4] = {5, 6, 7, 8};
  std::memcpy(mapped.pData, replaced, sizeof(replaced));
  context->Unmap(dynamic.Get(), 0);

  // The whole mapped contents reached the GPU: copy back through a staging buffer.
  D3D11_BUFFER_DESC stagingDesc{sizeof(data), D3D11_USAGE_STAGING, 0, D3D11_CPU_ACCESS_READ, 0, 0};
  ComPtr<ID3D11Buffer> staging;
  ASSERT_EQ(device->CreateBuffer(&stagingDesc, nullptr, &staging), S_OK);
  context->CopyResource(staging.Get(), dynamic.Get());
  ASSERT_EQ(context->Map(staging.Get(), 0, D3D11_MAP_READ, 0, &mapped), S_OK);
  EXPECT_EQ(std::memcmp(mapped.pData, replaced, sizeof(replaced)), 0);
  context->Unmap(staging.Get(), 0);
}

}  // namespace
