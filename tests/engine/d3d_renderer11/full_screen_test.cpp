// The renderer on a full-screen window: the swap chain is made not windowed.
#include <gtest/gtest.h>

#include "engine/app_window.h"
#include "engine/d3d_renderer11/d3d_renderer11.h"
#include "platform/win32/win_user.h"
#include "platform/win32/window_backend.h"

namespace {

class PassingContainer : public IWindowContainer {
 public:
  LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    return DefWindowProcW(window, message, wParam, lParam);
  }
};

TEST(D3DRenderer11FullScreenTest, SwapChainIsNotWindowed) {
  PassingContainer container;
  AppWindow window;
  WindowParams params{EngineOptions()};
  params.SetInstance(GetModuleHandleW(nullptr)).SetTitle("Full screen").SetClassName("FullScreenTestClass");
  params.SetWindowed(false);
  ASSERT_TRUE(window.Create(&container, params));
  D3DRenderer11 renderer;
  ASSERT_TRUE(renderer.Initialize(window));
  DXGI_SWAP_CHAIN_DESC desc{};
  ASSERT_EQ(renderer.GetSwapChain()->GetDesc(&desc), S_OK);
  EXPECT_EQ(desc.Windowed, FALSE);
  EXPECT_EQ(desc.Flags, UINT(DXGI_SWAP_CHAIN_FLAG_ALLOW_MODE_SWITCH));
  EXPECT_EQ(desc.BufferDesc.Width, UINT(window.GetWidth()));
  EXPECT_EQ(desc.BufferDesc.Height, UINT(window.GetHeight()));
}

// Leaving full screen restores the display's mode only when the window system
// shuts down; a test process that just ends leaves the shared display changed
// under the next test, whose start then often failed to open it.
class RestoreDisplayMode : public ::testing::Environment {
 public:
  void TearDown() override { ShutdownWindowSystem(); }
};
const auto* const kRestoreDisplayMode = ::testing::AddGlobalTestEnvironment(new RestoreDisplayMode);

}  // namespace
