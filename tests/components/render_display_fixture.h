#pragma once
// The render components on a real window (Xvfb, Mesa's software GL): the
// engine with the Direct3D 11 renderer and a logic whose factory knows the
// render components, one human view whose scene takes the announced nodes, and
// the back buffer read back after a frame. Every test fails when the GL
// reported an error.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/d3d_renderer11/d3d_renderer11.h"
#include "engine/engine.h"
#include "nodes/human_view.h"
#include "nodes/screen_element_scene.h"
#include "platform/d3d11/gl_debug_log.h"
#include "platform/win32/win_user.h"
#include "tests/components/component_test_support.h"
#include "tests/engine/fresh_content_notices.h"
#include "tests/graphics/gpu_test_support.h"

namespace component_test {

class DisplayEngine : public Engine {
 public:
  std::unique_ptr<IEngineLogic> VCreateLogic() override {
    auto made = std::make_unique<RenderTestLogic>();
    made->Init();
    logic = made.get();
    return made;
  }
  std::unique_ptr<IRenderer> VCreateRenderer() override { return std::make_unique<D3DRenderer11>(); }

  RenderTestLogic* logic = nullptr;
};

class TestView : public HumanView {
 public:
  using HumanView::HumanView;
  const std::string& VGetViewName() override { return m_name; }

 private:
  std::string m_name = "ComponentDisplay";
};

// The window is 800x600 and its clear colour (20, 20, 200). The view's camera
// sits at the origin looking along +z with 90 degrees of view, so a point
// (x, y, z) shows at column 400 + 300 x / z and row 300 - 300 y / z.
class RenderDisplayTest : public FreshContentNotices<> {
 protected:
  static constexpr gpu_test::Rgba kClear{20, 20, 200, 255};
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;

  void SetUp() override {
    FreshContentNotices::SetUp();
    gl_backend::GlDebugLog::Clear();
    WindowParams params{EngineOptions()};
    params.SetInstance(GetModuleHandleW(nullptr)).SetTitle("Component display test").SetClassName("ComponentClass");
    engine = std::make_unique<DisplayEngine>();
    ASSERT_TRUE(engine->Initialize(params));
    renderer = static_cast<D3DRenderer11*>(engine->GetRenderer());
    logic = engine->logic;
    view = std::make_shared<TestView>(renderer);
    logic->VAttachView(view, 0);
    view->OnLevelLoaded(nullptr);
    ASSERT_EQ(view->VRestore(), S_OK);  // the camera takes its projection
  }
  void TearDown() override {
    view.reset();
    engine.reset();
    EXPECT_EQ(gl_backend::GlDebugLog::ErrorCount(), 0u) << [] {
      std::string all;
      for (const std::string& error : gl_backend::GlDebugLog::Errors()) all += error + "\n";
      return all;
    }();
  }

  std::shared_ptr<Actor> Build(const std::string& components) { return BuildActor(*logic, folder, components); }

  // One frame of the view (update, then drawing); the back buffer as it was drawn.
  std::vector<gpu_test::Rgba> Frame() {
    engine->GetTimer().Advance();
    view->VUpdate(engine->GetTimer().GetDeltaSeconds());
    view->VRender(engine->GetTimer().GetTotalSeconds(), engine->GetTimer().GetDeltaSeconds());
    std::vector<gpu_test::Rgba> pixels = BackBufferPixels();
    renderer->VPresent();
    return pixels;
  }

  std::vector<gpu_test::Rgba> BackBufferPixels() {
    Microsoft::WRL::ComPtr<ID3D11Texture2D> backBuffer;
    EXPECT_EQ(renderer->GetSwapChain()->GetBuffer(0, __uuidof(ID3D11Texture2D),
                                                  reinterpret_cast<void**>(backBuffer.GetAddressOf())),
              S_OK);
    return gpu_test::ReadTexels(renderer->GetDevice(), renderer->GetDeviceContext(), backBuffer.Get());
  }
  static gpu_test::Rgba Pixel(const std::vector<gpu_test::Rgba>& pixels, int x, int y) {
    return pixels.at(std::size_t(y) * kWidth + x);
  }
  static bool Near(gpu_test::Rgba actual, gpu_test::Rgba expected, int tolerance = 2) {
    auto close = [tolerance](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
    return close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b);
  }

  std::unique_ptr<DisplayEngine> engine;
  D3DRenderer11* renderer = nullptr;
  RenderTestLogic* logic = nullptr;
  std::shared_ptr<TestView> view;
  TestFolder folder;
};

}  // namespace component_test
