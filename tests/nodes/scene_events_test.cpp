// The scene kept in step with the game through its four events, and its full
// render order with the shadow pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "events/evt_data_destroy_actor.h"
#include "events/evt_data_modified_render_component.h"
#include "events/evt_data_move_actor.h"
#include "events/evt_data_new_render_component.h"
#include "events/i_event_manager.h"
#include "nodes/camera_node.h"
#include "nodes/light_manager.h"
#include "nodes/matrix_stack.h"
#include "nodes/root_node.h"
#include "nodes/scene.h"
#include "nodes/shadow_manager.h"
#include "scene_test_support.h"

namespace {

using namespace DirectX;
using namespace scene_test;

// A second component type, so one actor can own two nodes under different keys.
constexpr ComponentTypeId kMarker = 300;

// Builds the scene after the engine setup and destroys it before the engine teardown, so the
// scene's event listeners live only inside the engine's lifetime.
class SceneEventsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    scene = std::make_unique<Scene>(&renderer);
  }
  void TearDown() override {
    scene.reset();
    EngineFixture::TearDown();
  }

  // The stub component is kept in components so that the node's raw component pointer outlives the
  // node. Every node starts at (0, 0, 10).
  std::shared_ptr<RecordingNode> Node(const std::string& label, ActorId actorId, ComponentTypeId componentId,
                                      RenderPass pass = RenderPass_Actor) {
    components.push_back(std::make_unique<StubRenderComponent>(actorId, componentId));
    const XMFLOAT4X4 toWorld = Translation(0, 0, 10);
    return std::make_shared<RecordingNode>(label, &log, pass, &toWorld, components.back().get());
  }
  // VDispatchNow delivers at once, so the next line already sees the scene's reaction.
  void Trigger(std::shared_ptr<IEventData> event) { CurrentEventManager()->VDispatchNow(event); }
  void Announce(ActorId actorId, ComponentTypeId componentId, std::shared_ptr<SceneNode> node) {
    Trigger(std::make_shared<EvtData_New_Render_Component>(actorId, componentId, std::move(node)));
  }
  // The size of one pass's group, read through the scene's root.
  std::size_t GroupSize(RenderPass pass) { return scene->GetRoot()->GetGroup(pass)->GetChildren().size(); }

  EventLog log;
  FakeRenderer renderer{&log};
  std::unique_ptr<Scene> scene;
  std::vector<std::unique_ptr<StubRenderComponent>> components;
};

// The log shows that the node was restored first; it then sits in the lookup and in the actor
// group.
TEST_F(SceneEventsTest, ANewRenderComponentsNodeIsRestoredThenAdded) {
  auto mesh = Node("mesh", 4, kMesh);
  Announce(4, kMesh, mesh);
  EXPECT_EQ(log, (EventLog{"restore mesh"}));
  EXPECT_EQ(scene->FindNode(4, kMesh), mesh);
  EXPECT_EQ(GroupSize(RenderPass_Actor), 1u);

  // A node that cannot restore stays out.
  auto broken = Node("broken", 5, kMesh);
  // A failed restore keeps the node out of both the lookup and the group, so the count stays at 1.
  broken->restoreResult = E_FAIL;
  Announce(5, kMesh, broken);
  EXPECT_EQ(scene->FindNode(5, kMesh), nullptr);
  EXPECT_EQ(GroupSize(RenderPass_Actor), 1u);
}

