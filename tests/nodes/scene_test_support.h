#pragma once
// What the scene-graph tests share: a renderer that records what the scene
// hands it, an engine whose game logic finds the actors a test makes, nodes
// that log their walk, and a stand-in for the game's orientation relation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "actors/actor.h"
#include "actors/base_engine_logic.h"
#include "actors/transform_component.h"
#include "engine/engine.h"
#include "engine/i_renderer.h"
#include "nodes/i_orientation_relation.h"
#include "nodes/scene.h"
#include "nodes/scene_node.h"
#include "platform/win32/headless_window_backend.h"
#include "platform/win32/win_user.h"
#include "platform/win32/window_backend.h"

namespace scene_test {

using namespace DirectX;

inline XMFLOAT4X4 Translation(float x, float y, float z) {
  XMFLOAT4X4 matrix;
  XMStoreFloat4x4(&matrix, XMMatrixTranslation(x, y, z));
  return matrix;
}

inline XMFLOAT4X4 Stored(FXMMATRIX matrix) {
  XMFLOAT4X4 stored;
  XMStoreFloat4x4(&stored, matrix);
  return stored;
}

inline void ExpectMatrixNear(const XMFLOAT4X4& actual, const XMFLOAT4X4& expected, float tolerance = 1e-5f) {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      EXPECT_NEAR(actual.m[row][column], expected.m[row][column], tolerance) << "row " << row << " column " << column;
}

// One shared log of what the renderer and the nodes did, in order.
using EventLog = std::vector<std::string>;

inline bool Contains(const EventLog& log, const std::string& entry) {
  return std::find(log.begin(), log.end(), entry) != log.end();
}

// The entry's first position, or the log's size when it is not there.
inline std::ptrdiff_t IndexOf(const EventLog& log, const std::string& entry) {
  return std::find(log.begin(), log.end(), entry) - log.begin();
}

// The component id the scene tests announce their mesh nodes under.
constexpr ComponentTypeId kMesh = 100;

// How near the camera and frustum tests hold positions, planes and clip coordinates.
constexpr float kTolerance = 1e-4f;

class FakeRenderer : public IRenderer {
 public:
  explicit FakeRenderer(EventLog* log = nullptr) : m_log(log) {}

  bool Initialize(const AppWindow& window) override { return true; }
  void VSetClearColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) override {}
  void VSetClearColor(float r, float g, float b, float a) override {}
  HRESULT VRestore() override {
    ++restoreCalls;
    Log("renderer restore");
    return restoreResult;
  }
  bool VPreRender() override { return true; }
  bool VPresent() override { return true; }
  bool VPostRender() override { return true; }
  void VComputeLighting(const std::list<std::shared_ptr<LightNode>>& lights, int maximumLights) override {
    lightsSeen = lights.size();
    maximumLightsSeen = maximumLights;
    Log("compute lighting");
  }
  void VSetWorldMatrix(const XMFLOAT4X4* world) override {
    ++worldMatrixCalls;
    lastWorld = *world;
  }
  void VSetViewMatrix(const XMFLOAT4X4* view) override {
    lastView = *view;
    Log("view matrix");
  }
  void VSetProjectionMatrix(const XMFLOAT4X4* projection) override {
    lastProjection = *projection;
    Log("projection matrix");
  }
  std::shared_ptr<RenderPassState> VBeginAlphaPass() override { return PassState("alpha"); }
  std::shared_ptr<RenderPassState> VBeginSkyPass() override { return PassState("sky"); }

  HRESULT restoreResult = S_OK;
  int restoreCalls = 0;
  std::size_t lightsSeen = 0;
  int maximumLightsSeen = 0;
  int worldMatrixCalls = 0;
  XMFLOAT4X4 lastWorld;
  XMFLOAT4X4 lastView;
  XMFLOAT4X4 lastProjection;

 private:
  void Log(const std::string& entry) {
    if (m_log) m_log->push_back(entry);
  }
  // An empty state whose release is logged, so a test sees how long the caller held it.
  std::shared_ptr<RenderPassState> PassState(const std::string& name) {
    Log("begin " + name + " pass");
    return std::shared_ptr<RenderPassState>(static_cast<RenderPassState*>(nullptr),
                                            [this, name](RenderPassState*) { Log("end " + name + " pass"); });
  }

  EventLog* m_log;
};

// A game logic whose actors are the ones a test puts in.
class FakeLogic : public BaseEngineLogic {
 public:
  // Every actor a test made, also the ones it took out of the map, lets go of its components.
  ~FakeLogic() override {
    for (const auto& actor : m_made) actor->Destroy();
  }
  std::weak_ptr<Actor> VFindActor(ActorId id) override {
    const auto found = actors.find(id);
    if (found == actors.end()) return {};
    return found->second;
  }

  // An actor with a TransformComponent holding the matrix.
  std::shared_ptr<Actor> AddActor(ActorId id, const XMFLOAT4X4& transform) {
    auto actor = std::make_shared<Actor>(id);
    auto component = std::make_shared<TransformComponent>();
    component->SetTransform(transform);
    component->SetOwner(actor);
    actor->AddComponent(component);
    actors[id] = actor;
    m_made.push_back(actor);
    return actor;
  }
  // An actor without any component.
  std::shared_ptr<Actor> AddBareActor(ActorId id) {
    auto actor = std::make_shared<Actor>(id);
    actors[id] = actor;
    m_made.push_back(actor);
    return actor;
  }
  std::shared_ptr<TransformComponent> TransformOf(ActorId id) {
    return actors.at(id)->GetComponentByName<TransformComponent>(TransformComponent::g_Name).lock();
  }

