/*
 * Exercises SceneNode on its own and inside a Scene walk. The first group of tests builds bare
 * nodes and checks construction, the four transform forms, position and axis getters, radius
 * growth on attach, detaching, actor-id lookup and alpha spreading to descendants. The walk tests
 * hang RecordingNodes under a Scene that has a FakeRenderer. The nodes and the renderer all append
 * to one shared EventLog, so the tests judge draw, skip and defer decisions by which entries
 * appear and in what order. Most walk tests also check that the matrix stack is back to depth 1
 * and the alpha list is empty afterwards. The actor tests use EngineFixture's game logic to check
 * that pre-render pulls the owning actor's transform.
 */
#include "nodes/scene_node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "nodes/camera_node.h"
#include "nodes/matrix_stack.h"
#include "nodes/root_node.h"
#include "nodes/scene.h"
#include "scene_test_support.h"

namespace {

using namespace DirectX;
using namespace scene_test;

// Minimal render component whose only meaningful output is its name, from which the node's name
// and component id are derived; XML reading always succeeds and writing yields nullptr.
class TestRenderComponent : public ActorComponent {
 public:
  // One shared string per program, so the reference returned by VGetComponentName stays valid for
  // as long as any node holds it.
  static inline const std::string g_Name = "TestRenderComponent";
  bool VReadXml(TiXmlElement*) override { return true; }
  TiXmlElement* VWriteXml() override { return nullptr; }
  const std::string& VGetComponentName() const override { return g_Name; }
};

bool Contains(const EventLog& log, const std::string& entry) {
  return std::find(log.begin(), log.end(), entry) != log.end();
}

// Returns log.size() when the entry is absent, so an EXPECT_LT or EXPECT_GT against a missing
// entry can still pass; tests guard the entry that matters with an ASSERT_LT against log.size().
std::ptrdiff_t IndexOf(const EventLog& log, const std::string& entry) {
  return std::find(log.begin(), log.end(), entry) - log.begin();
}

// A scene with a camera at the origin looking along +z (fov pi/2, aspect 1).
class SceneNodeWalkTest : public ::testing::Test {
 protected:
  // Camera at the identity with a 90° field of view, aspect 1, near 0.1 and far 1000. At view
  // depth 10 the visible half-width is therefore 10, which the culling tests rely on. The camera
  // is set on the scene but not added to its tree.
  void SetUp() override {
    Frustum frustum;
    frustum.Init(XM_PIDIV2, 1.0f, 0.1f, 1000.0f);
    XMFLOAT4X4 identity = Stored(XMMatrixIdentity());
    camera = std::make_shared<CameraNode>(identity, frustum);
    scene.SetCamera(camera);
  }

  // Every node made here is in RenderPass_Actor; toWorld is taken by value so the pointer handed
  // to the constructor points at this call's own copy.
  std::shared_ptr<RecordingNode> Node(const std::string& label, XMFLOAT4X4 toWorld = Stored(XMMatrixIdentity())) {
    return std::make_shared<RecordingNode>(label, &log, RenderPass_Actor, &toWorld);
  }

