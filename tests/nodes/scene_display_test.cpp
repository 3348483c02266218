// The shadow map, the scene and the human view on a real window (Xvfb, Mesa's
// software GL): the depth map read back, and the back buffer read back after a
// view drew a scene holding a node built from bindables.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bindable/cb_vs_vertex_shader.h"
#include "bindable/index_buffer_bindable.h"
#include "bindable/input_layout_bindable.h"
#include "bindable/pixel_shader_bindable.h"
#include "bindable/topology_bindable.h"
#include "bindable/vertex_buffer_bindable.h"
#include "bindable/vertex_constant_buffer_bindable.h"
#include "bindable/vertex_input_layout.h"
#include "bindable/vertex_shader_bindable.h"
#include "engine/d3d_renderer11/d3d_renderer11.h"
#include "engine/engine.h"
#include "events/evt_data_new_render_component.h"
#include "events/i_event_manager.h"
#include "graphics/pixel_shader.h"
#include "graphics/vertex_shader.h"
#include "nodes/camera_node.h"
#include "nodes/human_view.h"
#include "nodes/light_manager.h"
#include "nodes/light_node.h"
#include "nodes/screen_element_scene.h"
#include "nodes/shadow_manager.h"
#include "platform/d3d11/gl_debug_log.h"
#include "scene_test_support.h"
#include "tests/graphics/gpu_test_support.h"

namespace {

using namespace DirectX;
using gpu_test::Rgba;
using Microsoft::WRL::ComPtr;

constexpr Rgba kClear{20, 20, 200, 255};
constexpr Rgba kOrange{255, 128, 0, 255};
constexpr ComponentTypeId kMesh = 100;
constexpr ComponentTypeId kLight = 200;

// A square of half-size 1 in its own xy-plane, facing -z, in one colour, built
// from bindables. Drawn by the camera in the main pass and, like the light
// pipeline, with the light's view and projection in the shadow walk.
class SquareNode : public SceneNode {
 public:
  SquareNode(ID3D11Device* device, ActorComponent* component, const XMFLOAT4X4& toWorld, Rgba rgba)
      : SceneNode(component, RenderPass_Actor, &toWorld) {
    EXPECT_TRUE(m_vertexShader.Initialize(device, ShaderDesc().SetFilePath(gpu_test::ShaderPath("mesh_vs.cso"))));
    EXPECT_TRUE(
        m_pixelShader.Initialize(device, ShaderDesc().SetFilePath(gpu_test::ShaderPath("vertex_color_ps.cso"))));
    Vertex like;
    like.color = XMFLOAT4(rgba.r / 255.0f, rgba.g / 255.0f, rgba.b / 255.0f, rgba.a / 255.0f);
    std::vector<Vertex> vertices(4, like);
    vertices[0].pos = XMFLOAT3(-1, -1, 0);
    vertices[1].pos = XMFLOAT3(-1, 1, 0);
    vertices[2].pos = XMFLOAT3(1, 1, 0);
    vertices[3].pos = XMFLOAT3(1, -1, 0);
    m_vertexBuffer = std::make_unique<VertexBufferBindable>(device, vertices);
    m_indexBuffer = std::make_unique<IndexBufferBindable>(device, std::vector<DWORD>{0, 1, 2, 0, 2, 3});
    m_inputLayout = std::make_unique<InputLayoutBindable>(device, VertexInputLayout(), m_vertexShader.GetBlob());
    m_topology = std::make_unique<TopologyBindable>(device, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    m_constants = std::make_unique<VertexConstantBufferBindable<CB_VS_VertexShader>>(device, CB_VS_VertexShader{});
    SetRadius(1.5f);
  }

  HRESULT VRender(Scene* scene) override {
    ID3D11DeviceContext* context = Context();
    CB_VS_VertexShader constants{};
    constants.worldViewProjection = scene->GetCamera()->GetWorldViewProjectionTransposed(scene);
    constants.diffuse = XMFLOAT4(1, 1, 1, 1);
    m_constants->Update(context, constants);
    VertexShaderBindable(nullptr, m_vertexShader.GetBlob(), m_vertexShader.GetShader()).Bind(context);
    PixelShaderBindable(nullptr, m_pixelShader.GetBlob(), m_pixelShader.GetShader()).Bind(context);
    DrawSquare(context);
    ++drawn;
    return S_OK;
  }

  HRESULT VShadowRender(Scene* scene) override {
    ID3D11DeviceContext* context = Context();
    ShadowManager* shadows = scene->GetShadowManager();
    shadows->NoteShadowCast();
    CB_VS_VertexShader constants{};
    XMStoreFloat4x4(&constants.worldViewProjection,
                    XMMatrixTranspose(scene->GetTopXM() * shadows->GetLightViewXM() * shadows->GetLightProjectionXM()));
    m_constants->Update(context, constants);
    DrawSquare(context);
    ++shadowDrawn;
    return S_OK;
  }

  int drawn = 0;
  int shadowDrawn = 0;

 private:
  static ID3D11DeviceContext* Context() {
    return static_cast<D3DRenderer11*>(g_engine->GetRenderer())->GetDeviceContext();
  }
  void DrawSquare(ID3D11DeviceContext* context) {
    m_inputLayout->Bind(context);
    m_vertexBuffer->Bind(context);
    m_indexBuffer->Bind(context);
    m_topology->Bind(context);
    m_constants->Bind(context);
    context->DrawIndexed(m_indexBuffer->GetCount(), 0, 0);
  }

  VertexShader m_vertexShader;
  PixelShader m_pixelShader;
  std::unique_ptr<VertexBufferBindable> m_vertexBuffer;
  std::unique_ptr<IndexBufferBindable> m_indexBuffer;
  std::unique_ptr<InputLayoutBindable> m_inputLayout;
  std::unique_ptr<TopologyBindable> m_topology;
  std::unique_ptr<VertexConstantBufferBindable<CB_VS_VertexShader>> m_constants;
};

// The engine with the Direct3D 11 renderer on an SDL window, and a logic whose
// actors the test chooses.
class DisplayEngine : public Engine {
 public:
  std::unique_ptr<IEngineLogic> VCreateLogic() override {
    auto made = std::make_unique<scene_test::FakeLogic>();
    logic = made.get();
    return made;
  }
  std::unique_ptr<IRenderer> VCreateRenderer() override { return std::make_unique<D3DRenderer11>(); }

