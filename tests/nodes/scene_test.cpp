/*
 * Tests Scene as the owner of the node tree. Each node is recorded under an (actor id, component
 * id) key and attached to the root group for its render pass. Lights go into the light manager's
 * list, and rendering runs view setup, lighting, the pass groups and then deferred see-through
 * records. Nodes are RecordingNodes wired to StubRenderComponents, so each reports chosen actor
 * and component ids. The nodes and the FakeRenderer log to a shared EventLog for order checks. The
 * last tests cover restore, update, pick and lose-device forwarding and the world-matrix stack's
 * composition and renderer calls.
 */
#include "nodes/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "nodes/camera_node.h"
#include "nodes/light_manager.h"
#include "nodes/light_node.h"
#include "nodes/matrix_stack.h"
#include "nodes/root_node.h"
#include "scene_test_support.h"

namespace {

using namespace DirectX;
using namespace scene_test;

// Component id for light nodes and, in one test, a sky node; the tests rely only on it differing
// from kMesh.
constexpr ComponentTypeId kLight = 200;

class SceneTest : public ::testing::Test {
 protected:
  // A node built for (actor, component), as a render component builds it.
  std::shared_ptr<RecordingNode> Node(const std::string& label, ActorId actorId, ComponentTypeId componentId,
                                      RenderPass pass = RenderPass_Actor, XMFLOAT4X4 toWorld = Translation(0, 0, 10)) {
    // The default translation (0, 0, 10) places the node straight ahead of the identity camera,
    // well inside its frustum.
    return std::make_shared<RecordingNode>(label, &log, pass, &toWorld, Component(actorId, componentId));
  }
  std::shared_ptr<LightNode> Light(ActorId actorId) {
    return std::make_shared<LightNode>(Component(actorId, kLight), LightProperties{},
                                       static_cast<const XMFLOAT4X4*>(nullptr));
  }
  // The fixture's vector owns each stub and hands out a raw pointer; the stubs live as long as the
  // fixture.
  StubRenderComponent* Component(ActorId actorId, ComponentTypeId componentId) {
    components.push_back(std::make_unique<StubRenderComponent>(actorId, componentId));
    return components.back().get();
  }
  // The camera is added with actor 0, so it lands in the Static group and is not recorded under
  // any key.
  void SetCamera() {
    Frustum frustum;
    frustum.Init(XM_PIDIV2, 1.0f, 0.1f, 1000.0f);
    camera = std::make_shared<CameraNode>(Stored(XMMatrixIdentity()), frustum);
    scene.SetCamera(camera);
    scene.AddNode(0, 0, camera);
  }
  std::size_t GroupSize(RenderPass pass) { return scene.GetRoot()->GetGroup(pass)->GetChildren().size(); }