  // Declaration order is initialisation order: the renderer takes &log and the scene takes
  // &renderer, so these three lines must stay in this order.
  EventLog log;
  FakeRenderer renderer{&log};
  Scene scene{&renderer};
  std::shared_ptr<CameraNode> camera;
};

TEST(SceneNodeTest, NodeWithoutComponentHasNoActorAndTheDefaultName) {
  const SceneNode node(nullptr, RenderPass_Sky, nullptr);
  const NodeProperties* properties = node.VGetNodeProperties();
  EXPECT_EQ(properties->GetActorId(), 0u);
  EXPECT_EQ(properties->GetName(), "SceneNode");
  // Even with no component, the node reports the MeshRenderComponent id rather than zero.
  EXPECT_EQ(properties->GetComponentId(), ActorComponent::ComponentIdFromName("MeshRenderComponent"));
  EXPECT_EQ(properties->GetRenderPass(), RenderPass_Sky);
  EXPECT_TRUE(XMMatrixIsIdentity(properties->GetToWorldXM()));
  EXPECT_TRUE(XMMatrixIsIdentity(properties->GetFromWorldXM()));
  EXPECT_EQ(properties->GetAlphaType(), 0);
  EXPECT_FLOAT_EQ(properties->GetRadius(), 0.0f);
}

TEST(SceneNodeTest, NodeTakesActorComponentAndNameFromItsRenderComponent) {
  auto actor = std::make_shared<Actor>(42);
  auto component = std::make_shared<TestRenderComponent>();
  component->SetOwner(actor);
  const SceneNode node(component.get(), RenderPass_Actor, nullptr);
  EXPECT_EQ(node.VGetNodeProperties()->GetActorId(), 42u);
  EXPECT_EQ(node.VGetNodeProperties()->GetComponentId(), ActorComponent::ComponentIdFromName("TestRenderComponent"));
  EXPECT_EQ(node.GetName(), "TestRenderComponent");
  EXPECT_EQ(node.GetRenderComponent(), component.get());
  // Clears the owner set above so the component no longer refers to the local actor once the test
  // ends.
  component->SetOwner(nullptr);
}

// Four constructor forms. With a pointer and no from-world matrix, the inverse is computed. With a
// pointer and a given from-world, it is used as is. With matrices and true, the inverse is
// computed and the given matrix ignored. With false, both matrices are stored unchanged.
TEST(SceneNodeTest, TransformForms) {
  const XMFLOAT4X4 toWorld = Stored(XMMatrixMultiply(XMMatrixRotationY(0.5f), XMMatrixTranslation(1, 2, 3)));
  const XMFLOAT4X4 inverse = Stored(XMMatrixInverse(nullptr, XMLoadFloat4x4(&toWorld)));
  const XMFLOAT4X4 given = Translation(7, 8, 9);

  const SceneNode inverted(nullptr, RenderPass_Static, &toWorld);
  ExpectMatrixNear(inverted.VGetNodeProperties()->GetFromWorld(), inverse);

  const SceneNode pointerGiven(nullptr, RenderPass_Static, &toWorld, &given);
  ExpectMatrixNear(pointerGiven.VGetNodeProperties()->GetFromWorld(), given);

  const SceneNode matrixCalculated(nullptr, RenderPass_Static, XMLoadFloat4x4(&toWorld), XMLoadFloat4x4(&given), true);
  ExpectMatrixNear(matrixCalculated.VGetNodeProperties()->GetFromWorld(), inverse);

  const SceneNode matrixGiven(nullptr, RenderPass_Static, XMLoadFloat4x4(&toWorld), XMLoadFloat4x4(&given), false);
  ExpectMatrixNear(matrixGiven.VGetNodeProperties()->GetToWorld(), toWorld);
  ExpectMatrixNear(matrixGiven.VGetNodeProperties()->GetFromWorld(), given);
}

// The parent turns 90° about y and moves to (1, 2, 3); the child is offset (10, 0, 0). Applying
// the turn would send the child's x offset to z, yet the expected world position is (11, 2, 3).
TEST(SceneNodeTest, PositionsAndAxes) {
  const XMFLOAT4X4 turned = Stored(XMMatrixMultiply(XMMatrixRotationY(XM_PIDIV2), XMMatrixTranslation(1, 2, 3)));
  auto parent = std::make_shared<SceneNode>(nullptr, RenderPass_Static, &turned);
  const XMFLOAT4X4 offset = Translation(10, 0, 0);
  auto child = std::make_shared<SceneNode>(nullptr, RenderPass_Static, &offset);
  parent->VAttachChild(child);

  // Translations add up; the parent's turn is not applied.
  const XMFLOAT3 world = child->GetWorldPosition();
  EXPECT_FLOAT_EQ(world.x, 11.0f);
  EXPECT_FLOAT_EQ(world.y, 2.0f);
  EXPECT_FLOAT_EQ(world.z, 3.0f);
  // The world position vector comes back with w 0, while the local position vector has w 1.
  EXPECT_FLOAT_EQ(XMVectorGetW(child->GetWorldPositionVector()), 0.0f);
  EXPECT_FLOAT_EQ(XMVectorGetW(child->GetPositionVector()), 1.0f);

  // Turning +z by 90° about y gives the direction (1, 0, 0); the up axis stays +y.
  const XMFLOAT3 direction = parent->GetDirection();
  EXPECT_NEAR(direction.x, 1.0f, 1e-6f);
  EXPECT_NEAR(direction.z, 0.0f, 1e-6f);
  const XMFLOAT3 up = parent->GetUp();
  EXPECT_NEAR(up.y, 1.0f, 1e-6f);
  EXPECT_FLOAT_EQ(XMVectorGetW(parent->GetDirectionVector()), 0.0f);
}

// The child at (3, 4, 0) is 5 away and has radius 1, so it reaches 6. A parent of radius 2 grows
// to 6, while a parent of radius 7 already covers it and stays 7.
TEST(SceneNodeTest, AttachGrowsTheRadiusOnlyWhenTheChildReachesFurther) {
  struct Case {
    float parentRadius;
    float expected;
  };
  for (const Case c : {Case{2.0f, 6.0f}, Case{7.0f, 7.0f}}) {
    SCOPED_TRACE(c.parentRadius);
    SceneNode parent(nullptr, RenderPass_Static, nullptr);
    parent.SetRadius(c.parentRadius);
    const XMFLOAT4X4 at = Translation(3, 4, 0);
    auto child = std::make_shared<SceneNode>(nullptr, RenderPass_Static, &at);
    child->SetRadius(1.0f);
    EXPECT_TRUE(parent.VAttachChild(child));
    EXPECT_FLOAT_EQ(parent.GetRadius(), c.expected);
    EXPECT_EQ(child->VGetParent(), &parent);
  }
}

// Attaching a at (10, 0, 0) with radius 0 makes root 10. Then a child of radius 2 at a's origin
// makes a 2, and root becomes 10 + 2 = 12.
TEST(SceneNodeTest, RadiusGrowsUpTheAncestors) {
  auto root = std::make_shared<SceneNode>(nullptr, RenderPass_Static, nullptr);
  const XMFLOAT4X4 at = Translation(10, 0, 0);
  auto a = std::make_shared<SceneNode>(nullptr, RenderPass_Static, &at);
  root->VAttachChild(a);
  EXPECT_FLOAT_EQ(root->GetRadius(), 10.0f);

  auto child = std::make_shared<SceneNode>(nullptr, RenderPass_Static, nullptr);
  child->SetRadius(2.0f);
  a->VAttachChild(child);
  EXPECT_FLOAT_EQ(a->GetRadius(), 2.0f);
  EXPECT_FLOAT_EQ(root->GetRadius(), 12.0f);
}

// Top is forced down to 1 after middle was attached. When leaf lands, lower becomes 5, but middle
// needs only 1 + 5 = 6 < 50 and does not grow. Top still ends at 50, so the upward walk carries on
// past middle and refits top to middle's 50.
TEST(SceneNodeTest, RadiusWalkGoesOnPastAnAncestorThatDidNotGrow) {
  auto top = std::make_shared<SceneNode>(nullptr, RenderPass_Static, nullptr);
  auto middle = std::make_shared<SceneNode>(nullptr, RenderPass_Static, nullptr);
  middle->SetRadius(50.0f);
  top->VAttachChild(middle);
  top->SetRadius(1.0f);
  const XMFLOAT4X4 at = Translation(1, 0, 0);
  auto lower = std::make_shared<SceneNode>(nullptr, RenderPass_Static, &at);
  middle->VAttachChild(lower);

  auto leaf = std::make_shared<SceneNode>(nullptr, RenderPass_Static, nullptr);
  leaf->SetRadius(5.0f);
  lower->VAttachChild(leaf);
  EXPECT_FLOAT_EQ(lower->GetRadius(), 5.0f);
  EXPECT_FLOAT_EQ(middle->GetRadius(), 50.0f);
  EXPECT_FLOAT_EQ(top->GetRadius(), 50.0f);
}

TEST(SceneNodeTest, DetachTakesTheFirstMatchingDirectChildOnly) {
  auto owner5 = std::make_shared<Actor>(5);
  auto owner6 = std::make_shared<Actor>(6);
  auto component5 = std::make_shared<TestRenderComponent>();
  auto component6 = std::make_shared<TestRenderComponent>();
  component5->SetOwner(owner5);
  component6->SetOwner(owner6);
  // Both components share the same type name and so the same id; only the owning actor tells first
  // and second apart.
  const ComponentTypeId id = component5->VGetComponentId();

  SceneNode parent(nullptr, RenderPass_Static, nullptr);
  auto noActor = std::make_shared<SceneNode>(nullptr, RenderPass_Static, nullptr);
  auto first = std::make_shared<SceneNode>(component5.get(), RenderPass_Static, nullptr);
  auto second = std::make_shared<SceneNode>(component5.get(), RenderPass_Static, nullptr);
  auto deeper = std::make_shared<SceneNode>(component6.get(), RenderPass_Static, nullptr);
  parent.VAttachChild(noActor);
  parent.VAttachChild(first);
  parent.VAttachChild(second);
  first->VAttachChild(deeper);

  // Actor 0 never matches, even with the default component id of a node without component.
  EXPECT_FALSE(parent.VDetachChild(0, noActor->VGetNodeProperties()->GetComponentId()));
  // Actor 6 hangs only under first, a grandchild of parent, so a search of direct children finds
  // nothing.
  EXPECT_FALSE(parent.VDetachChild(6, id));
  // Right actor, wrong component id: no match.
  EXPECT_FALSE(parent.VDetachChild(5, id + 1));

  // Of the two actor-5 children, the earlier one (first) goes. noActor and second remain in order,
  // and first loses its parent link.
  EXPECT_TRUE(parent.VDetachChild(5, id));
  ASSERT_EQ(parent.GetChildren().size(), 2u);
  EXPECT_EQ(parent.GetChildren()[1], second);
  EXPECT_EQ(first->VGetParent(), nullptr);

  // This removes second; after that no actor-5 child is left, so a repeat fails.
  EXPECT_TRUE(parent.VDetachChild(5, id));
  EXPECT_FALSE(parent.VDetachChild(5, id));
  EXPECT_EQ(parent.GetChildren().size(), 1u);

  component5->SetOwner(nullptr);
  component6->SetOwner(nullptr);
}

// A node without its own actor takes the nearest ancestor's: node and parent have none and inherit
// 12 from grandparent. A root without one gives 0.
TEST(SceneNodeTest, FindActorIdWalksTheParents) {
  auto owner = std::make_shared<Actor>(12);
  auto component = std::make_shared<TestRenderComponent>();
  component->SetOwner(owner);
  auto grandparent = std::make_shared<SceneNode>(component.get(), RenderPass_Static, nullptr);
  auto parent = std::make_shared<SceneNode>(nullptr, RenderPass_Static, nullptr);
  auto node = std::make_shared<SceneNode>(nullptr, RenderPass_Static, nullptr);
  grandparent->VAttachChild(parent);
  parent->VAttachChild(node);

  EXPECT_EQ(node->VFindActorId(), 12u);
  EXPECT_EQ(grandparent->VFindActorId(), 12u);
  SceneNode lonely(nullptr, RenderPass_Static, nullptr);
  EXPECT_EQ(lonely.VFindActorId(), 0u);
  component->SetOwner(nullptr);
}

// For each node in the chain, an alpha of 0.5 is expected to read alpha type 2, and going back to
// 1.0 to read alpha type 0.
TEST(SceneNodeTest, SetAlphaReachesEveryDescendant) {
  auto top = std::make_shared<SceneNode>(nullptr, RenderPass_Static, nullptr);
  auto middle = std::make_shared<SceneNode>(nullptr, RenderPass_Static, nullptr);
  auto leaf = std::make_shared<SceneNode>(nullptr, RenderPass_Static, nullptr);
  top->VAttachChild(middle);
  middle->VAttachChild(leaf);

  top->SetAlpha(0.5f);
  for (const SceneNode* node : {top.get(), middle.get(), leaf.get()}) {
    EXPECT_FLOAT_EQ(node->GetAlpha(), 0.5f);
    EXPECT_EQ(node->VGetNodeProperties()->GetAlphaType(), 2);
  }
  top->SetAlpha(1.0f);
  for (const SceneNode* node : {top.get(), middle.get(), leaf.get()}) {
    EXPECT_FLOAT_EQ(node->GetAlpha(), 1.0f);
    EXPECT_EQ(node->VGetNodeProperties()->GetAlphaType(), 0);
  }
}

// Alpha 0 skips the node's own draw but still walks its children. Alpha 0.5 and NaN are both
// deferred to after the walk, and opaque nodes draw in place. Half sits at view depth 20 and nan
// at 10, so half comes first.
TEST_F(SceneNodeWalkTest, AlphaDecidesDrawSkipOrDefer) {
  auto parent = Node("parent", Translation(0, 0, 10));
  auto opaque = Node("opaque");
  auto half = Node("half", Translation(0, 0, 10));
  auto clear = Node("clear");
  auto underClear = Node("underClear");
  auto notANumber = Node("nan");
  half->SetAlpha(0.5f);
  clear->SetAlpha(0.0f);
  clear->VAttachChild(underClear);
  // A NaN alpha is treated like a see-through one: deferred, not drawn in place and not skipped.
  notANumber->SetAlpha(std::numeric_limits<float>::quiet_NaN());
  parent->VAttachChild(opaque);
  parent->VAttachChild(half);
  parent->VAttachChild(clear);
  parent->VAttachChild(notANumber);
  // SetAlpha on clear reached underClear too: give it back its own alpha.
  underClear->SetAlpha(1.0f);
  // Actor id 0 puts the parent in its pass group without recording it under any key.
  ASSERT_TRUE(scene.AddNode(0, 0, parent));

  scene.Render();

  EXPECT_TRUE(Contains(log, "render opaque"));
  EXPECT_TRUE(Contains(log, "render underClear"));
  EXPECT_FALSE(Contains(log, "render clear"));
  // The deferred nodes are drawn after the whole walk, farthest first.
  EXPECT_GT(IndexOf(log, "render half"), IndexOf(log, "post parent"));
  EXPECT_GT(IndexOf(log, "render nan"), IndexOf(log, "post parent"));
  EXPECT_LT(IndexOf(log, "render half"), IndexOf(log, "render nan"));
  // Drawn with its full world matrix: its own (0, 0, 10) after the parent's (0, 0, 10).
  ExpectMatrixNear(half->renderedWith, Translation(0, 0, 20));
  // Everything pushed was popped.
  EXPECT_EQ(scene.GetMatrixStack()->GetDepth(), 1u);
  EXPECT_EQ(scene.GetAlphaNodeCount(), 0u);
}

// With the camera at z -5, children at z 0, 15 and 7 have view depths 5, 20 and 12, so the
// expected order is 15, 7, 0.
TEST_F(SceneNodeWalkTest, DeferredNodesAreDrawnFarthestFirstByViewDepth) {
  // The camera 5 back from the origin: view depth = z + 5.
  const XMFLOAT4X4 back = Translation(0, 0, -5);
  camera->VSetNodeTransform(&back, nullptr);
  auto parent = Node("parent");
  for (const float z : {0.0f, 15.0f, 7.0f}) {
    auto child = Node("at " + std::to_string(static_cast<int>(z)), Translation(0, 0, z));
    child->SetAlpha(0.25f);
    parent->VAttachChild(child);
  }
  scene.AddNode(0, 0, parent);
  scene.Render();

  const auto at15 = IndexOf(log, "render at 15");
  const auto at7 = IndexOf(log, "render at 7");
  const auto at0 = IndexOf(log, "render at 0");
  // Makes sure the nearest node was drawn at all, since IndexOf returns log.size() for a missing
  // entry.
  ASSERT_LT(at0, static_cast<std::ptrdiff_t>(log.size()));
  EXPECT_LT(at15, at7);
  EXPECT_LT(at7, at0);
  // Inside the alpha pass state.
  EXPECT_LT(IndexOf(log, "begin alpha pass"), at15);
  EXPECT_GT(IndexOf(log, "end alpha pass"), at0);
}

// Lets a test read the records the walk hands over before the scene draws them.
class InspectableScene : public Scene {
 public:
  using Scene::m_alphaSceneNodes;
  using Scene::Scene;
};

// Runs pre-render, subtree and post-render by hand instead of Scene::Render. This leaves the
// deferred record in the list, where it can be inspected. The child's concatenated matrix is (1,
// 0, 10) + (0, 2, 10) = (1, 2, 20).
TEST(SceneNodeDeferTest, DeferredRecordHoldsTheWorldMatrixAndTheViewDepth) {
  Frustum frustum;
  frustum.Init(XM_PIDIV2, 1.0f, 0.1f, 1000.0f);
  const XMFLOAT4X4 back = Translation(0, 0, -5);
  InspectableScene scene(nullptr);
  scene.SetCamera(std::make_shared<CameraNode>(back, frustum));
  const XMFLOAT4X4 parentAt = Translation(1, 0, 10);
  const XMFLOAT4X4 childAt = Translation(0, 2, 10);
  SceneNode parent(nullptr, RenderPass_Actor, &parentAt);
  auto child = std::make_shared<SceneNode>(nullptr, RenderPass_Actor, &childAt);
  child->SetAlpha(0.5f);
  parent.VAttachChild(child);

  parent.VPreRender(&scene);
  parent.VRenderSubtree(&scene);
  parent.VPostRender(&scene);

  ASSERT_EQ(scene.m_alphaSceneNodes.size(), 1u);
  const AlphaSceneNode& record = *scene.m_alphaSceneNodes.front();
  EXPECT_EQ(record.m_node, child);
  ExpectMatrixNear(record.m_concat, Translation(1, 2, 20));
  // World z 20 seen from a camera at z -5.
  EXPECT_FLOAT_EQ(record.m_screenZ, 25.0f);
  // The parent's push and the child's push were both popped, even though the child's draw was
  // deferred.
  EXPECT_EQ(scene.GetMatrixStack()->GetDepth(), 1u);
}

// The hidden node is still pre-rendered and post-rendered, so its push and pop stay paired. Its
// own draw and its whole subtree are left out.
TEST_F(SceneNodeWalkTest, InvisibleNodePushesAndPopsButIsNeitherDrawnNorWalked) {
  auto parent = Node("parent", Translation(0, 0, 10));
  auto hidden = Node("hidden");
  auto underHidden = Node("underHidden");
  hidden->VAttachChild(underHidden);
  hidden->SetVisible(false);
  parent->VAttachChild(hidden);
  scene.AddNode(0, 0, parent);

  scene.Render();

  EXPECT_TRUE(Contains(log, "pre hidden"));
  EXPECT_TRUE(Contains(log, "post hidden"));
  EXPECT_FALSE(Contains(log, "render hidden"));
  EXPECT_FALSE(Contains(log, "pre underHidden"));
  EXPECT_EQ(scene.GetMatrixStack()->GetDepth(), 1u);
}

// A failing pre-render is set to skip the node's draw and its children. The test expects
// post-render to run anyway, so the stack is balanced.
TEST_F(SceneNodeWalkTest, FailedPreRenderSkipsTheNodeButStillPops) {
  auto parent = Node("parent", Translation(0, 0, 10));
  auto failing = Node("failing");
  auto underFailing = Node("underFailing");
  failing->VAttachChild(underFailing);
  failing->preRenderFails = true;
  parent->VAttachChild(failing);
  scene.AddNode(0, 0, parent);

  scene.Render();

  EXPECT_TRUE(Contains(log, "post failing"));
  EXPECT_FALSE(Contains(log, "render failing"));
  EXPECT_FALSE(Contains(log, "pre underFailing"));
  EXPECT_EQ(scene.GetMatrixStack()->GetDepth(), 1u);
}

// At view depth 10 the half-width in view is 10, so x 100 with radius 0 is out. With radius 95,
// the sphere reaches in to x 5 and is drawn.
TEST_F(SceneNodeWalkTest, NodeOutsideTheFrustumIsSkippedWithItsSubtree) {
  auto outside = Node("outside", Translation(100, 0, 10));
  // On its own the child would be in view.
  auto child = Node("child", Translation(-100, 0, 0));
  outside->VAttachChild(child);
  // Attaching the child at (-100, 0, 0) grew the radius to 100, enough to reach back into view;
  // resetting it to 0 keeps the node culled.
  outside->SetRadius(0.0f);
  // A radius that reaches back into view makes it visible again.
  auto bigOutside = Node("bigOutside", Translation(100, 0, 10));
  bigOutside->SetRadius(95.0f);
  scene.AddNode(0, 0, outside);
  scene.AddNode(0, 0, bigOutside);

  scene.Render();

  EXPECT_FALSE(Contains(log, "render outside"));
  EXPECT_FALSE(Contains(log, "pre child"));
  EXPECT_TRUE(Contains(log, "render bigOutside"));
}

// Rotating by π about y flips z, so the child's accumulated matrix places it at z -10, behind the
// camera. Only the summed translations (0, 0, 10) can explain why it is drawn.
TEST_F(SceneNodeWalkTest, VisibilityUsesSummedTranslationsNotTheAccumulatedMatrix) {
  // Turned half round, the child's accumulated position is behind the camera,
  // but its summed translation (0, 0, 10) is in view.
  auto turned = Node("turned", Stored(XMMatrixRotationY(XM_PI)));
  auto child = Node("child", Translation(0, 0, 10));
  turned->VAttachChild(child);
  // The turned node itself sits at the camera, short of the near plane: give it some reach.
  turned->SetRadius(1.0f);
  scene.AddNode(0, 0, turned);

  scene.Render();

  EXPECT_TRUE(Contains(log, "render child"));
  // _43 is the z translation of the row-major matrix; -10 shows the draw used the rotated,
  // accumulated matrix, not the summed translation.
  EXPECT_NEAR(child->renderedWith._43, -10.0f, 1e-4f);
}

// Calls the shadow walk directly on a parent outside the scene tree. Visibility still prunes the
// hidden node, but alpha is ignored, so the fully clear node casts a shadow. No normal render
// calls or alpha records appear.
TEST_F(SceneNodeWalkTest, ShadowWalkDrawsVisibleNodesAndPopsEveryPush) {
  auto parent = Node("parent");
  auto visible = Node("visible", Translation(0, 0, 10));
  auto underVisible = Node("underVisible", Translation(0, 0, 1));
  auto hidden = Node("hidden", Translation(0, 0, 10));
  auto transparent = Node("transparent", Translation(0, 0, 10));
  visible->VAttachChild(underVisible);
  hidden->SetVisible(false);
  transparent->SetAlpha(0.0f);
  parent->VAttachChild(visible);
  parent->VAttachChild(hidden);
  parent->VAttachChild(transparent);

  parent->VShadowRenderSubtree(&scene);

  EXPECT_TRUE(Contains(log, "shadow visible"));
  EXPECT_TRUE(Contains(log, "shadow underVisible"));
  EXPECT_FALSE(Contains(log, "shadow hidden"));
  // No alpha handling in the shadow walk.
  EXPECT_TRUE(Contains(log, "shadow transparent"));
  EXPECT_FALSE(Contains(log, "render visible"));
  EXPECT_EQ(scene.GetMatrixStack()->GetDepth(), 1u);
  EXPECT_EQ(scene.GetAlphaNodeCount(), 0u);
}

// The qualified SceneNode:: calls bypass RecordingNode's overrides on the parent and run the base
// child loop. Failing's E_FAIL does not stop last from being restored, and the parent still
// returns S_OK.
TEST_F(SceneNodeWalkTest, UpdateRestoreAndLoseDeviceReachEveryChildWhateverTheyReturn) {
  auto parent = Node("parent");
  auto failing = Node("failing");
  auto last = Node("last");
  failing->restoreResult = E_FAIL;
  parent->VAttachChild(failing);
  parent->VAttachChild(last);

  EXPECT_EQ(parent->SceneNode::VRestore(&scene), S_OK);
  EXPECT_EQ(parent->SceneNode::VUpdate(&scene, 0.5f), S_OK);
  EXPECT_EQ(parent->VLoseDevice(&scene), S_OK);
  EXPECT_TRUE(Contains(log, "restore last"));
  EXPECT_TRUE(Contains(log, "update failing"));
  EXPECT_TRUE(Contains(log, "update last"));
}

// Unlike restore, the pick loop returns the first failing child's result and leaves later children
// unvisited.
TEST_F(SceneNodeWalkTest, RayPickStopsAtTheFirstFailure) {
  auto parent = Node("parent");
  auto first = Node("first");
  auto failing = Node("failing");
  auto last = Node("last");
  failing->pickResult = E_FAIL;
  parent->VAttachChild(first);
  parent->VAttachChild(failing);
  parent->VAttachChild(last);

  EXPECT_EQ(parent->SceneNode::VRayPick(&scene, nullptr), E_FAIL);
  EXPECT_TRUE(Contains(log, "pick first"));
  EXPECT_TRUE(Contains(log, "pick failing"));
  EXPECT_FALSE(Contains(log, "pick last"));
}

// Actor 7 is created through the fixture's logic with transform (1, 2, 3) and owns the component.
// TearDown clears that ownership before the base fixture tears down.
class SceneNodeActorTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    actor = logic->AddActor(7, Translation(1, 2, 3));
    component = std::make_shared<TestRenderComponent>();
    component->SetOwner(actor);
  }
  void TearDown() override {
    component->SetOwner(nullptr);
    EngineFixture::TearDown();
  }

  std::shared_ptr<Actor> actor;
  std::shared_ptr<TestRenderComponent> component;
  Scene scene{nullptr};
};