  scene_test::FakeLogic* logic = nullptr;
};

class NamedView : public HumanView {
 public:
  using HumanView::HumanView;
  const std::string& VGetViewName() override { return m_name; }

 private:
  std::string m_name = "Display";
};

class SceneDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gl_backend::GlDebugLog::Clear();
    WindowParams params{EngineOptions()};
    params.SetInstance(GetModuleHandleW(nullptr)).SetTitle("Scene display test").SetClassName("SceneDisplayClass");
    engine = std::make_unique<DisplayEngine>();
    ASSERT_TRUE(engine->Initialize(params));
    renderer = static_cast<D3DRenderer11*>(engine->GetRenderer());
  }
  void TearDown() override {
    components.clear();
    engine.reset();
    EXPECT_EQ(gl_backend::GlDebugLog::ErrorCount(), 0u) << [] {
      std::string all;
      for (const std::string& error : gl_backend::GlDebugLog::Errors()) all += error + "\n";
      return all;
    }();
  }

  // The square at (0, 0, z), announced by its render component as a level load does.
  std::shared_ptr<SquareNode> Announce(ActorId actorId, float z) {
    components.push_back(std::make_unique<scene_test::StubRenderComponent>(actorId, kMesh));
    XMFLOAT4X4 toWorld;
    XMStoreFloat4x4(&toWorld, XMMatrixTranslation(0, 0, z));
    auto node = std::make_shared<SquareNode>(renderer->GetDevice(), components.back().get(), toWorld, kOrange);
    CurrentEventManager()->VDispatchNow(std::make_shared<EvtData_New_Render_Component>(actorId, kMesh, node));
    return node;
  }
  // A camera at the origin looking along +z with a 90 degree view, and a
  // directional light along +z.
  void LitFromBehindTheCamera(ScreenElementScene& scene) {
    Frustum frustum;
    frustum.Init(XM_PIDIV2, 800.0f / 600.0f, 0.1f, 1000.0f);
    auto camera = std::make_shared<CameraNode>(scene_test::Stored(XMMatrixIdentity()), frustum);
    scene.VAttachChild(0, 0, camera);
    scene.SetCamera(camera);
    ASSERT_EQ(scene.Restore(), S_OK);
    LightAlongZ(scene);
  }
  // A directional light along +z: the light looks at the square's face.
  void LightAlongZ(Scene& scene) {
    components.push_back(std::make_unique<scene_test::StubRenderComponent>(50, kLight));
    LightProperties properties{};
    properties.m_LightType = LightType_Directional;
    XMFLOAT4X4 toWorld;
    XMStoreFloat4x4(&toWorld, XMMatrixIdentity());
    scene.AddNode(50, kLight, std::make_shared<LightNode>(components.back().get(), properties, &toWorld));
  }

