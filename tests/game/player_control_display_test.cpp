// The level view's player control, the two movement controllers and the
// heads-up display, run by the real engine on a display with a clock that moves
// exactly 16 ms per update, and driven by the window's own key and mouse
// messages.
#include <gtest/gtest.h>
#include <tinyxml.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "actors/base_engine_logic.h"
#include "actors/transform_component.h"
#include "components/gameplay/character_stats_component.h"
#include "components/gameplay/orientation_relation_component.h"
#include "components/gameplay/pers_texture_anim_state_component.h"
#include "components/render/mesh_render_component.h"
#include "components/render/mesh_render_light_component.h"
#include "engine/content_notice.h"
#include "engine/d3d_renderer11/d3d_renderer11.h"
#include "engine/engine_options.h"
#include "engine/lock_weak.h"
#include "engine/window_params.h"
#include "game/game_engine.h"
#include "game/geo_physics_movement_controller.h"
#include "game/movement_controller.h"
#include "game/standard_hud.h"
#include "game/x_human_view.h"
#include "nodes/camera_node.h"
#include "nodes/i_keyboard_handler.h"
#include "nodes/scene_node.h"
#include "nodes/screen_element_scene.h"
#include "physics/particle.h"
#include "physics/particle_component.h"
#include "platform/win32/virtual_keys.h"
#include "platform/win32/win_user.h"
#include "platform/win32/window_messages.h"
#include "tests/graphics/gpu_test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace DirectX;
using Clock = FrameTimer::Clock;

Clock::time_point g_now{};
Clock::time_point Now() { return g_now; }
// The display's own clock, stepped apart from the engine's.
Clock::time_point g_hudNow{};
Clock::time_point HudNow() { return g_hudNow; }

constexpr float kStep = 0.016f;
// One frame's step from rest: 30 x 0.016 x 0.016 / 5.
constexpr float kFirstStep = 0.001536f;

constexpr WPARAM kW = 0x57, kS = 0x53, kA = 0x41, kD = 0x44, kC = 0x43, kX = 0x58, kI = 0x49, kSpace = 0x20;

// A keyboard handler listed after the controller: it sees whether the view
// still holds the controller, and whether the controller still lives, when the
// key reaches it.
class KeyProbe : public IKeyboardHandler {
 public:
  bool VKeyDown(std::uint8_t key) override { return true; }
  bool VKeyUp(std::uint8_t key) override {
    keysUp.push_back(key);
    if (onKeyUp) onKeyUp();
    return true;
  }
  std::vector<std::uint8_t> keysUp;
  std::function<void()> onKeyUp;
};

// The level view with the hooks a test needs to list its own handlers and a
// free-flight controller, which nothing in the game sets.
class TestLevelView : public XHumanView {
 public:
  using XHumanView::XHumanView;
  void AddKeyboardHandler(std::shared_ptr<IKeyboardHandler> handler) { m_keyboardHandlers.push_back(handler); }
  void UseFreeFlight(std::shared_ptr<MovementController> controller) {
    m_movementController = controller;
    m_keyboardHandlers.push_back(controller);
    m_pointerHandlers.push_back(controller);
  }
};

class PlayerControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = fs::current_path();
    folder = fs::temp_directory_path() / ("ostrel_player_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(OSTREL_RUN_DIR)) {
      const std::string name = entry.path().filename().string();
      if (name == "ostrel" || name == "EngineOptions.xml" || name == "imgui.ini") continue;
      fs::create_symlink(entry.path(), folder / name);
    }
    WriteLevel();
    fs::current_path(folder);

    engine = std::make_unique<GameEngine>();
    g_now = Clock::time_point{} + 1000s;
    engine->GetTimer() = FrameTimer(&Now);
    WindowParams params{EngineOptions()};
    params.SetInstance(GetModuleHandleW(nullptr)).SetTitle("Ostrel Universe").SetClassName("PlayerControlClass");
    ASSERT_TRUE(engine->Initialize(params));
    logic = engine->GetEngineLogic();
    renderer = static_cast<D3DRenderer11*>(engine->GetRenderer());
    // No debug window over the frame, and the level view is the first human view.
    engine->GetOptions().DebugUI = false;
    while (!logic->VGetViews().empty()) logic->VDetachView(logic->VGetViews().front());
    view = std::make_shared<TestLevelView>(renderer);
    logic->VAttachView(view, 0);
    logic->VSetLogicState(LogicState_Running);
    if (LoadsLevel()) {
      ASSERT_TRUE(logic->VLoadLevelForView("player_level.xml", view));
    }
    Step();
  }
  virtual bool LoadsLevel() { return true; }

  void TearDown() override {
    view.reset();
    engine.reset();
    fs::current_path(previous);
    fs::remove_all(folder);
  }

  void WriteLevel() {
    const std::string mesh =
        "<MeshComponent><Obj>data/models/crate.obj</Obj></MeshComponent>"
        "<MeshRenderComponent><Color r=\"1\" g=\"1\" b=\"1\" a=\"1\"/>"
        "<VertexShader>data/shaders/mesh_unlit_vs.cso</VertexShader>"
        "<PixelShader>data/shaders/mesh_unlit_ps.cso</PixelShader><Radius>auto</Radius></MeshRenderComponent>";
    const std::string anim = "<PersTextureAnimStateComponent/>";
    Actor("ground.xml", "<TransformComponent><Position x=\"0\" y=\"-20\" z=\"0\"/></TransformComponent>");
    Actor("walker.xml", "<TransformComponent><Position x=\"1\" y=\"0.5\" z=\"3\"/></TransformComponent>" + mesh + anim);
    Actor("runner.xml",
          "<TransformComponent><Position x=\"-1\" y=\"0.5\" z=\"3\"/></TransformComponent>" + mesh + anim +
              "<ParticleComponent><Mass>1</Mass><Damping>0.9</Damping><Radius>0.4</Radius></ParticleComponent>"
              "<OrientationRelationComponent><RelateTo>ground</RelateTo></OrientationRelationComponent>");
    Actor("pusher.xml",
          "<TransformComponent><Position x=\"0\" y=\"2\" z=\"6\"/><YawPitchRoll x=\"90\" y=\"0\" z=\"0\"/>"
          "</TransformComponent>" +
              mesh + "<ParticleComponent><Mass>1</Mass><Damping>0.9</Damping></ParticleComponent>");
    Actor("lit.xml",
          "<TransformComponent><Position x=\"0\" y=\"1\" z=\"5\"/></TransformComponent>"
          "<MeshComponent><Obj>data/models/crate.obj</Obj></MeshComponent><MeshRenderLightComponent>"
          "<VertexShader>data/shaders/mesh_lit_vs.cso</VertexShader>"
          "<PixelShader>data/shaders/mesh_lit_ps.cso</PixelShader><Radius>auto</Radius></MeshRenderLightComponent>");
    std::ofstream(folder / "player_level.xml")
        << "<World><Actors><Actor resource=\"ground.xml\" name=\"ground\"/>"
           "<Actor resource=\"walker.xml\" name=\"walker\"/><Actor resource=\"runner.xml\" name=\"runner\"/>"
           "<Actor resource=\"pusher.xml\" name=\"pusher\"/><Actor resource=\"lit.xml\" name=\"lit\"/>"
           "</Actors></World>";
  }
  void Actor(const std::string& file, const std::string& components) {
    std::ofstream(folder / file) << "<Actor type=\"Test\" resource=\"" << file << "\">" << components << "</Actor>";
  }

  // One pass of the main loop: messages, an update 16 ms later, and (unless
  // skipped) a frame.
  void Step(bool render = true) {
    g_now += 16ms;
    engine->PumpMessages();
    engine->Update();
    if (render) engine->Render();
  }
  void Post(UINT message, WPARAM wParam, LPARAM lParam) {
    PostMessageW(engine->GetWindow().GetHwnd(), message, wParam, lParam);
  }
  void KeyDown(WPARAM key) { Post(WM_KEYDOWN, key, 1); }
  void KeyUp(WPARAM key) { Post(WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u)); }
  // Delivers what was posted without a frame.
  void Deliver() { engine->PumpMessages(); }

  std::shared_ptr<::Actor> Named(const std::string& name) { return LockWeak(logic->VGetActorByName(name)); }
  ActorId IdOf(const std::string& name) { return Named(name)->GetId(); }
  template <typename T>
  std::shared_ptr<T> ComponentOf(const std::string& name) {
    return LockWeak(Named(name)->GetComponentByName<T>(T::g_Name));
  }
  std::shared_ptr<SceneNode> NodeOf(const std::string& name, const std::string& component) {
    return std::dynamic_pointer_cast<SceneNode>(
        view->GetScene()->FindNode(IdOf(name), ActorComponent::ComponentIdFromName(component)));
  }
  int AnimState(const std::string& name) { return ComponentOf<PersTextureAnimStateComponent>(name)->VGetState(); }

  fs::path previous;
  fs::path folder;
  std::unique_ptr<GameEngine> engine;
  BaseEngineLogic* logic = nullptr;
  D3DRenderer11* renderer = nullptr;
  std::shared_ptr<TestLevelView> view;
};

XMFLOAT3 Translation(const XMFLOAT4X4& m) { return {m._41, m._42, m._43}; }

