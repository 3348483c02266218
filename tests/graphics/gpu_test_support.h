#pragma once
// What the GPU tests of the graphics, bindable and renderer libraries share: a
// device per suite, the test shader objects (GLSL sources in
// tests/graphics/shaders, staged as ".cso" files), a colour target to draw
// into, and read-back through staging copies. Every test fails when the GL
// reported an error through its debug output.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/d3d11/d3d11.h"
#include "platform/d3d11/gl_debug_log.h"
#include "tests/platform/d3d11/test_device.h"

namespace gpu_test {

using Microsoft::WRL::ComPtr;

// SDL would otherwise start a D-Bus session connection when its video starts
// (and leak it), with nothing on it for these tests.
inline const bool kNoSessionBus = setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0) == 0;

struct Rgba {
  std::uint8_t r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
  return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

inline std::wstring ShaderPath(const std::string& name) {
  const std::string path = std::string(GPU_TEST_SHADER_DIR) + "/" + name;
  return std::wstring(path.begin(), path.end());
}

// The bytes of subresource 0 of a 2D texture or of a whole buffer, through a
// staging copy; the row pitch of a texture in `rowPitch`.
inline std::vector<std::uint8_t> ReadBack(ID3D11Device* device, ID3D11DeviceContext* context, ID3D11Resource* resource,
                                          UINT* rowPitch = nullptr) {
  D3D11_RESOURCE_DIMENSION dimension{};
  resource->GetType(&dimension);
  ComPtr<ID3D11Resource> staging;
  if (dimension == D3D11_RESOURCE_DIMENSION_BUFFER) {
    D3D11_BUFFER_DESC desc{};
    static_cast<ID3D11Buffer*>(resource)->GetDesc(&desc);
    desc.Usage = D3D11_USAGE_STAGING;
    desc.BindFlags = 0;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    desc.MiscFlags = 0;
    ComPtr<ID3D11Buffer> buffer;
    EXPECT_EQ(device->CreateBuffer(&desc, nullptr, &buffer), S_OK);
    staging = buffer;
  } else {
    D3D11_TEXTURE2D_DESC desc{};
    static_cast<ID3D11Texture2D*>(resource)->GetDesc(&desc);
    desc.Usage = D3D11_USAGE_STAGING;
    desc.BindFlags = 0;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    desc.MiscFlags &= D3D11_RESOURCE_MISC_TEXTURECUBE;
    ComPtr<ID3D11Texture2D> texture;
    EXPECT_EQ(device->CreateTexture2D(&desc, nullptr, &texture), S_OK);
    staging = texture;
  }
  if (!staging) return {};
  context->CopyResource(staging.Get(), resource);
  D3D11_MAPPED_SUBRESOURCE mapped{};
  EXPECT_EQ(context->Map(staging.Get(), 0, D3D11_MAP_READ, 0, &mapped), S_OK);
  if (mapped.pData == nullptr) return {};
  const auto* bytes = static_cast<const std::uint8_t*>(mapped.pData);
  std::vector<std::uint8_t> result(bytes, bytes + mapped.DepthPitch);
  if (rowPitch != nullptr) *rowPitch = mapped.RowPitch;
  context->Unmap(staging.Get(), 0);
  return result;
}

// The texels of level 0 of an RGBA8 texture, row after row.
inline std::vector<Rgba> ReadTexels(ID3D11Device* device, ID3D11DeviceContext* context, ID3D11Resource* texture) {
  UINT pitch = 0;
  const std::vector<std::uint8_t> bytes = ReadBack(device, context, texture, &pitch);
  D3D11_TEXTURE2D_DESC desc{};
  static_cast<ID3D11Texture2D*>(texture)->GetDesc(&desc);
  std::vector<Rgba> texels;
  for (UINT y = 0; y < desc.Height; ++y) {
    for (UINT x = 0; x < desc.Width; ++x) {
      Rgba texel{};
      std::memcpy(&texel, bytes.data() + std::size_t(y) * pitch + std::size_t(x) * 4, 4);
      texels.push_back(texel);
    }
  }
  return texels;
}

// The texture a view shows.
inline ComPtr<ID3D11Resource> ResourceOf(ID3D11View* view) {
  ComPtr<ID3D11Resource> resource;
  if (view != nullptr) view->GetResource(&resource);
  return resource;
}

class GpuTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(CreateTestDevice(s_device, s_context)); }
  static void TearDownTestSuite() {
    s_context = nullptr;
    s_device = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(s_device, nullptr);
    gl_backend::GlDebugLog::Clear();
    device = s_device.Get();
    context = s_context.Get();
    // The suite shares one device: each test starts from the context's
    // defaults, not from the states and targets the last test left bound.
    context->ClearState();
  }

  void TearDown() override {
    EXPECT_EQ(gl_backend::GlDebugLog::ErrorCount(), 0u) << [] {
      std::string all;
      for (const std::string& error : gl_backend::GlDebugLog::Errors()) all += error + "\n";
      return all;
    }();
  }

  struct Target {
    ComPtr<ID3D11Texture2D> texture;
    ComPtr<ID3D11RenderTargetView> view;
    UINT width = 0;
    UINT height = 0;
  };

  // A colour target cleared to `clear`, bound with a viewport over it.
  Target BindTarget(UINT width, UINT height, Rgba clear) {
    Target target;
    target.width = width;
    target.height = height;
    D3D11_TEXTURE2D_DESC desc{
        width, height, 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}, D3D11_USAGE_DEFAULT, D3D11_BIND_RENDER_TARGET, 0, 0};
    EXPECT_EQ(device->CreateTexture2D(&desc, nullptr, &target.texture), S_OK);
    EXPECT_EQ(device->CreateRenderTargetView(target.texture.Get(), nullptr, &target.view), S_OK);
    ID3D11RenderTargetView* views[] = {target.view.Get()};
    context->OMSetRenderTargets(1, views, nullptr);
    const D3D11_VIEWPORT viewport{0, 0, float(width), float(height), 0.0f, 1.0f};
    context->RSSetViewports(1, &viewport);
    const float rgba[4] = {clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f};
    context->ClearRenderTargetView(target.view.Get(), rgba);
    return target;
  }

  std::vector<Rgba> Pixels(const Target& target) { return ReadTexels(device, context, target.texture.Get()); }
  static Rgba At(const std::vector<Rgba>& pixels, const Target& target, UINT x, UINT y) {
    return pixels.at(std::size_t(y) * target.width + x);
  }

  ID3D11Device* device = nullptr;
  ID3D11DeviceContext* context = nullptr;

  static inline ComPtr<ID3D11Device> s_device;
  static inline ComPtr<ID3D11DeviceContext> s_context;
};

}  // namespace gpu_test
