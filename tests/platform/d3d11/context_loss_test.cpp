// Releasing objects after their device (and GL context) is gone, and after SDL
// itself has shut down, as process-wide caches do at exit.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/platform/d3d11/d3d11_test_support.h"

namespace {

struct Objects {
  ComPtr<ID3D11Texture2D> texture;
  ComPtr<ID3D11ShaderResourceView> view;
  ComPtr<ID3D11RenderTargetView> target;
  ComPtr<ID3D11Buffer> buffer;
  ComPtr<ID3D11SamplerState> sampler;
  ComPtr<ID3D11PixelShader> shader;
};

Objects MakeObjects(ID3D11Device* device) {
  Objects objects;
  D3D11_TEXTURE2D_DESC desc{8,
                            8,
                            0,
                            1,
                            DXGI_FORMAT_R8G8B8A8_UNORM,
                            {1, 0},
                            D3D11_USAGE_DEFAULT,
                            D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET,
                            0,
                            D3D11_RESOURCE_MISC_GENERATE_MIPS};
  EXPECT_EQ(device->CreateTexture2D(&desc, nullptr, &objects.texture), S_OK);
  EXPECT_EQ(device->CreateShaderResourceView(objects.texture.Get(), nullptr, &objects.view), S_OK);
  EXPECT_EQ(device->CreateRenderTargetView(objects.texture.Get(), nullptr, &objects.target), S_OK);
  D3D11_BUFFER_DESC buffer{64, D3D11_USAGE_DYNAMIC, D3D11_BIND_CONSTANT_BUFFER, D3D11_CPU_ACCESS_WRITE, 0, 0};
  EXPECT_EQ(device->CreateBuffer(&buffer, nullptr, &objects.buffer), S_OK);
  D3D11_SAMPLER_DESC sampler{D3D11_FILTER_ANISOTROPIC,
                             D3D11_TEXTURE_ADDRESS_WRAP,
                             D3D11_TEXTURE_ADDRESS_WRAP,
                             D3D11_TEXTURE_ADDRESS_WRAP,
                             0,
                             4,
                             D3D11_COMPARISON_ALWAYS,
                             {0, 0, 0, 0},
                             0,
                             D3D11_FLOAT32_MAX};
  EXPECT_EQ(device->CreateSamplerState(&sampler, &objects.sampler), S_OK);
  const std::string source =
      "#version 450\n#pragma shader_stage(fragment)\nlayout(location = 0) out vec4 T;\nvoid main() { T = vec4(1); }\n";
  EXPECT_EQ(device->CreatePixelShader(source.data(), source.size(), nullptr, &objects.shader), S_OK);
  return objects;
}

TEST(ContextLossTest, ObjectsOutliveTheirDeviceHarmlessly) {
  gl_backend::GlDebugLog::Clear();
  ComPtr<ID3D11Device> device;
  ComPtr<ID3D11DeviceContext> context;
  ASSERT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION, &device,
                              nullptr, &context),
            S_OK);
  Objects objects = MakeObjects(device.Get());
  const float color[4] = {1, 0, 0, 1};
  context->ClearRenderTargetView(objects.target.Get(), color);  // an FBO in the cache for the texture
  ID3D11RenderTargetView* targets[] = {objects.target.Get()};
  context->OMSetRenderTargets(1, targets, nullptr);

  device = nullptr;  // the GL context goes now
  // The context, still held, does nothing harmful.
  context->ClearRenderTargetView(objects.target.Get(), color);
  context->GenerateMips(objects.view.Get());
  D3D11_MAPPED_SUBRESOURCE mapped{};
  EXPECT_EQ(context->Map(objects.buffer.Get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped), S_OK);
  context->Unmap(objects.buffer.Get(), 0);
  context->Draw(3, 0);
  context = nullptr;
  objects = Objects{};
  EXPECT_EQ(gl_backend::GlDebugLog::ErrorCount(), 0u);
}

// In a process of its own: shutting SDL down unloads the GL driver, which
// leaks inside Mesa; the child ends without the leak check, and a crash or an
// abort while releasing would show as another exit.
TEST(ContextLossTest, ReleaseAfterSdlHasShutDownIsHarmless) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ComPtr<ID3D11Device> device;
        ComPtr<ID3D11DeviceContext> context;
        if (FAILED(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION,
                                     &device, nullptr, &context))) {
          std::_Exit(2);
        }
        Objects objects = MakeObjects(device.Get());
        while (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_Quit();  // as at process exit, before static caches go
        objects = Objects{};
        context = nullptr;
        device = nullptr;
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