void ExpectNear3(const XMFLOAT3& actual, const XMFLOAT3& expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// ---------------------------------------------------------------------------
// The level view's player control

TEST_F(PlayerControlTest, TheCameraFollowsThePlayersMeshNodeOrItsLitNode) {
  view->VSetPlayerActor(IdOf("walker"));
  const std::shared_ptr<SceneNode> walkerNode = NodeOf("walker", MeshRenderComponent::g_Name);
  ASSERT_TRUE(walkerNode);
  EXPECT_EQ(view->GetPlayerNode(), walkerNode);
  EXPECT_EQ(view->VGetCamera()->GetTarget(), walkerNode);
  ASSERT_TRUE(view->GetGeoController());
  EXPECT_EQ(view->GetKeyboardHandlerCount(), 1u);
  EXPECT_EQ(view->GetPointerHandlerCount(), 1u);

  // In the frame the camera sits behind the node by its offset, and moves with it.
  Step();
  ExpectNear3(Translation(view->VGetCamera()->VGetNodeProperties()->GetToWorld()), {1.0f, 0.5f, 3.0f - 50.0f}, 1e-4f,
              "behind the walker");
  ComponentOf<TransformComponent>("walker")->SetPosition(XMFLOAT3(2.0f, 0.5f, 3.0f));
  Step();  // the node takes the actor's transform in this frame, the camera in the next
  Step();
  ExpectNear3(Translation(view->VGetCamera()->VGetNodeProperties()->GetToWorld()), {2.0f, 0.5f, -47.0f}, 1e-4f,
              "after the walker moved");

  // An actor drawn only by a lit mesh: its lit node, and a second assignment
  // replaces the controller, which nothing holds any more.
  const std::weak_ptr<GeoPhysicsMovementController> first = view->GetGeoController();
  view->VSetPlayerActor(IdOf("lit"));
  const std::shared_ptr<SceneNode> litNode = NodeOf("lit", MeshRenderLightComponent::g_Name);
  ASSERT_TRUE(litNode);
  EXPECT_EQ(view->GetPlayerNode(), litNode);
  EXPECT_EQ(view->VGetCamera()->GetTarget(), litNode);
  EXPECT_TRUE(first.expired());
  ASSERT_TRUE(view->GetGeoController());
  EXPECT_EQ(view->GetKeyboardHandlerCount(), 1u);
  EXPECT_EQ(view->GetPointerHandlerCount(), 1u);

  // The new controller alone hears the keys: W moves the lit node, not the walker's.
  const XMFLOAT3 walkerAt = walkerNode->GetPosition();
  KeyDown(kW);
  Step(false);
  ExpectNear3(litNode->GetPosition(), {0.0f, 1.0f, 5.0f + kFirstStep}, 1e-6f, "the lit node moved");
  ExpectNear3(walkerNode->GetPosition(), walkerAt, 0.0f, "the walker's node stayed");
  KeyUp(kW);

  // No render node: no controller, no handlers, no camera target.
  view->VSetPlayerActor(0);
  EXPECT_FALSE(view->GetGeoController());
  EXPECT_FALSE(view->GetPlayerNode());
  EXPECT_FALSE(view->VGetCamera()->GetTarget());
  EXPECT_EQ(view->GetKeyboardHandlerCount(), 0u);
  EXPECT_EQ(view->GetPointerHandlerCount(), 0u);
  Step();
}

// Releasing I hands control back from inside the controller's own key handler:
// the key still reaches every handler listed after it, the controller lives
// until the view has delivered the key, and only then is it gone.
TEST_F(PlayerControlTest, ReleasingIGivesUpControlOnceTheKeyIsDelivered) {
  view->VSetPlayerActor(IdOf("walker"));
  std::weak_ptr<GeoPhysicsMovementController> controller = view->GetGeoController();
  auto probe = std::make_shared<KeyProbe>();
  bool heldDuringDelivery = false;
  probe->onKeyUp = [&] { heldDuringDelivery = !controller.expired() && view->GetGeoController() != nullptr; };
  view->AddKeyboardHandler(probe);

  KeyDown(kW);
  KeyUp(kI);
  Deliver();
  ASSERT_EQ(probe->keysUp.size(), 1u);
  EXPECT_EQ(probe->keysUp[0], kI);
  EXPECT_TRUE(heldDuringDelivery);
  EXPECT_TRUE(controller.expired());
  EXPECT_FALSE(view->GetGeoController());
  EXPECT_FALSE(view->VGetCamera()->GetTarget());
  EXPECT_EQ(view->GetKeyboardHandlerCount(), 0u);
  EXPECT_EQ(view->GetPointerHandlerCount(), 0u);

  // W is still down, but nothing moves the walker any more.
  const XMFLOAT3 before = NodeOf("walker", MeshRenderComponent::g_Name)->GetPosition();
  Step(false);
  ExpectNear3(NodeOf("walker", MeshRenderComponent::g_Name)->GetPosition(), before, 0.0f, "no controller");
  Step();
}

// ---------------------------------------------------------------------------
// The player's controller

// Each row: the keys held for one frame from rest, and the way the node goes.
TEST_F(PlayerControlTest, MovementKeysMoveTheFreeNodeAlongItsAxes) {
  struct Case {
    const char* name;
    std::vector<WPARAM> keys;
    XMFLOAT3 direction;
  };
  const Case cases[] = {
      {"W", {kW}, {0, 0, 1}},           {"S", {kS}, {0, 0, -1}},
      {"W and S: backward", {kW, kS}, {0, 0, -1}},
      {"A", {kA}, {-1, 0, 0}},          {"D", {kD}, {1, 0, 0}},
      {"A and D: left", {kA, kD}, {-1, 0, 0}},
      {"C: down", {kC}, {0, -1, 0}},    {"X: down", {kX}, {0, -1, 0}},
      {"Space: up", {kSpace}, {0, 1, 0}},
      {"Space and C: up", {kSpace, kC}, {0, 1, 0}},
      {"W and D", {kW, kD}, {0.70710678f, 0, 0.70710678f}},
  };
  const std::shared_ptr<SceneNode> node = NodeOf("walker", MeshRenderComponent::g_Name);
  for (const Case& c : cases) {
    // A fresh controller at the actor's place, speed 0.
    view->VSetPlayerActor(IdOf("walker"));
    const XMFLOAT3 start = node->GetPosition();
    for (WPARAM key : c.keys) KeyDown(key);
    Step(false);
    const XMFLOAT3 expected{start.x + c.direction.x * kFirstStep, start.y + c.direction.y * kFirstStep,
                            start.z + c.direction.z * kFirstStep};
    ExpectNear3(node->GetPosition(), expected, 1e-6f, c.name);
    EXPECT_FLOAT_EQ(view->GetGeoController()->GetSpeed(), kFirstStep) << c.name;
    for (WPARAM key : c.keys) KeyUp(key);
    Step();  // the frame puts the node back on its actor's transform
  }
}

TEST_F(PlayerControlTest, TheFreeSpeedGrowsByTheSquareOfTheFrameAndStopsAtThirty) {
  view->VSetPlayerActor(IdOf("walker"));
  const std::shared_ptr<GeoPhysicsMovementController> controller = view->GetGeoController();
  KeyDown(kW);
  Step(false);
  EXPECT_FLOAT_EQ(controller->GetSpeed(), 0.001536f);
  Step(false);
  EXPECT_FLOAT_EQ(controller->GetSpeed(), 2.0f * 0.001536f);
  EXPECT_NEAR(controller->GetToWorld()->_43, 3.0f + 3.0f * 0.001536f, 1e-6f);
  // Released, the speed keeps its value.
  KeyUp(kW);
  Step(false);
  EXPECT_FLOAT_EQ(controller->GetSpeed(), 2.0f * 0.001536f);
  // A long frame reaches the cap, and the step is then 30 units.
  KeyDown(kW);
  Deliver();
  const float z = controller->GetToWorld()->_43;
  controller->StepMovement(10.0f);
  EXPECT_EQ(controller->GetSpeed(), 30.0f);
  EXPECT_NEAR(controller->GetToWorld()->_43, z + 30.0f, 1e-4f);
  controller->StepMovement(kStep);
  EXPECT_EQ(controller->GetSpeed(), 30.0f);
}

// An actor with a particle and an orientation relation is pushed along its own
// axes: 100 per unit along at and right, 2000 along up.
TEST_F(PlayerControlTest, KeysPushTheParticleAlongTheActorsAxes) {
  struct Case {
    const char* name;
    WPARAM key;
    int axis;  // 0 at, 1 right, 2 up
    float force;
  };
  const Case cases[] = {{"W", kW, 0, 100.0f},      {"S", kS, 0, -100.0f}, {"D", kD, 1, 100.0f},
                        {"A", kA, 1, -100.0f},     {"Space", kSpace, 2, 2000.0f}, {"C", kC, 2, -2000.0f}};
  const auto relation = ComponentOf<OrientationRelationComponent>("runner");
  Particle* particle = ComponentOf<ParticleComponent>("runner")->VGetParticle();
  for (const Case& c : cases) {
    view->VSetPlayerActor(IdOf("runner"));
    particle->SetVelocity(0.0f, 0.0f, 0.0f);
    Step();
    particle->SetVelocity(0.0f, 0.0f, 0.0f);
    // The axes this frame's push uses are the ones the last actor update left.
    const XMFLOAT4* axes[] = {relation->VGetAt(), relation->VGetRight(), relation->VGetUp()};
    const XMVECTOR axis = XMLoadFloat4(axes[c.axis]);
    KeyDown(c.key);
    Step(false);
    // The physics step of the frame comes first and finds the particle at rest;
    // the controller's own integration then applies the force for 16 ms.
    const XMVECTOR expected = XMVectorScale(axis, c.force * kStep * std::pow(0.9f, kStep));
    XMFLOAT3 want;
    XMStoreFloat3(&want, expected);
    ExpectNear3(particle->GetVelocity(), want, 1e-3f * std::fabs(c.force), c.name);
    KeyUp(c.key);
    Step();
  }
}

TEST_F(PlayerControlTest, WithoutAnOrientationTheParticleIsPushedAlongTheNodesAxesAtCreation) {
  // "pusher" is turned 90 degrees: its node's forward is +x, its right -z.
  view->VSetPlayerActor(IdOf("pusher"));
  Particle* particle = ComponentOf<ParticleComponent>("pusher")->VGetParticle();
  particle->SetVelocity(0.0f, 0.0f, 0.0f);
  KeyDown(kW);
  KeyDown(kD);
  Step(false);
  const float v = 100.0f * kStep * std::pow(0.9f, kStep);
  ExpectNear3(particle->GetVelocity(), {v, 0.0f, -v}, 1e-3f, "forward and right of the node");
}

// A table of key presses and releases with the sprite state after each.
TEST_F(PlayerControlTest, KeysPickTheSpriteState) {
  struct Row {
    UINT message;
    WPARAM key;
    int state;
  };
  constexpr int WalkLeft = 0, WalkRight = 1, WalkToward = 2, WalkOutward = 3, JumpLeft = 4, JumpRight = 5,
                JumpOutward = 7, IdleLeft = 8, IdleRight = 9, IdleToward = 10, IdleOutward = 11;
  const Row rows[] = {
      {WM_KEYDOWN, kD, WalkRight},
      {WM_KEYDOWN, kSpace, JumpRight},  // Space while walking right
      {WM_KEYUP, kD, JumpRight},        // released while jumping, nothing held: stays
      {WM_KEYUP, kSpace, IdleToward},   // Space released with nothing held
      {WM_KEYDOWN, kW, WalkOutward},
      {WM_KEYDOWN, kSpace, JumpOutward},
      {WM_KEYUP, kW, JumpOutward},      // W released while jumping, neither A nor D: stays
      {WM_KEYDOWN, kA, JumpLeft},
      {WM_KEYUP, kSpace, WalkLeft},     // A still held
      {WM_KEYDOWN, kS, WalkToward},
      {WM_KEYUP, kS, WalkLeft},         // back to A
      {WM_KEYUP, kA, IdleLeft},
      {WM_KEYDOWN, kX, IdleLeft},       // not an animation key
      {WM_KEYUP, kX, IdleLeft},
      {WM_KEYUP, kW, IdleLeft},         // idle stays idle
      {WM_KEYDOWN, kD, WalkRight},
      {WM_KEYDOWN, kW, WalkOutward},
      {WM_KEYUP, kD, WalkOutward},      // W still held
      {WM_KEYUP, kW, IdleOutward},
      {WM_KEYDOWN, kD, WalkRight},
      {WM_KEYUP, kD, IdleRight},
      {WM_KEYDOWN, kA, WalkLeft},
      {WM_KEYDOWN, kSpace, JumpLeft},
      {WM_KEYUP, kSpace, WalkLeft},
  };
  view->VSetPlayerActor(IdOf("walker"));
  int row = 0;
  for (const Row& r : rows) {
    if (r.message == WM_KEYDOWN) {
      KeyDown(r.key);
    } else {
      KeyUp(r.key);
    }
    Deliver();
    EXPECT_EQ(AnimState("walker"), r.state) << "row " << row;
    ++row;
  }
}

// Half a degree per pixel, only while the right button is held, measured from
// where the button went down.
TEST_F(PlayerControlTest, ARightButtonDragTurnsTheHeading) {
  view->VSetPlayerActor(IdOf("runner"));
  Step();  // the orientation has its axes
  const auto relation = ComponentOf<OrientationRelationComponent>("runner");
  auto heading = [&] { return XMLoadFloat4(relation->VGetAt()); };
  auto turnedBy = [&](FXMVECTOR from, FXMVECTOR to) {
    const float cosine = XMVectorGetX(XMVector3Dot(XMVector3Normalize(from), XMVector3Normalize(to)));
    const float angle = XMConvertToDegrees(std::acos(std::fmin(1.0f, std::fmax(-1.0f, cosine))));
    const float sign = XMVectorGetX(XMVector3Dot(XMVector3Cross(from, to), relation->VGetUpVector())) < 0 ? -1 : 1;
    return sign * angle;
  };

  const XMVECTOR start = heading();
  Post(WM_MOUSEMOVE, 0, MAKELPARAM(300, 100));  // no button: nothing
  Deliver();
  EXPECT_TRUE(XMVector4Equal(heading(), start));
  Post(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(200, 100));
  Post(WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(190, 100));  // 10 pixels to the left
  Deliver();
  const XMVECTOR turned = heading();
  EXPECT_NEAR(turnedBy(start, turned), 5.0f, 1e-3f);
  Post(WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(210, 140));  // 20 to the right
  Deliver();
  EXPECT_NEAR(turnedBy(turned, heading()), -10.0f, 1e-3f);
  const XMVECTOR released = heading();
  Post(WM_RBUTTONUP, 0, MAKELPARAM(210, 140));
  Post(WM_MOUSEMOVE, 0, MAKELPARAM(100, 140));
  Deliver();
  EXPECT_TRUE(XMVector4Equal(heading(), released));
  // The left button does not turn.
  Post(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 140));
  Post(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 140));
  Post(WM_LBUTTONUP, 0, MAKELPARAM(50, 140));
  Deliver();
  EXPECT_TRUE(XMVector4Equal(heading(), released));
  // The next frame carries the turn on.
  Step();
  EXPECT_NEAR(turnedBy(start, heading()), -5.0f, 0.5f);
}