  EventLog log;
  FakeRenderer renderer{&log};
  Scene scene{&renderer};
  std::shared_ptr<CameraNode> camera;
  std::vector<std::unique_ptr<StubRenderComponent>> components;
};

// Both nodes belong to actor 5 under different component ids and different passes, so they share
// one actor entry but go to separate groups.
TEST_F(SceneTest, ActorNodesAreRecordedUnderActorAndComponent) {
  auto mesh = Node("mesh", 5, kMesh);
  auto sky = Node("sky", 5, kLight, RenderPass_Sky);
  EXPECT_TRUE(scene.AddNode(5, kMesh, mesh));
  EXPECT_TRUE(scene.AddNode(5, kLight, sky));

  EXPECT_EQ(scene.FindNode(5, kMesh), mesh);
  EXPECT_EQ(scene.FindNode(5, kLight), sky);
  EXPECT_EQ(scene.FindNode(6, kMesh), nullptr);
  ASSERT_NE(scene.FindActorComponents(5), nullptr);
  EXPECT_EQ(scene.FindActorComponents(5)->size(), 2u);
  EXPECT_EQ(GroupSize(RenderPass_Actor), 1u);
  EXPECT_EQ(GroupSize(RenderPass_Sky), 1u);

  // Removing both nodes removes both keys, the actor entry and the attachments.
  EXPECT_TRUE(scene.RemoveNode(5, kMesh));
  EXPECT_NE(scene.FindActorComponents(5), nullptr);
  EXPECT_TRUE(scene.RemoveNode(5, kLight));
  EXPECT_EQ(scene.FindActorComponents(5), nullptr);
  EXPECT_EQ(scene.FindNode(5, kMesh), nullptr);
  EXPECT_EQ(GroupSize(RenderPass_Actor), 0u);
  EXPECT_EQ(GroupSize(RenderPass_Sky), 0u);
}

// RemoveNode(0, 0) finds no record and so leaves the camera attached.
TEST_F(SceneTest, NodesWithoutActorAreAttachedButNotRecorded) {
  SetCamera();
  EXPECT_EQ(GroupSize(RenderPass_Static), 1u);
  EXPECT_EQ(scene.FindNode(0, 0), nullptr);
  EXPECT_EQ(scene.FindActorComponents(0), nullptr);
  EXPECT_FALSE(scene.RemoveNode(0, 0));
  EXPECT_EQ(GroupSize(RenderPass_Static), 1u);
  EXPECT_EQ(scene.GetCamera(), camera);
}

// Re-adding under the same key overwrites the map entry but does not detach the first node, so the
// Actor group holds both.
TEST_F(SceneTest, ASecondNodeUnderAKeyReplacesTheEntryButStaysAttached) {
  auto first = Node("first", 5, kMesh);
  auto second = Node("second", 5, kMesh);
  scene.AddNode(5, kMesh, first);
  scene.AddNode(5, kMesh, second);
  EXPECT_EQ(scene.FindNode(5, kMesh), second);
  EXPECT_EQ(GroupSize(RenderPass_Actor), 2u);
  EXPECT_FALSE(scene.RemoveNode(5, kMesh + 1));
}

// Pass 4 has no group: AddNode reports false, yet the node is still findable by key and has no
// parent.
TEST_F(SceneTest, NodeOfAnUnknownPassIsRecordedButNotAttached) {
  auto strange = std::make_shared<SceneNode>(nullptr, static_cast<RenderPass>(4), nullptr);
  EXPECT_FALSE(scene.AddNode(7, kMesh, strange));
  EXPECT_EQ(scene.FindNode(7, kMesh), strange);
  EXPECT_EQ(strange->VGetParent(), nullptr);
}

// 25 lights are added (kMaxLightNodes + 1); the list keeps 24 and leaves out the last. All 25
// still sit in the Invisible group and the maps.
TEST_F(SceneTest, TheLightListStopsAtTwentyFourLights) {
  std::shared_ptr<LightNode> last;
  for (int i = 0; i < Scene::kMaxLightNodes + 1; ++i) {
    last = Light(static_cast<ActorId>(i + 1));
    scene.AddNode(static_cast<ActorId>(i + 1), kLight, last);
  }
  EXPECT_EQ(scene.GetLightManager()->GetLightCount(), 24);
  const auto& lights = scene.GetLightManager()->GetLights();
  EXPECT_EQ(std::find(lights.begin(), lights.end(), last), lights.end());
  // The twenty-fifth is still in the invisible group, and in the maps.
  EXPECT_EQ(GroupSize(RenderPass_Invisible), 25u);
  EXPECT_EQ(scene.FindNode(25, kLight), last);

  // Removing a listed light frees its place.
  EXPECT_TRUE(scene.RemoveNode(3, kLight));
  EXPECT_EQ(scene.GetLightManager()->GetLightCount(), 23);
  EXPECT_EQ(GroupSize(RenderPass_Invisible), 24u);
}

// The transparent node's actor is added first, yet it draws last: the view matrix, then lighting,
// then the Actor group, then Sky, then the deferred record.
TEST_F(SceneTest, RenderOrderIsCameraLightsGroupsThenTransparentNodes) {
  SetCamera();
  auto opaque = Node("opaque", 2, kMesh);
  auto transparent = Node("transparent", 1, kMesh);
  transparent->SetAlpha(0.5f);
  auto sky = Node("sky", 3, kMesh, RenderPass_Sky);
  scene.AddNode(1, kMesh, transparent);
  scene.AddNode(2, kMesh, opaque);
  scene.AddNode(3, kMesh, sky);

  EXPECT_EQ(scene.Render(), S_OK);

  const auto view = IndexOf(log, "view matrix");
  const auto lights = IndexOf(log, "compute lighting");
  const auto drawOpaque = IndexOf(log, "render opaque");
  const auto drawSky = IndexOf(log, "render sky");
  const auto drawTransparent = IndexOf(log, "render transparent");
  ASSERT_LT(drawTransparent, static_cast<std::ptrdiff_t>(log.size()));
  EXPECT_LT(view, lights);
  EXPECT_LT(lights, drawOpaque);
  EXPECT_LT(drawOpaque, drawSky);
  EXPECT_LT(drawSky, drawTransparent);
  EXPECT_EQ(scene.GetMatrixStack()->GetDepth(), 1u);
  EXPECT_EQ(scene.GetAlphaNodeCount(), 0u);
}

// With the camera at the identity, view depth equals z, so 5, 20 and 12 draw as 20, 12, 5. Each
// draws with its own matrix, including the x offset i. A single pre and post shows the deferred
// draw does not rerun them.
TEST_F(SceneTest, TransparentNodesAreDrawnFarthestFirstWithTheirOwnMatrices) {
  SetCamera();
  std::shared_ptr<RecordingNode> nodes[3];
  const float depths[] = {5.0f, 20.0f, 12.0f};
  for (int i = 0; i < 3; ++i) {
    nodes[i] = Node("at " + std::to_string(static_cast<int>(depths[i])), static_cast<ActorId>(i + 1), kMesh,
                    RenderPass_Actor, Translation(static_cast<float>(i), 0, depths[i]));
    nodes[i]->SetAlpha(0.5f);
    scene.AddNode(static_cast<ActorId>(i + 1), kMesh, nodes[i]);
  }

  scene.Render();

  EXPECT_LT(IndexOf(log, "render at 20"), IndexOf(log, "render at 12"));
  EXPECT_LT(IndexOf(log, "render at 12"), IndexOf(log, "render at 5"));
  for (int i = 0; i < 3; ++i)
    ExpectMatrixNear(nodes[i]->renderedWith, Translation(static_cast<float>(i), 0, depths[i]));
  // Drawn without a second pre-render or post-render.
  EXPECT_EQ(std::count(log.begin(), log.end(), "pre at 20"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "post at 20"), 1);
  EXPECT_EQ(scene.GetMatrixStack()->GetDepth(), 1u);
}

TEST_F(SceneTest, DrawnSeeThroughRecordsAreReusedEmptyAndLetTheirNodeGo) {
  SetCamera();
  auto glass = Node("glass", 1, kMesh, RenderPass_Actor, Translation(0, 0, 5));
  glass->SetAlpha(0.5f);
  scene.AddNode(1, kMesh, glass);
  // Baseline owner count while the node is in the scene; a leftover record holding the node would
  // raise it.
  const long ownersBefore = glass.use_count();

  scene.Render();
  EXPECT_EQ(std::count(log.begin(), log.end(), "render glass"), 1);
  EXPECT_EQ(scene.GetAlphaNodeCount(), 0u);
  EXPECT_EQ(glass.use_count(), ownersBefore);  // the drawn record holds the node no longer

  // The next frame's record is the one drawn last frame, cleared.
  std::unique_ptr<AlphaSceneNode> first = scene.NewAlphaNode();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_node, nullptr);
  EXPECT_EQ(first->m_screenZ, 0.0f);
  const AlphaSceneNode* reused = first.get();
  first->m_node = glass;
  scene.AddAlphaNode(first.release());
  // With the one spare record taken, a different record is returned.
  std::unique_ptr<AlphaSceneNode> second = scene.NewAlphaNode();  // none spare now: a new one
  EXPECT_NE(second.get(), reused);

