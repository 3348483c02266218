// The game's whole course, frame by frame, through the real engine, views,
// renderer and UI library on a display, with a clock that moves exactly 1/60 s
// per update: the menu intro, "Play" pressed with the window's own mouse
// messages, the loading chain, the level and its camera pan, and the end.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include <chrono>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "actors/actor.h"
#include "actors/base_engine_logic.h"
#include "actors/transform_component.h"
#include "components/gameplay/character_stats_component.h"
#include "components/render/light_render_component.h"
#include "components/render/mesh_render_component.h"
#include "components/render/mesh_render_light_component.h"
#include "engine/d3d_renderer11/d3d_renderer11.h"
#include "engine/engine_options.h"
#include "engine/lock_weak.h"
#include "engine/window_params.h"
#include "game/actor_menu_ui.h"
#include "game/game_engine.h"
#include "game/main_menu_ui.h"
#include "game/main_menu_view.h"
#include "game/x_human_view.h"
#include "nodes/camera_node.h"
#include "nodes/screen_element_scene.h"
#include "nodes/shadow_manager.h"
#include "physics/particle_component.h"
#include "platform/win32/win_user.h"
#include "platform/winmm/mmsystem.h"
#include "tests/engine/fresh_content_notices.h"
#include "tests/graphics/gpu_test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = FrameTimer::Clock;
using gpu_test::Rgba;

constexpr unsigned kSeed = 1;
constexpr auto kFrame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));

Clock::time_point g_now{};
Clock::time_point Now() { return g_now; }