// Pre-render replaces the stored to-world (9, 9, 9) with the actor's (1, 2, 3) and pushes it,
// taking the stack to 2. From-world remains the inverse of the stored matrix, (-9, -9, -9). Shadow
// pre-render pulls again, so moving the actor to (4, 5, 6) shows up there.
TEST_F(SceneNodeActorTest, PreRenderPullsTheActorTransformAndPushesIt) {
  const XMFLOAT4X4 stored = Translation(9, 9, 9);
  SceneNode node(component.get(), RenderPass_Actor, &stored);
  EXPECT_EQ(node.VPreRender(&scene), S_OK);
  ExpectMatrixNear(node.VGetNodeProperties()->GetToWorld(), Translation(1, 2, 3));
  ExpectMatrixNear(scene.GetCurrentWorldMatrix(), Translation(1, 2, 3));
  // From-world is not touched by the pull.
  ExpectMatrixNear(node.VGetNodeProperties()->GetFromWorld(), Translation(-9, -9, -9));
  EXPECT_EQ(scene.GetMatrixStack()->GetDepth(), 2u);
  node.VPostRender(&scene);
  EXPECT_EQ(scene.GetMatrixStack()->GetDepth(), 1u);

  logic->TransformOf(7)->SetTransform(Translation(4, 5, 6));
  node.VShadowPreRender(&scene);
  ExpectMatrixNear(scene.GetCurrentWorldMatrix(), Translation(4, 5, 6));
  node.VShadowPostRender(&scene);
}