  // The reused record and the frame's own both draw.
  scene.Render();
  // One draw from the first frame, plus this frame's own record and the reused record, makes
  // three.
  EXPECT_EQ(std::count(log.begin(), log.end(), "render glass"), 3);
  EXPECT_EQ(glass.use_count(), ownersBefore);
}

// Without a camera, Render still returns S_OK but logs nothing; the pending alpha record stays
// queued.
TEST_F(SceneTest, WithoutACameraNothingIsDrawn) {
  auto opaque = Node("opaque", 1, kMesh);
  scene.AddNode(1, kMesh, opaque);
  auto pending = std::make_unique<AlphaSceneNode>();
  pending->m_node = Node("pending", 2, kMesh);
  scene.AddAlphaNode(pending.release());

  EXPECT_EQ(scene.Render(), S_OK);

  EXPECT_TRUE(log.empty());
  EXPECT_EQ(scene.GetAlphaNodeCount(), 1u);
}

// A failing renderer restore returns its error before any node is restored; once it succeeds,
// nodes are restored.
TEST_F(SceneTest, RestoreStopsAtAFailingRenderer) {
  auto node = Node("node", 1, kMesh);
  scene.AddNode(1, kMesh, node);

  renderer.restoreResult = E_FAIL;
  EXPECT_EQ(scene.Restore(), E_FAIL);
  EXPECT_FALSE(Contains(log, "restore node"));

  renderer.restoreResult = S_OK;
  EXPECT_EQ(scene.Restore(), S_OK);
  EXPECT_TRUE(Contains(log, "restore node"));
}