class GameFlowTest : public FreshContentNotices<> {
 protected:
  void SetUp() override {
    FreshContentNotices::SetUp();
    // Music plays on SDL's silent output, so that it plays on any machine.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    previous = fs::current_path();
    folder = fs::temp_directory_path() / ("ostrel_flow_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The staged content, seen from a folder of the test's own, with the options at their defaults.
    for (const auto& entry : fs::directory_iterator(OSTREL_RUN_DIR)) {
      const std::string name = entry.path().filename().string();
      if (name == "ostrel" || name == "EngineOptions.xml" || name == "imgui.ini") continue;
      fs::create_symlink(entry.path(), folder / name);
    }
    PrepareFolder();
    fs::current_path(folder);

    engine = MakeEngine();
    g_now = Clock::time_point{} + 1000s;
    engine->GetTimer() = FrameTimer(&Now);
    WindowParams params{EngineOptions()};
    params.SetInstance(GetModuleHandleW(nullptr)).SetTitle("Ostrel Universe").SetClassName("GameFlowClass");
    ASSERT_TRUE(engine->Initialize(params));
    logic = engine->GetEngineLogic();
    // The logic seeds itself from the device at every start; the smoke's puffs
    // and the enemies' paths in the frames these tests read must be the same
    // in every run.
    logic->GetRandomSource()->SetSeed(kSeed);
    renderer = static_cast<D3DRenderer11*>(engine->GetRenderer());
  }
  // For fixtures whose content or machine differs.
  virtual void PrepareFolder() {}
  virtual std::unique_ptr<GameEngine> MakeEngine() { return std::make_unique<GameEngine>(); }

  void TearDown() override {
    engine.reset();
    fs::current_path(previous);
    fs::remove_all(folder);
  }

  // One pass of the main loop: messages, an update 1/60 s later, and (unless
  // skipped) a frame.
  void Step(bool render = true) {
    g_now += kFrame;
    engine->PumpMessages();
    engine->Update();
    if (render) engine->Render();
  }
  void Post(UINT message, WPARAM wParam, LPARAM lParam) {
    PostMessageW(engine->GetWindow().GetHwnd(), message, wParam, lParam);
  }
  // A press of the left button at (x, y) of the window, as the player gives
  // it: the pointer arrives, the button goes down, then up, a frame apart.
  void Click(int x, int y) {
    Post(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    Step();
    Post(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    Step();
    Post(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  }
  void PressKey(WPARAM key) {
    Post(WM_KEYDOWN, key, 1);
    Post(WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
  }

  std::shared_ptr<Actor> ActorNamed(const std::string& name) { return LockWeak(logic->VGetActorByName(name)); }
  float ZOf(const std::string& name) {
    const auto actor = ActorNamed(name);
    return LockWeak(actor->GetComponentByName<TransformComponent>(TransformComponent::g_Name))->GetTransform()->_43;
  }
  float AlphaOf(const std::string& name) {
    const auto actor = ActorNamed(name);
    return LockWeak(actor->GetComponentByName<MeshRenderComponent>(MeshRenderComponent::g_Name))->GetColor().w;
  }
  std::shared_ptr<MainMenuUI> Menu() {
    const auto view = engine->FindHumanViewByName<MainMenuView>("MainMenu");
    return view ? view->GetMainMenu() : nullptr;
  }
  std::shared_ptr<XHumanView> Level() { return engine->FindHumanViewByName<XHumanView>("Level"); }
  DirectX::XMFLOAT3 LevelCamera() {
    const DirectX::XMFLOAT4X4& toWorld = Level()->VGetCamera()->VGetNodeProperties()->GetToWorld();
    return {toWorld._41, toWorld._42, toWorld._43};
  }
  // The back buffer's top-left pixel: the clear colour, as nothing is drawn there.
  Rgba Corner() {
    Microsoft::WRL::ComPtr<ID3D11Texture2D> backBuffer;
    renderer->GetSwapChain()->GetBuffer(0, __uuidof(ID3D11Texture2D),
                                        reinterpret_cast<void**>(backBuffer.GetAddressOf()));
    return gpu_test::ReadTexels(renderer->GetDevice(), renderer->GetDeviceContext(), backBuffer.Get()).at(0);
  }
  // Whether the UI library's last frame held the window `title`.
  static bool WindowDrawn(const char* title) {
    const ImGuiWindow* window = ImGui::FindWindowByName(title);
    return window != nullptr && window->Active;
  }
  // What is said from the start through the menu and "Play" into the first
  // half second of the level; `inLevel` tells whether the level was reached.
  std::string SaidIntoTheLevel(bool& inLevel) {
    testing::internal::CaptureStderr();
    StepToMenu();
    Click(80, 92);
    for (int update = 0; update < 400 && !(Level() && Level()->IsRenderEnabled()); ++update) Step();
    inLevel = Level() && Level()->IsRenderEnabled();
    for (int update = 0; inLevel && update < 30; ++update) Step();
    return testing::internal::GetCapturedStderr();
  }

  // Steps through the intro until the "Main Menu" window is there.
  void StepToMenu() {
    for (int update = 0; update < 200 && !(Menu() && Menu()->IsMenuShown()); ++update) Step();
    ASSERT_TRUE(Menu() && Menu()->IsMenuShown());
    Step();  // the window's first frame lays it out
  }

  // Ground pixels of the last frame sorted by the shadow map: which lie in
  // shadow, which in sunlight, and how bright the first are beside the
  // second, row band by row band (fog and the view angle change the ground's
  // brightness with the distance, the sun's shadow should not care).
  struct ShadowStats {
    int shadowed = 0;
    int lit = 0;
    double brightnessRatio = 1.0;
    std::vector<Rgba> classes;  // red in shadow, yellow sunlit, the frame darkened elsewhere
  };
  ShadowStats GroundInShadow(const std::vector<Rgba>& pixels, int width, int height) {
    using namespace DirectX;
    ShadowStats stats;
    const std::vector<std::uint8_t> depthBytes =
        gpu_test::ReadBack(renderer->GetDevice(), renderer->GetDeviceContext(), renderer->GetDepthStencilBuffer());
    ShadowManager* shadowManager = Level()->GetScene()->GetShadowManager();
    const std::vector<std::uint8_t> mapBytes =
        gpu_test::ReadBack(renderer->GetDevice(), renderer->GetDeviceContext(), shadowManager->GetShadowMap());
    const auto depth24 = [](const std::vector<std::uint8_t>& bytes, std::size_t index) {
      std::uint32_t packed = 0;
      std::memcpy(&packed, bytes.data() + index * 4, 4);
      return double(packed & 0xFFFFFF) / double(0xFFFFFF);
    };
    EXPECT_EQ(depthBytes.size(), std::size_t(width) * height * 4);
    EXPECT_EQ(mapBytes.size(), std::size_t(ShadowManager::kShadowMapSize) * ShadowManager::kShadowMapSize * 4);
    if (depthBytes.size() != std::size_t(width) * height * 4 ||
        mapBytes.size() != std::size_t(ShadowManager::kShadowMapSize) * ShadowManager::kShadowMapSize * 4) {
      return stats;
    }

    XMVECTOR determinant;
    const XMMATRIX toWorld = XMMatrixInverse(&determinant, Level()->VGetCamera()->GetViewProjectionXM());
    const XMMATRIX toShadow = shadowManager->GetShadowTransformXM();
    // The light's depth grows along `away`; the map's texel stays the same along it.
    const XMVECTOR away =
        XMVector3Normalize(XMVector4Transform(XMVectorSet(0.0f, 0.0f, 1.0f, 0.0f), XMMatrixInverse(&determinant, toShadow)));
    const XMVECTOR centre = XMVectorSet(0.0f, -20.0f, 0.0f, 1.0f);
    constexpr float kRadius = 20.0f;
    constexpr int kSize = static_cast<int>(ShadowManager::kShadowMapSize);

    constexpr int kBand = 40;
    std::vector<double> shadowedSum(height / kBand + 1), litSum(height / kBand + 1);
    std::vector<int> shadowedCount(height / kBand + 1), litCount(height / kBand + 1);
    stats.classes.resize(pixels.size());
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const std::size_t index = std::size_t(y) * width + x;
        const Rgba& colour = pixels[index];
        stats.classes[index] = Rgba{std::uint8_t(colour.r / 3), std::uint8_t(colour.g / 3), std::uint8_t(colour.b / 3), 255};
        const double d = depth24(depthBytes, index);
        if (d >= 1.0) continue;
        const XMVECTOR world = XMVector3TransformCoord(
            XMVectorSet((x + 0.5f) / width * 2.0f - 1.0f, 1.0f - (y + 0.5f) / height * 2.0f, float(d), 1.0f), toWorld);
        // The middles of the planet's flat facets lie up to about a tenth inside its sphere.
        const float fromCentre = XMVectorGetX(XMVector3Length(XMVectorSubtract(world, centre)));
        if (fromCentre < kRadius - 0.15f || fromCentre > kRadius + 0.02f) continue;
        const XMVECTOR place = XMVector3TransformCoord(world, toShadow);
        const int u = static_cast<int>(XMVectorGetX(place) * kSize);
        const int v = static_cast<int>(XMVectorGetY(place) * kSize);
        if (u < 1 || v < 1 || u >= kSize - 1 || v >= kSize - 1) continue;
        // What lies a tenth of a unit or more toward the sun shadows it; what
        // lies no more than three hundredths toward it is the ground itself.
        const auto depthToward = [&](float distance) {
          return XMVectorGetZ(XMVector3TransformCoord(XMVectorSubtract(world, XMVectorScale(away, distance)), toShadow));
        };
        const double occluderBelow = depthToward(0.1f);
        const double groundFrom = depthToward(0.03f);
        int occluded = 0, open = 0;
        for (int dv = -1; dv <= 1; ++dv) {
          for (int du = -1; du <= 1; ++du) {
            const double stored = depth24(mapBytes, std::size_t(v + dv) * kSize + (u + du));
            occluded += stored < occluderBelow ? 1 : 0;
            open += stored >= groundFrom ? 1 : 0;
          }
        }
        const double brightness = double(colour.r) + colour.g + colour.b;
        if (occluded == 9) {
          ++stats.shadowed;
          shadowedSum[y / kBand] += brightness;
          ++shadowedCount[y / kBand];
          stats.classes[index] = Rgba{255, 0, 0, 255};
        } else if (open == 9) {
          ++stats.lit;
          litSum[y / kBand] += brightness;
          ++litCount[y / kBand];
          stats.classes[index] = Rgba{255, 255, 0, 255};
        }
      }
    }
    // Each band's shadowed mean against its sunlit mean, weighted by the shadowed pixels.
    double ratioSum = 0.0;
    int weight = 0;
    for (std::size_t band = 0; band < shadowedCount.size(); ++band) {
      if (shadowedCount[band] < 20 || litCount[band] < 20) continue;
      const double shadowedMean = shadowedSum[band] / shadowedCount[band];
      const double litMean = litSum[band] / litCount[band];
      ratioSum += shadowedCount[band] * (shadowedMean / litMean);
      weight += shadowedCount[band];
    }
    if (weight > 0) stats.brightnessRatio = ratioSum / weight;
    return stats;
  }

  fs::path previous;
  fs::path folder;
  std::unique_ptr<GameEngine> engine;
  BaseEngineLogic* logic = nullptr;
  D3DRenderer11* renderer = nullptr;
};

#ifndef OSTREL_FLOW_WITHOUT_AUDIO
TEST_F(GameFlowTest, FromTheMenuIntroThroughPlayAndTheLoadingChainToTheTimedEnd) {
  // The first update enters the main menu and loads its level.
  Step();
  ASSERT_EQ(logic->GetState(), LogicState_MainMenu);
  ASSERT_TRUE(ActorNamed("logo"));
  ASSERT_TRUE(ActorNamed("loading"));
  EXPECT_EQ(AlphaOf("loading"), 0.0f);

  // The intro: the logo slides from where the level put it to z = 1 and fades
  // in, and the background brightens with it, over 1.5 s; no window yet.
  const float z0 = 2.0f;
  const float first = (1.0f / 60.0f) / 1.5f;
  EXPECT_NEAR(AlphaOf("logo"), first, 1e-5);
  EXPECT_NEAR(ZOf("logo"), z0 + (1.0f - z0) * first, 1e-5);
  int introUpdates = 1;
  while (AlphaOf("logo") < 1.0f && introUpdates < 200) {
    EXPECT_FALSE(Menu()->IsMenuShown()) << "update " << introUpdates;
    EXPECT_FALSE(WindowDrawn("Main Menu")) << "update " << introUpdates;
    const float p = AlphaOf("logo");
    const Rgba corner = Corner();
    EXPECT_NEAR(corner.r, p * 255.0f, 1.0) << "update " << introUpdates;
    EXPECT_EQ(corner.r, corner.g);
    EXPECT_EQ(corner.r, corner.b);
    EXPECT_NEAR(ZOf("logo"), z0 + (1.0f - z0) * p, 1e-5);
    // Escape does nothing in the menu.
    if (introUpdates == 30) PressKey(VK_ESCAPE);
    Step();
    ++introUpdates;
  }
  EXPECT_NEAR(introUpdates, 90, 1);
  EXPECT_EQ(AlphaOf("logo"), 1.0f);
  EXPECT_EQ(ZOf("logo"), 1.0f);
  EXPECT_EQ(Corner(), (Rgba{255, 255, 255, 255}));
  EXPECT_FALSE(Menu()->IsMenuShown());
  Step();
  EXPECT_TRUE(Menu()->IsMenuShown());
  EXPECT_TRUE(WindowDrawn("Main Menu"));
  EXPECT_FALSE(engine->IsQuitting());
  Step();

  // "Play", pressed where the UI library put it.
  Click(80, 92);
  Step();  // the press reaches the window; "Play" starts its processes
  EXPECT_EQ(logic->GetState(), LogicState_MainMenu);
  Step();  // update 1 after the press: state 3, the menu hidden, the logo gone, black
  EXPECT_EQ(logic->GetState(), LogicState_LoadingGame);
  EXPECT_FALSE(Menu()->IsMenuShown());
  EXPECT_FALSE(ActorNamed("logo"));
  EXPECT_EQ(Corner(), (Rgba{0, 0, 0, 255}));
  EXPECT_EQ(AlphaOf("loading"), 0.0f);
  Step();  // update 2: the loading fade starts
  EXPECT_NEAR(AlphaOf("loading"), first * 1.5f, 1e-5);

  // The 2.0 s delay, then the level view, built from "World.xml" with its rendering off.
  int delayUpdates = 0;
  while (!Level() && delayUpdates < 300) {
    Step();
    ++delayUpdates;
  }
  ASSERT_TRUE(Level());
  EXPECT_NEAR(delayUpdates, 121, 2);
  EXPECT_FALSE(Level()->IsRenderEnabled());
  EXPECT_EQ(AlphaOf("loading"), 1.0f);
  EXPECT_EQ(logic->GetState(), LogicState_LoadingGame);
  EXPECT_TRUE(ActorNamed("pers"));
  EXPECT_TRUE(ActorNamed("memo2"));

  Step();  // StartLevel: state 4, and the music
  EXPECT_EQ(logic->GetState(), LogicState_Running);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  // The game opened the tune once: opening it again is refused as already open.
  EXPECT_EQ(mciSendStringW(L"open data/sound/Velor-Astra-Fenn.mp3 type mpegvideo", nullptr, 0, nullptr),
            MCIERR_DEVICE_OPEN);
  EXPECT_TRUE(ActorNamed("loading"));
  Step();  // the loading actor goes
  EXPECT_FALSE(ActorNamed("loading"));
  EXPECT_FALSE(Level()->IsRenderEnabled());
  Step();  // two updates after StartLevel the level view is on, alone, its camera at z = -3
  EXPECT_TRUE(Level()->IsRenderEnabled());
  EXPECT_FALSE(engine->FindHumanViewByName<MainMenuView>("MainMenu"));
  EXPECT_EQ(logic->VGetViews().size(), 1u);
  const DirectX::XMFLOAT3 atSwitch = LevelCamera();
  EXPECT_EQ(atSwitch.x, 0.0f);
  EXPECT_EQ(atSwitch.y, 1.0f);
  EXPECT_EQ(atSwitch.z, -3.0f);
  // The level's frame: its sky where the menu's white was.
  EXPECT_NE(Corner(), (Rgba{255, 255, 255, 255}));
  // With DebugUI set (the default) the actor window is on the level view, and in the frame.
  EXPECT_TRUE(Level()->GetActorMenu());
  EXPECT_TRUE(WindowDrawn("Actor Menu"));
  EXPECT_FALSE(WindowDrawn("Main Menu"));

  // The pan: (0.125 t, 1, -2) for 30 s, then the quit.
  int panUpdates = 0;
  while (!engine->IsQuitting() && panUpdates < 2000) {
    Step(panUpdates < 3);
    ++panUpdates;
    if (engine->IsQuitting()) break;
    const DirectX::XMFLOAT3 camera = LevelCamera();
    EXPECT_NEAR(camera.x, 0.125f * panUpdates / 60.0f, 1e-3) << "update " << panUpdates;
    EXPECT_EQ(camera.y, 1.0f);
    EXPECT_EQ(camera.z, -2.0f);
  }
  EXPECT_TRUE(engine->IsQuitting());
  EXPECT_NEAR(panUpdates, 30 * 60 + 1, 2);
  // The delay's last call may come up to one update past its 30 s.
  EXPECT_NEAR(LevelCamera().x, 3.75f, 0.125f / 60.0f + 1e-4f);
  // The next updates close the window; the loop then ends.
  for (int update = 0; update < 5 && engine->PumpMessages(); ++update) Step(false);
  EXPECT_FALSE(engine->PumpMessages());
}

TEST_F(GameFlowTest, QuitInTheMenuEndsTheProgram) {
  StepToMenu();
  Click(80, 114);
  Step();
  EXPECT_TRUE(engine->IsQuitting());
  EXPECT_EQ(logic->GetState(), LogicState_MainMenu);
}

TEST_F(GameFlowTest, EscapeInTheLevelEndsTheProgram) {
  StepToMenu();
  Click(80, 92);
  for (int update = 0; update < 400 && !(Level() && Level()->IsRenderEnabled()); ++update) Step();
  ASSERT_TRUE(Level() && Level()->IsRenderEnabled());
  EXPECT_FALSE(engine->IsQuitting());
  PressKey(VK_ESCAPE);
  Step();
  EXPECT_TRUE(engine->IsQuitting());
}

// The shipped content is read without a word: every notice on standard error
// is about content that something had to be done about.
TEST_F(GameFlowTest, TheShippedContentPlaysWithAnEmptyStandardError) {
  bool inLevel = false;
  const std::string said = SaidIntoTheLevel(inLevel);
  ASSERT_TRUE(inLevel);
  EXPECT_EQ(said, "");
}

// The actor window's edits on the level's own actors: "pers" has a particle,
// "crate1" only a transform, "sun" a light.
TEST_F(GameFlowTest, TheActorWindowEditsTheChosenActor) {
  StepToMenu();
  Click(80, 92);
  for (int update = 0; update < 400 && !(Level() && Level()->IsRenderEnabled()); ++update) Step();
  ASSERT_TRUE(Level() && Level()->IsRenderEnabled());
  ActorMenuUI& window = *Level()->GetActorMenu();

  // Id 0 is no actor: nothing but the name line and the id field.
  EXPECT_EQ(window.m_actorId, 0);
  EXPECT_FALSE(window.m_hasTransform || window.m_hasLight || window.m_hasParticle);
  EXPECT_TRUE(window.m_actorName.empty());

  // An actor with a particle: row 4 moves the particle, not the transform.
  const auto pers = ActorNamed("pers");
  window.m_actorId = static_cast<int>(pers->GetId());
  window.ReloadActorEditBuffers();
  EXPECT_EQ(window.m_actorName, "pers");
  EXPECT_TRUE(window.m_hasTransform && window.m_hasParticle);
  EXPECT_FALSE(window.m_hasLight);
  EXPECT_EQ(window.m_massEdit, 1.0f);
  const DirectX::XMFLOAT4X4 before = *LockWeak(pers->GetComponentByName<TransformComponent>(TransformComponent::g_Name))->GetTransform();
  window.m_transformEdit._41 = 3.0f;
  window.m_transformEdit._42 = 4.0f;
  window.m_transformEdit._43 = 5.0f;
  window.OnTransformRow4Changed();
  const auto particle = LockWeak(pers->GetComponentByName<ParticleComponent>(ParticleComponent::g_Name));
  EXPECT_EQ(particle->VGetParticle()->GetPosition().x, 3.0f);
  EXPECT_EQ(particle->VGetParticle()->GetPosition().z, 5.0f);
  EXPECT_EQ(LockWeak(pers->GetComponentByName<TransformComponent>(TransformComponent::g_Name))->GetTransform()->_41,
            before._41);
  window.m_massEdit = 4.0f;
  window.OnMassChanged();
  EXPECT_FLOAT_EQ(particle->VGetParticle()->GetMass(), 4.0f);

  // An actor without one: row 4 writes the whole matrix into its transform.
  const auto crate = ActorNamed("crate1");
  window.m_actorId = static_cast<int>(crate->GetId());
  window.ReloadActorEditBuffers();
  EXPECT_TRUE(window.m_hasTransform);
  EXPECT_FALSE(window.m_hasParticle || window.m_hasLight);
  EXPECT_EQ(window.m_dampingEdit, 1.0f);
  window.m_transformEdit._41 = -2.0f;
  window.OnTransformRow4Changed();
  EXPECT_EQ(LockWeak(crate->GetComponentByName<TransformComponent>(TransformComponent::g_Name))->GetTransform()->_41,
            -2.0f);

  // A light: "Range" changes only the range, "Spot" only the spot value.
  const auto sun = ActorNamed("sun");
  window.m_actorId = static_cast<int>(sun->GetId());
  window.ReloadActorEditBuffers();
  ASSERT_TRUE(window.m_hasLight);
  const auto light = LockWeak(sun->GetComponentByName<LightRenderComponent>(LightRenderComponent::g_Name));
  const LightProperties original = *light->GetLightProperties();
  window.m_rangeEdit = 2.5f;
  window.m_spotEdit = 4.0f;
  window.OnRangeChanged();
  EXPECT_EQ(light->GetLightProperties()->m_Range, 2.5f);
  EXPECT_EQ(light->GetLightProperties()->m_Spot, original.m_Spot);
  window.OnSpotChanged();
  EXPECT_EQ(light->GetLightProperties()->m_Spot, 4.0f);
  EXPECT_EQ(light->GetLightProperties()->m_Diffuse.x, original.m_Diffuse.x);

  // "Fov" is edited in degrees; the options keep degrees and the frustum gets radians.
  window.OnFovChanged(60.0f);
  EXPECT_EQ(engine->GetOptions().Fov, 60.0f);
  EXPECT_FLOAT_EQ(Level()->VGetCamera()->GetFrustum().m_Fov, DirectX::XM_PI / 3.0f);

  // An actor destroyed after it was chosen: its edits do nothing.
  window.m_actorId = static_cast<int>(crate->GetId());
  window.ReloadActorEditBuffers();
  logic->VDestroyActor(crate->GetId());
  window.OnTransformRow4Changed();
  window.OnScaleChanged();
  window.OnYawPitchRollChanged();
  window.ReloadActorEditBuffers();
  EXPECT_FALSE(window.m_hasTransform);
  Step();  // and the window still draws
}

// The level as it runs: the enemy hunts "pers", its touches cost "pers" health,
// and the greeting "memo1" shows in its time window.
TEST_F(GameFlowTest, InTheRunningLevelTheEnemyHuntsPersAndTheMemoShowsInItsWindow) {
  StepToMenu();
  Click(80, 92);
  for (int update = 0; update < 400 && logic->GetState() != LogicState_Running; ++update) Step();
  ASSERT_EQ(logic->GetState(), LogicState_Running);
  const auto pers = ActorNamed("pers");
  const auto wolf = ActorNamed("wolf");
  const auto memo = ActorNamed("memo1");
  ASSERT_TRUE(pers && wolf && memo);
  const auto stats = LockWeak(pers->GetComponentByName<CharacterStatsComponent>(CharacterStatsComponent::g_Name));
  const auto memoNode =
      LockWeak(memo->GetComponentByName<MeshRenderComponent>(MeshRenderComponent::g_Name))->VGetSceneNode();
  ASSERT_TRUE(stats && memoNode);
  const int health = stats->GetHealth();
  const auto place = [](const std::shared_ptr<Actor>& actor) {
    return LockWeak(actor->GetComponentByName<ParticleComponent>(ParticleComponent::g_Name))->VGetParticle()->GetPosition();
  };
  const auto distance = [&] {
    const DirectX::XMFLOAT3 a = place(pers);
    const DirectX::XMFLOAT3 b = place(wolf);
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
  };

  // Time counts from the level's start; the greeting's window is 0.5 s to 6.5 s.
  float closest = distance();
  const float start = closest;
  bool shownBefore = false;
  bool shownInWindow = false;
  bool shownAfter = false;
  for (int update = 1; update <= 9 * 60; ++update) {
    Step(update % 30 == 0);
    closest = std::min(closest, distance());
    const float now = engine->GetTimer().GetTotalSeconds();
    const bool shown = memoNode->VGetNodeProperties()->IsVisible();
    if (now < 0.4f) shownBefore |= shown;
    if (now > 0.6f && now < 6.4f) shownInWindow |= shown;
    if (now > 6.6f) shownAfter |= shown;
  }
  EXPECT_LT(closest, start * 0.5f) << "the enemy never came near";
  EXPECT_LT(stats->GetHealth(), health) << "no touch cost health";
  EXPECT_FALSE(shownBefore);
  EXPECT_TRUE(shownInWindow);
  EXPECT_FALSE(shownAfter);

  // A gem brought to "pers" is collected and reappears in its field.
  const auto gem = ActorNamed("gem1");
  ASSERT_TRUE(gem);
  const int drops = stats->GetDrops();
  Particle* gemParticle =
      LockWeak(gem->GetComponentByName<ParticleComponent>(ParticleComponent::g_Name))->VGetParticle();
  gemParticle->SetPosition(place(pers));
  gemParticle->SetAwake(true);
  for (int update = 0; update < 3; ++update) Step(false);
  EXPECT_GE(stats->GetDrops(), drops + 1);
  const DirectX::XMFLOAT3 field = LockWeak(ActorNamed("field")->GetComponentByName<TransformComponent>(
                                               TransformComponent::g_Name))->GetPosition();
  const DirectX::XMFLOAT3 now = place(gem);
  EXPECT_LT(std::hypot(now.x - field.x, now.y - field.y, now.z - field.z), 2.0f);
}

// A PNG of stored (uncompressed) deflate blocks: enough for a test artefact a person looks at.
void WritePng(const fs::path& path, int width, int height, const std::vector<Rgba>& pixels) {
  auto crc = [](const std::vector<std::uint8_t>& data) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t byte : data) {
      c ^= byte;
      for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
  };
  auto be32 = [](std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
  };
  std::vector<std::uint8_t> raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < width; ++x) {
      const Rgba& p = pixels[static_cast<std::size_t>(y) * width + x];
      raw.insert(raw.end(), {p.r, p.g, p.b, 255});
    }
  }
  std::vector<std::uint8_t> z{0x78, 0x01};
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : raw) {
    a = (a + byte) % 65521u;
    b = (b + a) % 65521u;
  }
  for (std::size_t at = 0; at < raw.size(); at += 65535) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    z.push_back(at + n == raw.size() ? 1 : 0);
    z.insert(z.end(), {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                       static_cast<std::uint8_t>(~n), static_cast<std::uint8_t>(~n >> 8)});
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + n));
  }
  be32(z, (b << 16) | a);
  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  auto chunk = [&](const char* kind, const std::vector<std::uint8_t>& data) {
    be32(png, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(kind, kind + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    be32(png, crc(body));
  };
  std::vector<std::uint8_t> header;
  be32(header, static_cast<std::uint32_t>(width));
  be32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});
  chunk("IHDR", header);
  chunk("IDAT", z);
  chunk("IEND", {});
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                              static_cast<std::streamsize>(png.size()));
}