  std::vector<Rgba> BackBufferPixels() {
    ComPtr<ID3D11Texture2D> backBuffer;
    EXPECT_EQ(renderer->GetSwapChain()->GetBuffer(0, __uuidof(ID3D11Texture2D),
                                                  reinterpret_cast<void**>(backBuffer.GetAddressOf())),
              S_OK);
    return gpu_test::ReadTexels(renderer->GetDevice(), renderer->GetDeviceContext(), backBuffer.Get());
  }
  static Rgba Pixel(const std::vector<Rgba>& pixels, int x, int y) { return pixels.at(std::size_t(y) * 800 + x); }

  // The depth of texel (x, y) of the shadow map, 0..1.
  static double Depth(const std::vector<std::uint8_t>& bytes, int x, int y) {
    std::uint32_t packed = 0;
    std::memcpy(&packed, bytes.data() + (std::size_t(y) * ShadowManager::kShadowMapSize + x) * 4, 4);
    return double(packed & 0xFFFFFF) / double(0xFFFFFF);
  }

  std::unique_ptr<DisplayEngine> engine;
  D3DRenderer11* renderer = nullptr;
  std::vector<std::unique_ptr<scene_test::StubRenderComponent>> components;
};

TEST_F(SceneDisplayTest, ShadowMapHoldsDepthExactlyWhereTheMeshStands) {
  ScreenElementScene scene(renderer);
  ASSERT_NO_FATAL_FAILURE(LitFromBehindTheCamera(scene));
  auto square = Announce(7, 5.0f);

  ASSERT_TRUE(renderer->VPreRender());
  scene.Render();
  ASSERT_EQ(square->shadowDrawn, 1);
  ASSERT_EQ(square->drawn, 1);

  // The actor group's radius is 5 + 1.5, so the light box spans 13 units across
  // the 2048 texels and the square covers the 2 units around the centre.
  const ShadowManager* shadows = scene.GetShadowManager();
  ASSERT_NE(shadows->GetShadowMapView(), nullptr);
  const std::vector<std::uint8_t> depth =
      gpu_test::ReadBack(renderer->GetDevice(), renderer->GetDeviceContext(), shadows->GetShadowMap());
  ASSERT_EQ(depth.size(), std::size_t(ShadowManager::kShadowMapSize) * ShadowManager::kShadowMapSize * 4);
  const double half = 2048.0 / 13.0;  // the square's half-size of 1 unit, in texels
  const int inside = static_cast<int>(half * 0.9);
  const int outside = static_cast<int>(half * 1.1);
  for (const auto& [dx, dy] : {std::pair{0, 0}, {inside, inside}, {-inside, inside}, {inside, -inside}}) {
    const double d = Depth(depth, 1024 + dx, 1024 + dy);
    EXPECT_LT(d, 1.0) << dx << ", " << dy;
    EXPECT_GT(d, 0.0) << dx << ", " << dy;
  }
  for (const auto& [dx, dy] : {std::pair{outside, 0}, {-outside, 0}, {0, outside}, {0, -outside}, {-1000, -1000}}) {
    EXPECT_EQ(Depth(depth, 1024 + dx, 1024 + dy), 1.0) << dx << ", " << dy;
  }
  // The eye is 13 behind the centre, the box 6.5 to 19.5 deep, the square 18 from the eye.
  EXPECT_NEAR(Depth(depth, 1024, 1024), (18.0 - 6.5) / 13.0, 0.02);

  // After the pass the back buffer and the full-window viewport are bound
  // again: the main pass put the square in the middle of the window.
  const std::vector<Rgba> pixels = BackBufferPixels();
  EXPECT_EQ(Pixel(pixels, 400, 300), kOrange);
  EXPECT_EQ(Pixel(pixels, 5, 5), kClear);
  EXPECT_EQ(Pixel(pixels, 794, 594), kClear);
  renderer->VPostRender();
  renderer->VPresent();
}

TEST_F(SceneDisplayTest, ShadowMapIsClearedAfterTheLastCasterAndThenLeftAlone) {
  ScreenElementScene scene(renderer);
  ASSERT_NO_FATAL_FAILURE(LitFromBehindTheCamera(scene));
  Announce(7, 5.0f);
  ShadowManager* shadows = scene.GetShadowManager();
  const auto centreDepth = [&] {
    const std::vector<std::uint8_t> depth =
        gpu_test::ReadBack(renderer->GetDevice(), renderer->GetDeviceContext(), shadows->GetShadowMap());
    return Depth(depth, 1024, 1024);
  };

  ASSERT_TRUE(renderer->VPreRender());
  scene.Render();
  EXPECT_TRUE(shadows->HoldsShadows());
  EXPECT_LT(centreDepth(), 1.0);

  // The caster is gone: the next pass clears its shadow away.
  ASSERT_TRUE(scene.RemoveNode(7, kMesh));
  scene.Render();
  EXPECT_FALSE(shadows->HoldsShadows());
  EXPECT_EQ(centreDepth(), 1.0);

  // Nothing casts, so the pass leaves the map untouched: a depth written behind
  // its back is still there afterwards.
  renderer->GetDeviceContext()->ClearDepthStencilView(shadows->GetDepthView(), D3D11_CLEAR_DEPTH, 0.5f, 0);
  scene.Render();
  EXPECT_NEAR(centreDepth(), 0.5, 1e-6);
  renderer->VPostRender();
  renderer->VPresent();
}