// A node in the Invisible group still receives update and pick; Pick passes the node's E_FAIL up.
TEST_F(SceneTest, UpdateAndPickReachTheTree) {
  auto node = Node("node", 1, kMesh, RenderPass_Invisible);
  node->pickResult = E_FAIL;
  scene.AddNode(1, kMesh, node);
  EXPECT_EQ(scene.Update(0.25f), S_OK);
  EXPECT_TRUE(Contains(log, "update node"));
  EXPECT_EQ(scene.Pick(nullptr), E_FAIL);
  EXPECT_EQ(scene.LoseDevice(), S_OK);
}

// Each push composes the new matrix under the current one: scale, then the parent's translation.
// Every push and pop sends the new top to the renderer, giving 4 calls for two pushes and two
// pops.
TEST_F(SceneTest, WorldMatrixPushesComposeAndReachTheRenderer) {
  scene.PushWorldMatrix(Translation(1, 0, 0));
  scene.PushWorldMatrix(XMMatrixScaling(2, 2, 2));
  // The scale applies first, then the parent's translation.
  ExpectMatrixNear(scene.GetCurrentWorldMatrix(),
                   Stored(XMMatrixMultiply(XMMatrixScaling(2, 2, 2), XMMatrixTranslation(1, 0, 0))));
  ExpectMatrixNear(renderer.lastWorld, scene.GetCurrentWorldMatrix());
  ExpectMatrixNear(scene.GetTopInverse(), Stored(XMMatrixInverse(nullptr, scene.GetTopXM())));
  ExpectMatrixNear(scene.GetTopTransposed(), Stored(XMMatrixTranspose(scene.GetTopXM())));
  ExpectMatrixNear(scene.GetTopInverseTransposed(),
                   Stored(XMMatrixTranspose(XMMatrixInverse(nullptr, scene.GetTopXM()))));

  scene.PopWorldMatrix();
  ExpectMatrixNear(renderer.lastWorld, Translation(1, 0, 0));
  scene.PopWorldMatrix();
  EXPECT_TRUE(XMMatrixIsIdentity(scene.GetTopXM()));
  EXPECT_EQ(renderer.worldMatrixCalls, 4);
}

}  // namespace