// The level as a player sees it 3, 15 and 27 s after its view switches on.
// Each frame is kept under screenshots/ in the build folder, and each check
// reads the pixels of one region: the top of the window for the sky, the
// bottom for the ground, the projected places of "pers", its hearts and
// the smoke for those.
TEST_F(GameFlowTest, TheRunningLevelShowsSkyGroundLitCharactersShadowsHeartsAndSmoke) {
  StepToMenu();
  Click(80, 92);
  for (int update = 0; update < 400 && !(Level() && Level()->IsRenderEnabled()); ++update) Step();
  ASSERT_TRUE(Level() && Level()->IsRenderEnabled());
  const fs::path shots = fs::path(OSTREL_SCREENSHOT_DIR);
  fs::create_directories(shots);

  Microsoft::WRL::ComPtr<ID3D11Texture2D> backBuffer;
  renderer->GetSwapChain()->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void**>(backBuffer.GetAddressOf()));
  D3D11_TEXTURE2D_DESC desc{};
  backBuffer->GetDesc(&desc);
  const int width = static_cast<int>(desc.Width);
  const int height = static_cast<int>(desc.Height);

  int updates = 0;
  for (const int seconds : {3, 15, 27}) {
    while (updates < seconds * 60 - 1) {
      Step(false);
      ++updates;
    }
    Step();
    ++updates;
    const std::vector<Rgba> pixels = gpu_test::ReadTexels(renderer->GetDevice(), renderer->GetDeviceContext(),
                                                          backBuffer.Get());
    WritePng(shots / ("level_" + std::to_string(seconds) + "s.png"), width, height, pixels);
    const std::string at = std::to_string(seconds) + " s";

    // Counts the pixels of the box of half-size `half` around (cx, cy) that `match`.
    const auto count = [&](int cx, int cy, int half, const std::function<bool(const Rgba&)>& match) {
      int n = 0;
      for (int y = std::max(0, cy - half); y <= std::min(height - 1, cy + half); ++y)
        for (int x = std::max(0, cx - half); x <= std::min(width - 1, cx + half); ++x)
          n += match(pixels[static_cast<std::size_t>(y) * width + x]) ? 1 : 0;
      return n;
    };
    // Where a world point lands in the window.
    const auto project = [&](DirectX::XMFLOAT3 point) {
      const DirectX::XMVECTOR clip = DirectX::XMVector3TransformCoord(
          DirectX::XMVectorSet(point.x, point.y, point.z, 1.0f), Level()->VGetCamera()->GetViewProjectionXM());
      return std::pair<int, int>{static_cast<int>((DirectX::XMVectorGetX(clip) * 0.5f + 0.5f) * width),
                                 static_cast<int>((0.5f - DirectX::XMVectorGetY(clip) * 0.5f) * height)};
    };
    const auto positionOf = [&](const std::string& name) {
      return LockWeak(ActorNamed(name)->GetComponentByName<TransformComponent>(TransformComponent::g_Name))
          ->GetPosition();
    };
    const auto blueSky = [](const Rgba& p) { return p.b > 150 && p.b > p.r + 30; };
    const auto cloudOrSky = [&](const Rgba& p) { return blueSky(p) || (p.r > 200 && p.g > 200 && p.b > 200); };
    const auto grass = [](const Rgba& p) { return p.g > 70 && p.g > p.r + 20 && p.g > p.b + 20; };

    // Sky: the band 20 to 60 px below the top edge, left of the middle (above any banner).
    EXPECT_GT(count(width / 4, 40, 20, cloudOrSky), 41 * 41 * 9 / 10) << at;
    EXPECT_GT(count(width / 4, 40, 20, blueSky), 41 * 41 / 10) << at;
    // Ground: the bottom 60 px of the middle are the planet's grass.
    EXPECT_GT(count(width / 2, height - 31, 29, grass), 59 * 59 * 9 / 10) << at;

    // Props stand on the curved ground: just beneath each one's lowest point
    // (its vertex nearest the planet's centre) the frame shows no sky.
    for (const char* name :
         {"crate1", "crate2", "crate3", "crate4", "column1", "column2", "log1", "log2", "lamp_post"}) {
      const auto prop = ActorNamed(name);
      ASSERT_TRUE(prop) << name;
      const auto mesh = LockWeak(prop->GetComponentByName<MeshRenderLightComponent>(MeshRenderLightComponent::g_Name));
      ASSERT_TRUE(mesh) << name;
      const DirectX::XMMATRIX world =
          LockWeak(prop->GetComponentByName<TransformComponent>(TransformComponent::g_Name))->GetTransformMatrix();
      const DirectX::XMVECTOR centre = DirectX::XMVectorSet(0.0f, -20.0f, 0.0f, 1.0f);
      DirectX::XMFLOAT3 lowest{};
      float nearest = 1e9f;
      for (const auto& [meshId, data] : mesh->GetMeshDataMap()) {
        for (const Vertex& vertex : mesh->GetMeshData(meshId).GetVertices()) {
          const DirectX::XMVECTOR placed = DirectX::XMVector3TransformCoord(DirectX::XMLoadFloat3(&vertex.pos), world);
          const float distance =
              DirectX::XMVectorGetX(DirectX::XMVector3Length(DirectX::XMVectorSubtract(placed, centre)));
          if (distance < nearest) {
            nearest = distance;
            DirectX::XMStoreFloat3(&lowest, placed);
          }
        }
      }
      ASSERT_LT(nearest, 1e9f) << name << " has no vertices";
      const auto [lx, ly] = project(lowest);
      if (lx < 2 || lx >= width - 2 || ly < 0 || ly >= height - 8) continue;  // outside this frame
      EXPECT_EQ(count(lx, ly + 5, 2, blueSky), 0)
          << at << ": sky beneath " << name << "'s lowest point at (" << lx << ", " << ly << ")";
    }

    // "pers": its skin-coloured head and its lit shirt in the box round its place.
    const DirectX::XMFLOAT3 pers = positionOf("pers");
    const auto [px, py] = project(pers);
    const auto skin = [](const Rgba& p) { return p.r > 150 && p.r > p.g + 15 && p.g > p.b + 15; };
    EXPECT_GT(count(px, py, 40, skin), 30) << at << " around (" << px << ", " << py << ")";
    // Lit: the lights brighten the shirt beyond its ambient share, below pure white.
    const auto shirt = [](const Rgba& p) { return p.g > 100 && p.g > p.r + 40 && p.g > p.b + 30 && p.r < 200; };
    EXPECT_GT(count(px, py, 40, shirt), 30) << at;

    // Hearts: full (red) or empty (dark grey) hearts in the box above "pers", none of that colour beside it.
    const auto [hx, hy] = project({pers.x, pers.y + 0.6f, pers.z});
    const auto heart = [](const Rgba& p) {
      const bool full = p.r > 120 && p.g < 70 && p.b < 80;
      const bool empty = p.r < 110 && p.r > 25 && std::abs(p.r - p.g) < 20 && std::abs(p.r - p.b) < 20;
      return full || empty;
    };
    EXPECT_GT(count(hx, hy, 12, heart), 40) << at << " around (" << hx << ", " << hy << ")";

    // Smoke: pale grey puffs above the campfire.
    const DirectX::XMFLOAT3 smoke = positionOf("smoke");
    const auto [sx, sy] = project({smoke.x, smoke.y + 0.8f, smoke.z});
    const auto puff = [](const Rgba& p) {
      return p.r > 120 && std::abs(p.r - p.g) < 14 && std::abs(p.g - p.b) < 14;
    };
    if (sx >= 0 && sx < width) {
      EXPECT_GT(count(sx, sy, 30, puff), 20) << at << " around (" << sx << ", " << sy << ")";
    }

    // Shadows: every pixel whose depth puts it on the planet's surface is
    // looked up in the frame's shadow map. Ground that something stands over
    // between it and the sun must be visible, and darker than the sunlit
    // ground of the same rows: about 0.5 to 0.6 as bright, where without the
    // shadow the same pixels come out 0.8 to 0.9 as bright (they lie beside
    // the things that cast, often on their far side).
    const ShadowStats shadows = GroundInShadow(pixels, width, height);
    WritePng(shots / ("level_" + std::to_string(seconds) + "s_shadow_classes.png"), width, height, shadows.classes);
    EXPECT_GT(shadows.lit, width * height / 10) << at;
    EXPECT_GT(shadows.shadowed, 300) << at;
    EXPECT_LT(shadows.brightnessRatio, 0.68) << at << ": shadowed ground against sunlit ground of the same rows";
    std::printf("%s: %d ground pixels in shadow, %d sunlit, brightness ratio %.3f\n", at.c_str(), shadows.shadowed, shadows.lit, shadows.brightnessRatio);
  }
}

