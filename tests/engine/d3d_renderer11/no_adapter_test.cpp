// A machine whose DXGI factory lists no adapter (no video driver at all): the
// renderer says so and does not start. Its own program, since the adapter list
// is built once per process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/app_window.h"
#include "engine/d3d_renderer11/adapter_list.h"
#include "engine/d3d_renderer11/d3d_renderer11.h"
#include "platform/win32/message_box.h"

namespace {

TEST(D3DRenderer11NoAdapterTest, NoAdaptersIsReportedAndStartUpFails) {
  // Before anything lists the adapters: a video driver that does not exist.
  ::setenv("SDL_VIDEODRIVER", "ostrel-no-such-driver", 1);
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);  // nothing for SDL to open a session bus for
  std::vector<MessageBoxRecord> boxes;
  SetMessageBoxHook([&](const MessageBoxRecord& record) {
    boxes.push_back(record);
    return IDOK;
  });

  const AppWindow window;
  D3DRenderer11 renderer;
  EXPECT_FALSE(renderer.Initialize(window));
  EXPECT_EQ(renderer.GetDevice(), nullptr);
  EXPECT_EQ(renderer.GetSwapChain(), nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"Error: No IDXGI Adapters found.");
  EXPECT_EQ(boxes[0].caption, L"Error");
  EXPECT_TRUE(GetAdapters().empty());
  SetMessageBoxHook(nullptr);
}

}  // namespace