// ---------------------------------------------------------------------------
// The free-flight controller

float YawDegrees(const XMFLOAT4X4& m) { return XMConvertToDegrees(std::atan2(m._31, m._33)); }
float PitchDegrees(const XMFLOAT4X4& m) { return XMConvertToDegrees(std::asin(-m._32)); }

TEST_F(PlayerControlTest, FreeFlightEasesYawAndStopsPitchAtNinety) {
  // A node of no actor: the controller poses the node itself.
  auto node = std::make_shared<SceneNode>(nullptr, RenderPass_Static, nullptr);
  auto flight = std::make_shared<MovementController>(node, 0.0f, 0.0f, true, false);
  view->UseFreeFlight(flight);

  Post(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
  Post(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(110, 100));  // 10 pixels to the right
  Step(false);
  EXPECT_NEAR(YawDegrees(node->VGetNodeProperties()->GetToWorld()), 3.5f, 1e-4f);
  Step(false);
  EXPECT_NEAR(YawDegrees(node->VGetNodeProperties()->GetToWorld()), 5.775f, 1e-4f);
  EXPECT_NEAR(PitchDegrees(node->VGetNodeProperties()->GetToWorld()), 0.0f, 1e-4f);

  // Far down: the target stops at 90 and the pitch approaches it.
  Post(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(110, 400));
  for (int frame = 0; frame < 60; ++frame) Step(false);
  const XMFLOAT4X4& pose = node->VGetNodeProperties()->GetToWorld();
  EXPECT_NEAR(-pose._32, 1.0f, 1e-4f);  // looking straight down the pitch axis
  // Ten pixels up from there: the target was held at 90, so it is now 80, not 290.
  Post(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(110, 390));
  for (int frame = 0; frame < 60; ++frame) Step(false);
  EXPECT_NEAR(PitchDegrees(node->VGetNodeProperties()->GetToWorld()), 80.0f, 1e-2f);

  // With rotation limited to the left button, a drag with the right one does nothing.
  Post(WM_LBUTTONUP, 0, MAKELPARAM(110, 390));
  Post(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(110, 390));
  Post(WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(300, 100));
  Post(WM_RBUTTONUP, 0, MAKELPARAM(300, 100));
  const XMFLOAT4X4 before = node->VGetNodeProperties()->GetToWorld();
  Step(false);
  EXPECT_NEAR(YawDegrees(node->VGetNodeProperties()->GetToWorld()), YawDegrees(before), 1e-3f);
  EXPECT_NEAR(PitchDegrees(node->VGetNodeProperties()->GetToWorld()), PitchDegrees(before), 1e-2f);
}

TEST_F(PlayerControlTest, FreeFlightPosesTheActorsTransformAndRestartsItsSpeed) {
  const std::shared_ptr<SceneNode> node = NodeOf("walker", MeshRenderComponent::g_Name);
  auto flight = std::make_shared<MovementController>(node, 0.0f, 0.0f, false, true);
  view->UseFreeFlight(flight);
  const auto transform = ComponentOf<TransformComponent>("walker");
  const XMFLOAT3 start = transform->GetPosition();

  KeyDown(kW);
  KeyDown(kS);  // backward wins
  Step(false);
  ExpectNear3(transform->GetPosition(), {start.x, start.y, start.z - kFirstStep}, 1e-6f, "first frame");
  Step(false);
  ExpectNear3(transform->GetPosition(), {start.x, start.y, start.z - 3 * kFirstStep}, 1e-6f, "second frame");
  KeyUp(kW);
  KeyUp(kS);
  Step(false);
  EXPECT_EQ(flight->GetSpeed(), 0.0f);
  const XMFLOAT3 rested = transform->GetPosition();
  KeyDown(kX);
  Step(false);
  ExpectNear3(transform->GetPosition(), {rested.x, rested.y - kFirstStep, rested.z}, 1e-6f, "down from rest");
  KeyUp(kX);
  Step();
}

// ---------------------------------------------------------------------------
// The heads-up display

class HeadsUpDisplayTest : public PlayerControlTest {
 protected:
  bool LoadsLevel() override { return withLevel; }
  // The frame rate is counted for the whole process; each test counts its own draws.
  void SetUp() override {
    PlayerControlTest::SetUp();
    StandardHUD::RestartFrameRate();
  }
  std::shared_ptr<StandardHUD> MakeHud() {
    g_hudNow = Clock::time_point{} + 50s;
    return std::make_shared<StandardHUD>(view->GetProcessManager(), &HudNow);
  }
  bool withLevel = false;
};

TEST_F(HeadsUpDisplayTest, TheFrameRateCountsTheDrawsOfEachSecond) {
  const auto hud = MakeHud();
  // 60 draws within 0.99 s, then the 61st past the second.
  for (int draw = 1; draw <= 60; ++draw) {
    g_hudNow += 16500us;
    hud->VRender(0.0, 0.0f);
    ASSERT_STREQ(StandardHUD::GetFrameRateText(), L"FPS: 0") << "draw " << draw;
  }
  g_hudNow += 20ms;
  hud->VRender(0.0, 0.0f);
  EXPECT_STREQ(StandardHUD::GetFrameRateText(), L"FPS: 61");
  // The count starts again with the next draw: 20 draws 50 ms apart make one
  // second, and the 21st crosses it.
  for (int draw = 1; draw <= 20; ++draw) {
    g_hudNow += 50ms;
    hud->VRender(0.0, 0.0f);
    ASSERT_STREQ(StandardHUD::GetFrameRateText(), L"FPS: 61") << "draw " << draw;
  }
  g_hudNow += 50ms;
  hud->VRender(0.0, 0.0f);
  EXPECT_STREQ(StandardHUD::GetFrameRateText(), L"FPS: 21");
  // Another display shares the text.
  const auto other = MakeHud();
  EXPECT_STREQ(StandardHUD::GetFrameRateText(), L"FPS: 21");
}

TEST_F(HeadsUpDisplayTest, RemainingTimeAndDropsWithoutTheirActors) {
  const auto hud = MakeHud();
  struct Case {
    double time;
    const wchar_t* text;
  };
  const Case cases[] = {{30.9, L"Remaining time: 570"}, {612.5, L"Remaining time: -12"}, {0.0, L"Remaining time: 600"}};
  for (const Case& c : cases) {
    hud->VRender(c.time, 0.0f);
    EXPECT_STREQ(hud->GetRemainingTimeText(), c.text) << c.time;
    EXPECT_STREQ(hud->GetDropsText(), L"Drops: ");
  }
  // A memo's start time counts instead of 600, both sides truncated first.
  EXPECT_EQ(StandardHUD::RemainingSeconds(true, 45.7f, 10.2), 35);
  EXPECT_EQ(StandardHUD::RemainingSeconds(true, 5.0f, 10.9), -5);
  EXPECT_EQ(StandardHUD::RemainingSeconds(false, 45.7f, 10.2), 590);

  EXPECT_EQ(StandardHUD::RemainingTimePosition(800.0f).x, 550.0f);
  EXPECT_EQ(StandardHUD::DropsPosition(800.0f).x, 400.0f);
  EXPECT_EQ(StandardHUD::RemainingTimePosition(800.0f).y, 0.0f);
}

TEST_F(HeadsUpDisplayTest, DropsOfTheCharacterPers) {
  // "pers" without statistics, then with them.
  const std::string statsFile = (folder / "pers_stats.xml").string();
  std::ofstream(folder / "pers_plain.xml") << "<Actor type=\"Test\"><TransformComponent/></Actor>";
  std::ofstream(statsFile) << "<Actor type=\"Test\"><TransformComponent/><CharacterStatsComponent/></Actor>";
  TiXmlDocument named;
  named.Parse("<Actor name=\"pers\"/>");
  const auto plain = logic->VBuildActor((folder / "pers_plain.xml").string(), named.RootElement(), nullptr, 0);
  ASSERT_TRUE(plain);
  const auto hud = MakeHud();
  hud->VRender(0.0, 0.0f);
  EXPECT_STREQ(hud->GetDropsText(), L"Drops: ");
  logic->VDestroyActor(plain->GetId());

  const auto pers = logic->VBuildActor(statsFile, named.RootElement(), nullptr, 0);
  ASSERT_TRUE(pers);
  hud->VRender(0.0, 0.0f);
  EXPECT_STREQ(hud->GetDropsText(), L"Drops: 0");
  LockWeak(pers->GetComponentByName<CharacterStatsComponent>(CharacterStatsComponent::g_Name))->AddDrops(12);
  hud->VRender(0.0, 0.0f);
  EXPECT_STREQ(hud->GetDropsText(), L"Drops: 12");
}

// The start time of the memo "memo2" replaces the 600 seconds.
TEST_F(HeadsUpDisplayTest, AMemoNamedMemo2CountsDownToItsStartTime) {
  std::ofstream(folder / "memo.xml")
      << "<Actor type=\"Test\"><TransformComponent/><MemoComponent><StartTime>45.7</StartTime></MemoComponent></Actor>";
  TiXmlDocument named;
  named.Parse("<Actor name=\"memo2\"/>");
  ASSERT_TRUE(logic->VBuildActor((folder / "memo.xml").string(), named.RootElement(), nullptr, 0));
  const auto hud = MakeHud();
  hud->VRender(10.2, 0.0f);
  EXPECT_STREQ(hud->GetRemainingTimeText(), L"Remaining time: 35");
}

// The three texts in the frame: white on the level's black, along the top edge,
// starting at x 0, 400 and 550 of the 800 pixels.
TEST_F(HeadsUpDisplayTest, ItsTextReachesTheFramesPixels) {
  ASSERT_EQ(engine->GetOptions().Width, 800);
  view->VAddElement(MakeHud());
  Step();
  Microsoft::WRL::ComPtr<ID3D11Texture2D> backBuffer;
  renderer->GetSwapChain()->GetBuffer(0, __uuidof(ID3D11Texture2D),
                                      reinterpret_cast<void**>(backBuffer.GetAddressOf()));
  const std::vector<gpu_test::Rgba> pixels =
      gpu_test::ReadTexels(renderer->GetDevice(), renderer->GetDeviceContext(), backBuffer.Get());
  const int width = 800;
  const int height = static_cast<int>(pixels.size()) / width;
  ASSERT_GE(height, 100);
  // Which columns hold text anywhere in the top band; below it the frame stays black.
  std::vector<bool> lit(width, false);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const gpu_test::Rgba& p = pixels[static_cast<std::size_t>(y * width + x)];
      if (y >= 40) {
        ASSERT_EQ(p, (gpu_test::Rgba{0, 0, 0, 255})) << x << ", " << y;
      } else if (p.r > 128) {
        EXPECT_EQ(p.r, p.g);
        EXPECT_EQ(p.r, p.b);
        lit[x] = true;
      }
    }
  }
  auto firstLit = [&](int from, int to) {
    for (int x = from; x < to; ++x) {
      if (lit[x]) return x;
    }
    return -1;
  };
  const int fps = firstLit(0, 100);
  EXPECT_GE(fps, 0);
  EXPECT_LT(fps, 6);
  EXPECT_EQ(firstLit(100, 400), -1);
  const int drops = firstLit(400, 540);
  EXPECT_GE(drops, 400);
  EXPECT_LT(drops, 408);
  EXPECT_EQ(firstLit(530, 550), -1);
  const int remaining = firstLit(550, 800);
  EXPECT_GE(remaining, 550);
  EXPECT_LT(remaining, 558);
}