// A machine so slow that reading the menu's level takes 3 s, inside the first
// update, which enters the menu, and drawing its first frame 1 s more.
class SlowMenuStartTest : public GameFlowTest {
 protected:
  class SlowLoadingEngine : public GameEngine {
    bool VLoadStartLevel() override {
      g_now += 3s;
      return GameEngine::VLoadStartLevel();
    }
  };
  std::unique_ptr<GameEngine> MakeEngine() override { return std::make_unique<SlowLoadingEngine>(); }
  void StepWithSlowFrame() {
    g_now += kFrame;
    engine->PumpMessages();
    engine->Update();
    g_now += 1s;
    engine->Render();
  }
};

TEST_F(SlowMenuStartTest, TheIntroFadesFromBlackOverItsWholeTimeAfterASlowStart) {
  StepWithSlowFrame();
  ASSERT_EQ(logic->GetState(), LogicState_MainMenu);
  ASSERT_TRUE(ActorNamed("logo"));
  const float perUpdate = (1.0f / 60.0f) / MainMenuUI::kIntroSeconds;
  EXPECT_NEAR(AlphaOf("logo"), perUpdate, 1e-5);

  // No update moves the fade by more than its own 1/60 s: neither the load nor
  // the first frame is in a step. The background stays near black meanwhile.
  Step();
  EXPECT_LE(AlphaOf("logo"), 2 * perUpdate + 1e-5);
  EXPECT_LE(Corner().r, 2 * perUpdate * 255.0f + 1.0f);
  int introUpdates = 2;
  float previous = AlphaOf("logo");
  while (previous < 1.0f && introUpdates < 200) {
    Step();
    ++introUpdates;
    EXPECT_LE(AlphaOf("logo") - previous, perUpdate + 1e-5) << "update " << introUpdates;
    previous = AlphaOf("logo");
  }
  EXPECT_NEAR(introUpdates, 90, 1);
  EXPECT_EQ(Corner(), (Rgba{255, 255, 255, 255}));
}