TEST_F(SceneDisplayTest, AHumanViewDrawsItsSceneIntoTheBackBuffer) {
  auto view = std::make_shared<NamedView>(renderer);
  engine->logic->VAttachView(view, 0);
  view->OnLevelLoaded(nullptr);
  ASSERT_EQ(view->VRestore(), S_OK);  // the camera takes its projection
  auto square = Announce(7, 5.0f);
  ASSERT_EQ(view->GetScene()->FindNode(7, kMesh), square);

  engine->GetTimer().Advance();
  view->VRender(engine->GetTimer().GetTotalSeconds(), engine->GetTimer().GetDeltaSeconds());
  ASSERT_EQ(square->drawn, 1);
  const std::vector<Rgba> pixels = BackBufferPixels();
  // The square of half-size 1 at distance 5, 90 degrees of view over 600 rows: 120 pixels square.
  EXPECT_EQ(Pixel(pixels, 400, 300), kOrange);
  EXPECT_EQ(Pixel(pixels, 345, 245), kOrange);
  EXPECT_EQ(Pixel(pixels, 455, 355), kOrange);
  EXPECT_EQ(Pixel(pixels, 335, 300), kClear);
  EXPECT_EQ(Pixel(pixels, 400, 235), kClear);
  for (const auto& [x, y] : {std::pair{0, 0}, {799, 0}, {0, 599}, {799, 599}}) EXPECT_EQ(Pixel(pixels, x, y), kClear);
  renderer->VPresent();
}

TEST_F(SceneDisplayTest, TwoViewsDrawingInOneFrameShareOneUserInterfaceFrame) {
  // A window of the UI library, as the game's menus are.
  class WindowElement : public IScreenElement {
   public:
    explicit WindowElement(std::string title) : m_title(std::move(title)) {}
    HRESULT VRestore() override { return S_OK; }
    HRESULT VLoseDevice() override { return S_OK; }
    HRESULT VRender(double totalSeconds, float elapsedSeconds) override {
      ImGui::Begin(m_title.c_str());
      ImGui::Text("%s", m_title.c_str());
      ImGui::End();
      return S_OK;
    }
    void VUpdate(float elapsedSeconds) override {}
    int VGetDrawOrder() const override { return 1; }
    void VSetDrawOrder(int drawOrder) override {}
    bool VIsVisible() const override { return true; }
    void VSetShown(bool shown) override {}
    LRESULT VHandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override { return 0; }

   private:
    std::string m_title;
  };
  auto menu = std::make_shared<NamedView>(renderer);
  auto level = std::make_shared<NamedView>(renderer);
  menu->VAddElement(std::make_shared<WindowElement>("Menu"));
  level->VAddElement(std::make_shared<WindowElement>("Level"));
  engine->logic->VAttachView(menu, 0);
  engine->logic->VAttachView(level, 0);

  const int before = ImGui::GetFrameCount();
  for (int frame = 0; frame < 3; ++frame) {
    engine->GetTimer().Advance();
    engine->Render();  // both views draw, then one present
    // A new window shows from its second frame on. Then the present draws both
    // views' windows: one UI frame held them both.
    ASSERT_NE(ImGui::GetDrawData(), nullptr);
    if (frame > 0) {
      EXPECT_EQ(ImGui::GetDrawData()->CmdListsCount, 2) << "frame " << frame;
    }
  }
  const int uiFrames = ImGui::GetFrameCount();
  EXPECT_EQ(uiFrames, before + 3);
  // Frames in which no view draws (the timer did not move) present what the back buffer holds.
  engine->Render();
  engine->Render();
  EXPECT_EQ(ImGui::GetFrameCount(), uiFrames);
  engine->GetTimer().Advance();
  engine->Render();
  EXPECT_EQ(ImGui::GetFrameCount(), uiFrames + 1);
  EXPECT_EQ(Pixel(BackBufferPixels(), 400, 300), kClear);
}

}  // namespace