// A font file that is no font: the display is made all the same, says once
// which file it could not read and why, and draws no text over the frame.
TEST_F(HeadsUpDisplayTest, AFontThatCannotBeReadIsSaidOnceAndNoTextIsDrawn) {
  // The staged content with a font folder of this test's own.
  fs::remove(folder / "data");
  fs::create_directories(folder / "data" / "fonts");
  for (const auto& entry : fs::directory_iterator(fs::path(OSTREL_RUN_DIR) / "data")) {
    if (entry.path().filename() != "fonts") fs::create_symlink(entry.path(), folder / "data" / entry.path().filename());
  }
  const fs::path font = folder / "data" / "fonts" / "mefont.spritefont";
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* reason;
  };
  const Case cases[] = {
      {"text", [&] { std::ofstream(font) << "this is no font\n"; }, "Not a sprite font"},
      {"empty", [&] { std::ofstream{font}; }, "Not a sprite font"},
      {"a folder", [&] { fs::create_directory(font); }, "not a regular file"},
      {"missing", [] {}, "no such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetContentNotices();
    fs::remove_all(font);
    c.make();
    ::testing::internal::CaptureStderr();
    std::shared_ptr<StandardHUD> hud;
    ASSERT_NO_THROW(hud = MakeHud());
    ASSERT_NO_THROW(MakeHud());
    view->VAddElement(hud);
    Step();
    const std::string said = ::testing::internal::GetCapturedStderr();
    const std::string start = "Sprite font \"data/fonts/mefont.spritefont\" not loaded (";
    EXPECT_EQ(said.rfind(start, 0), 0u) << said;
    EXPECT_NE(said.find(c.reason), std::string::npos) << said;
    EXPECT_NE(said.find("): the heads-up display draws no text\n"), std::string::npos) << said;
    EXPECT_EQ(said.find(start, 1), std::string::npos) << "said twice: " << said;
    EXPECT_STREQ(hud->GetDropsText(), L"Drops: ");

    Microsoft::WRL::ComPtr<ID3D11Texture2D> backBuffer;
    renderer->GetSwapChain()->GetBuffer(0, __uuidof(ID3D11Texture2D),
                                        reinterpret_cast<void**>(backBuffer.GetAddressOf()));
    const std::vector<gpu_test::Rgba> pixels =
        gpu_test::ReadTexels(renderer->GetDevice(), renderer->GetDeviceContext(), backBuffer.Get());
    ASSERT_FALSE(pixels.empty());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      ASSERT_EQ(pixels[i], (gpu_test::Rgba{0, 0, 0, 255})) << "pixel " << i;
    }
    view->VDropElement(hud);
  }
}

}  // namespace