#endif

// Without the music file, or without any audio device, the level runs silently.
class SilentGameFlowTest : public GameFlowTest {
 protected:
  void SetUp() override {
    // A tune an earlier test of this process started plays on: close it first.
    mciSendStringW(L"close data/sound/Velor-Astra-Fenn.mp3", nullptr, 0, nullptr);
    GameFlowTest::SetUp();
  }
  // `silentNotices`: how often the game says it runs without a sound device.
  void StepIntoTheLevel(int silentNotices) {
    bool inLevel = false;
    const std::string said = SaidIntoTheLevel(inLevel);
    ASSERT_TRUE(inLevel);
    EXPECT_EQ(logic->GetState(), LogicState_Running);
    EXPECT_FALSE(engine->IsQuitting());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    int notices = 0;
    const std::string notice = "No sound device: the game runs silent.\n";
    for (auto at = said.find(notice); at != std::string::npos; at = said.find(notice, at + 1)) ++notices;
    EXPECT_EQ(notices, silentNotices) << said;
  }
};

class WithoutMusicFileTest : public SilentGameFlowTest {
  void PrepareFolder() override {
    // Everything of data/ but its sound.
    const fs::path data = folder / "data";
    fs::remove(data);
    fs::create_directories(data);
    for (const auto& entry : fs::directory_iterator(fs::path(OSTREL_RUN_DIR) / "data")) {
      if (entry.path().filename() != "sound") fs::create_symlink(entry.path(), data / entry.path().filename());
    }
  }
};

class WithoutAudioDeviceTest : public SilentGameFlowTest {
  void PrepareFolder() override { setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1); }
  void TearDown() override {
    SilentGameFlowTest::TearDown();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
};

// The audio output, once open, stays open for the process: the case without a
// device is built into an executable of its own, where it runs first.
#ifdef OSTREL_FLOW_WITHOUT_AUDIO
TEST_F(WithoutAudioDeviceTest, TheLevelRunsSilentlyAndSaysSoOnce) { StepIntoTheLevel(1); }
#else
TEST_F(WithoutMusicFileTest, TheLevelRunsSilently) { StepIntoTheLevel(0); }
#endif

}  // namespace