// Actor 4 owns a mesh and a marker node; actor 5 owns one more node, which must stay put.
TEST_F(SceneEventsTest, AMovedActorMovesEachOfItsNodes) {
  auto mesh = Node("mesh", 4, kMesh);
  auto marker = Node("marker", 4, kMarker);
  auto other = Node("other", 5, kMesh);
  Announce(4, kMesh, mesh);
  Announce(4, kMarker, marker);
  Announce(5, kMesh, other);

  const XMFLOAT4X4 moved = Stored(XMMatrixMultiply(XMMatrixRotationY(0.5f), XMMatrixTranslation(3, 4, 5)));
  Trigger(std::make_shared<EvtData_Move_Actor>(4, moved));
  for (const auto& node : {mesh, marker}) {
    // The move sets both matrices: to-world is the given transform and from-world is its inverse.
    ExpectMatrixNear(node->VGetNodeProperties()->GetToWorld(), moved);
    ExpectMatrixNear(node->VGetNodeProperties()->GetFromWorld(),
                     Stored(XMMatrixInverse(nullptr, XMLoadFloat4x4(&moved))));
  }
  ExpectMatrixNear(other->VGetNodeProperties()->GetToWorld(), Translation(0, 0, 10));
  // An actor without nodes here changes nothing.
  Trigger(std::make_shared<EvtData_Move_Actor>(9, moved));
  ExpectMatrixNear(other->VGetNodeProperties()->GetToWorld(), Translation(0, 0, 10));
}

// The marker sits in the Sky group, so destruction must reach a second group as well as the actor
// group.
TEST_F(SceneEventsTest, ADestroyedActorLosesEveryNodeKeyAndEntry) {
  auto mesh = Node("mesh", 4, kMesh);
  auto marker = Node("marker", 4, kMarker, RenderPass_Sky);
  auto other = Node("other", 5, kMesh);
  Announce(4, kMesh, mesh);
  Announce(4, kMarker, marker);
  Announce(5, kMesh, other);

  Trigger(std::make_shared<EvtData_Destroy_Actor>(4));
  EXPECT_EQ(scene->FindNode(4, kMesh), nullptr);
  EXPECT_EQ(scene->FindNode(4, kMarker), nullptr);
  EXPECT_EQ(scene->FindActorComponents(4), nullptr);
  EXPECT_EQ(mesh->VGetParent(), nullptr);
  EXPECT_EQ(marker->VGetParent(), nullptr);
  // Only actor 5's node is left in the actor group.
  EXPECT_EQ(GroupSize(RenderPass_Actor), 1u);
  EXPECT_EQ(GroupSize(RenderPass_Sky), 0u);
  EXPECT_EQ(scene->FindNode(5, kMesh), other);
  // A second destroy of the same actor finds nothing and must pass quietly.
  Trigger(std::make_shared<EvtData_Destroy_Actor>(4));  // nothing left to remove
}

// The log is cleared after the first restore, so each later check counts only the restores the
// modify events cause.
TEST_F(SceneEventsTest, AModifiedComponentsNodeIsRestoredExceptWhileTheGameLoads) {
  auto mesh = Node("mesh", 4, kMesh);
  Announce(4, kMesh, mesh);
  log.clear();

  Trigger(std::make_shared<EvtData_Modified_Render_Component>(4, kMesh));
  EXPECT_EQ(log, (EventLog{"restore mesh"}));

  // Actor 0, an unknown key, and the loading state are ignored.
  log.clear();
  Trigger(std::make_shared<EvtData_Modified_Render_Component>(0, kMesh));
  Trigger(std::make_shared<EvtData_Modified_Render_Component>(4, kMarker));
  logic->VSetLogicState(LogicState_LoadingGame);
  Trigger(std::make_shared<EvtData_Modified_Render_Component>(4, kMesh));
  EXPECT_TRUE(log.empty());
  logic->VSetLogicState(LogicState_Running);
  Trigger(std::make_shared<EvtData_Modified_Render_Component>(4, kMesh));
  EXPECT_EQ(log, (EventLog{"restore mesh"}));
}