// With a fixed transform, the actor's (4, 5, 6) is never pulled; the stored (9, 9, 9) is used for
// both to-world and the pushed matrix.
TEST_F(SceneNodeActorTest, FixedNodeIgnoresItsActor) {
  const XMFLOAT4X4 stored = Translation(9, 9, 9);
  SceneNode node(component.get(), RenderPass_Actor, &stored);
  node.SetFixedTransform(true);
  logic->TransformOf(7)->SetTransform(Translation(4, 5, 6));
  node.VPreRender(&scene);
  ExpectMatrixNear(node.VGetNodeProperties()->GetToWorld(), stored);
  ExpectMatrixNear(scene.GetCurrentWorldMatrix(), stored);
  node.VPostRender(&scene);
}

// Two fallbacks: actor 8 has no transform, and actor 7 is erased from the logic. Both still return
// S_OK from pre-render and push the stored matrix.
TEST_F(SceneNodeActorTest, GoneActorOrMissingTransformKeepsTheStoredMatrix) {
  const XMFLOAT4X4 stored = Translation(9, 9, 9);
  auto bare = logic->AddBareActor(8);
  auto bareComponent = std::make_shared<TestRenderComponent>();
  bareComponent->SetOwner(bare);
  SceneNode withoutTransform(bareComponent.get(), RenderPass_Actor, &stored);
  SceneNode gone(component.get(), RenderPass_Actor, &stored);
  logic->actors.erase(7);

  for (SceneNode* node : {&withoutTransform, &gone}) {
    EXPECT_EQ(node->VPreRender(&scene), S_OK);
    ExpectMatrixNear(scene.GetCurrentWorldMatrix(), stored);
    node->VPostRender(&scene);
  }
  bareComponent->SetOwner(nullptr);
}

}  // namespace
