// Without OpenGL 4.5 core (Mesa told to offer 4.1 at most) device creation
// fails cleanly with a failure code and leaves nothing behind.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/platform/d3d11/d3d11_test_support.h"

namespace {

// Before anything in the process loads GL.
const bool g_limited = [] { return setenv("MESA_GL_VERSION_OVERRIDE", "4.1", 1) == 0; }();

TEST(NoGl45Test, DeviceCreationFailsCleanly) {
  ASSERT_TRUE(g_limited);
  ComPtr<ID3D11Device> device;
  ComPtr<ID3D11DeviceContext> context;
  D3D_FEATURE_LEVEL level{};
  EXPECT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION, &device,
                              &level, &context),
            DXGI_ERROR_UNSUPPORTED);
  EXPECT_EQ(device, nullptr);
  EXPECT_EQ(context, nullptr);
  // The hidden window and the video reference went with the failure.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

}  // namespace