  std::unordered_map<ActorId, std::shared_ptr<Actor>> actors;

 private:
  std::vector<std::shared_ptr<Actor>> m_made;
};

class TestEngine : public Engine {
 public:
  std::unique_ptr<IEngineLogic> VCreateLogic() override {
    auto logic = std::make_unique<FakeLogic>();
    this->logic = logic.get();
    return logic;
  }
  std::unique_ptr<IRenderer> VCreateRenderer() override { return nullptr; }

  FakeLogic* logic = nullptr;
};

// A started engine (headless window, no renderer of its own) with a fake logic.
class EngineFixture : public ::testing::Test {
 public:
  void SetUp() override {
    SetWindowBackend(std::make_unique<HeadlessWindowBackend>(1920, 1080));
    EngineOptions options;
    WindowParams params(options);
    params.SetInstance(GetModuleHandleW(nullptr)).SetTitle("Scene tests").SetClassName("SceneTestWindowClass");
    engine = std::make_unique<TestEngine>();
    ASSERT_TRUE(engine->Initialize(params));
    logic = engine->logic;
  }
  void TearDown() override { engine.reset(); }

  std::unique_ptr<TestEngine> engine;
  FakeLogic* logic = nullptr;
};

// Stands for the render component that built a node: it gives the node its actor and component ids.
// Its owner is an actor object of its own, holding no component, so nothing keeps the pair alive.
class StubRenderComponent : public ActorComponent {
 public:
  static inline const std::string g_Name = "StubRenderComponent";

  StubRenderComponent(ActorId actorId, ComponentTypeId componentId) : m_componentId(componentId) {
    SetOwner(std::make_shared<Actor>(actorId));
  }
  bool VReadXml(TiXmlElement*) override { return true; }
  TiXmlElement* VWriteXml() override { return nullptr; }
  ComponentTypeId VGetComponentId() const override { return m_componentId; }
  const std::string& VGetComponentName() const override { return g_Name; }

 private:
  ComponentTypeId m_componentId;
};

// A node that logs its walk as "<step> <name>" and remembers the world matrix it was drawn with.
class RecordingNode : public SceneNode {
 public:
  RecordingNode(std::string label, EventLog* log, RenderPass pass = RenderPass_Actor,
                const XMFLOAT4X4* toWorld = nullptr, ActorComponent* component = nullptr)
      : SceneNode(component, pass, toWorld), m_label(std::move(label)), m_log(log) {}

  HRESULT VPreRender(Scene* scene) override {
    const HRESULT result = SceneNode::VPreRender(scene);
    Log("pre");
    return preRenderFails ? E_FAIL : result;
  }
  HRESULT VRender(Scene* scene) override {
    Log("render");
    renderedWith = scene->GetCurrentWorldMatrix();
    return S_OK;
  }
  HRESULT VPostRender(Scene* scene) override {
    Log("post");
    return SceneNode::VPostRender(scene);
  }
  HRESULT VShadowRender(Scene* scene) override {
    Log("shadow");
    return S_OK;
  }
  HRESULT VUpdate(Scene* scene, float elapsedSeconds) override {
    Log("update");
    return SceneNode::VUpdate(scene, elapsedSeconds);
  }
  HRESULT VRestore(Scene* scene) override {
    Log("restore");
    SceneNode::VRestore(scene);
    return restoreResult;
  }
  HRESULT VRayPick(Scene* scene, RayCast* ray) override {
    Log("pick");
    return pickResult;
  }

  bool preRenderFails = false;
  HRESULT restoreResult = S_OK;
  HRESULT pickResult = S_OK;
  XMFLOAT4X4 renderedWith;

 private:
  void Log(const std::string& step) {
    if (m_log) m_log->push_back(step + " " + m_label);
  }

  std::string m_label;
  EventLog* m_log;
};

// A stand-in for the game's component: the camera finds it by its name and reads it through IOrientationRelation.
class FakeOrientationRelation : public ActorComponent, public IOrientationRelation {
 public:
  static inline const std::string g_Name = "OrientationRelationComponent";

  bool VReadXml(TiXmlElement*) override { return true; }
  TiXmlElement* VWriteXml() override { return nullptr; }
  const std::string& VGetComponentName() const override { return g_Name; }

  XMVECTOR VGetAtVector() const override { return XMLoadFloat3(&at); }
  XMVECTOR VGetUpVector() const override { return XMLoadFloat3(&up); }
  XMVECTOR VGetRightVector() const override { return XMLoadFloat3(&right); }
  XMMATRIX VGetMatrix() const override {
    return XMMATRIX(right.x, right.y, right.z, 0.0f, up.x, up.y, up.z, 0.0f, at.x, at.y, at.z, 0.0f, 0.0f, 0.0f, 0.0f,
                    1.0f);
  }

  XMFLOAT3 at{0.0f, 0.0f, 1.0f};
  XMFLOAT3 up{0.0f, 1.0f, 0.0f};
  XMFLOAT3 right{1.0f, 0.0f, 0.0f};
};

}  // namespace scene_test