// Inactive, the scene ignores new nodes and moves but still acts on modify and destroy events.
TEST_F(SceneEventsTest, AnInactiveSceneTakesNoNewNodesOrMovesButStillDropsAndRestores) {
  auto mesh = Node("mesh", 4, kMesh);
  Announce(4, kMesh, mesh);
  scene->SetActive(false);
  log.clear();

  // The late node is refused before its restore runs, so the log stays empty.
  Announce(6, kMesh, Node("late", 6, kMesh));
  EXPECT_EQ(scene->FindNode(6, kMesh), nullptr);
  EXPECT_TRUE(log.empty());  // not even restored

  Trigger(std::make_shared<EvtData_Move_Actor>(4, Translation(7, 7, 7)));
  ExpectMatrixNear(mesh->VGetNodeProperties()->GetToWorld(), Translation(0, 0, 10));

  Trigger(std::make_shared<EvtData_Modified_Render_Component>(4, kMesh));
  EXPECT_EQ(log, (EventLog{"restore mesh"}));
  Trigger(std::make_shared<EvtData_Destroy_Actor>(4));
  EXPECT_EQ(scene->FindNode(4, kMesh), nullptr);
}

// Resetting the scene first shows that its destructor unsubscribed its listeners; the events then
// reach no node.
TEST_F(SceneEventsTest, ADestroyedSceneHearsNoMoreEvents) {
  scene.reset();
  // Would reach freed memory if the listeners were still subscribed (the sanitizer build sees it).
  Announce(4, kMesh, Node("mesh", 4, kMesh));
  Trigger(std::make_shared<EvtData_Destroy_Actor>(4));
  EXPECT_TRUE(log.empty());
}

// The camera is both the scene's camera and a node in it. The glass node's alpha of 0.5 marks it
// transparent, so it is drawn after all the groups.
TEST_F(SceneEventsTest, RenderOrderIsCameraLightsShadowPassGroupsThenTransparentNodes) {
  Frustum frustum;
  frustum.Init(XM_PIDIV2, 1.0f, 0.1f, 1000.0f);
  auto camera = std::make_shared<CameraNode>(Stored(XMMatrixIdentity()), frustum);
  scene->SetCamera(camera);
  scene->AddNode(0, 0, camera);
  auto actor = Node("actor", 1, kMesh);
  auto transparent = Node("glass", 2, kMesh);
  transparent->SetAlpha(0.5f);
  auto statue = Node("statue", 3, kMesh, RenderPass_Static);
  auto sky = Node("sky", 4, kMesh, RenderPass_Sky);
  for (const auto& node : {actor, transparent, statue, sky}) {
    scene->AddNode(node->VGetNodeProperties()->GetActorId(), kMesh, node);
  }
  log.clear();

  EXPECT_EQ(scene->Render(), S_OK);

  // IndexOf returns log.size() for an entry the log lacks, so a missing step compares as coming
  // after every logged one.
  const auto view = IndexOf(log, "view matrix");
  const auto lights = IndexOf(log, "compute lighting");
  const auto shadow = IndexOf(log, "shadow actor");
  const auto drawStatue = IndexOf(log, "render statue");
  const auto drawActor = IndexOf(log, "render actor");
  const auto drawSky = IndexOf(log, "render sky");
  const auto drawGlass = IndexOf(log, "render glass");
  // Makes sure the last step, the glass draw, was logged at all before the order checks.
  ASSERT_LT(drawGlass, static_cast<std::ptrdiff_t>(log.size()));
  EXPECT_LT(view, lights);
  EXPECT_LT(lights, shadow);
  EXPECT_LT(shadow, drawStatue);
  EXPECT_LT(drawStatue, drawActor);
  EXPECT_LT(drawActor, drawSky);
  EXPECT_LT(drawSky, drawGlass);
  // Only the actor group casts shadows.
  EXPECT_EQ(IndexOf(log, "shadow statue"), static_cast<std::ptrdiff_t>(log.size()));
  EXPECT_EQ(IndexOf(log, "shadow sky"), static_cast<std::ptrdiff_t>(log.size()));
  // Render must pop every matrix it pushed, leaving only the base entry.
  EXPECT_EQ(scene->GetMatrixStack()->GetDepth(), 1u);
  // The light box of this frame is around the actor group.
  EXPECT_FALSE(XMMatrixIsIdentity(scene->GetShadowManager()->GetLightProjectionXM()));
}

}  // namespace
