// The engine's start-up with this renderer: it starts on the engine's window,
// clears to the engine's colour, and the engine presents through it.
#include <gtest/gtest.h>

#include "engine/d3d_renderer11/d3d_renderer11.h"
#include "tests/engine/test_engine.h"
#include "tests/graphics/gpu_test_support.h"

namespace {

using gpu_test::Rgba;

TEST(EngineStartUpTest, RendererClearsToTheEngineColourAndPresentsEveryFrame) {
  TestEngine engine;
  engine.makeRenderer = [] { return std::make_unique<D3DRenderer11>(); };
  // Without a logic start-up fails, but only after the renderer steps.
  EXPECT_FALSE(engine.Initialize(TestEngine::Params()));
  auto* renderer = dynamic_cast<D3DRenderer11*>(engine.GetRenderer());
  ASSERT_NE(renderer, nullptr);
  ASSERT_NE(renderer->GetSwapChain(), nullptr);

  engine.Render();  // no view drew: the present alone
  renderer->VPreRender();
  Microsoft::WRL::ComPtr<ID3D11Texture2D> backBuffer;
  ASSERT_EQ(renderer->GetSwapChain()->GetBuffer(0, __uuidof(ID3D11Texture2D),
                                                reinterpret_cast<void**>(backBuffer.GetAddressOf())),
            S_OK);
  const std::vector<Rgba> pixels =
      gpu_test::ReadTexels(renderer->GetDevice(), renderer->GetDeviceContext(), backBuffer.Get());
  ASSERT_EQ(pixels.size(), std::size_t(engine.GetWindow().GetWidth()) * engine.GetWindow().GetHeight());
  EXPECT_EQ(pixels.front(), (Rgba{20, 20, 200, 255}));
  EXPECT_EQ(pixels.back(), (Rgba{20, 20, 200, 255}));
  renderer->VPostRender();
  engine.Render();
}

}  // namespace
