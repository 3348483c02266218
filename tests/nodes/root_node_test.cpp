/*
 * Checks RootNode's fixed four groups, one per render pass from 0 to 3, and how attaching,
 * detaching and bounding radii route through them. RootNodeWalkTest then drives a Scene with
 * recording nodes, whose shared log shows which group walks reach which nodes and in what order.
 */
#include "nodes/root_node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "nodes/camera_node.h"
#include "nodes/scene.h"
#include "scene_test_support.h"

namespace {

using namespace DirectX;
using namespace scene_test;

// A minimal concrete ActorComponent, so that scene nodes can carry an owning actor and a component
// id for VDetachChild to match.
class GroupComponent : public ActorComponent {
 public:
  static inline const std::string g_Name = "GroupComponent";
  bool VReadXml(TiXmlElement*) override { return true; }
  TiXmlElement* VWriteXml() override { return nullptr; }
  const std::string& VGetComponentName() const override { return g_Name; }
};

// Group i sits at child index i with render pass i and has no parent. GetGroup returns null for
// any index outside 0 to 3, and an empty root has radius 0.
TEST(RootNodeTest, HoldsFourGroupsInPassOrder) {
  const RootNode root;
  ASSERT_EQ(root.GetChildren().size(), 4u);
  EXPECT_EQ(root.GetName(), "SceneNode");
  EXPECT_EQ(root.VGetNodeProperties()->GetActorId(), 0u);
  for (int pass = 0; pass < 4; ++pass) {
    SCOPED_TRACE(pass);
    SceneNode* group = root.GetGroup(pass);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group, root.GetChildren()[static_cast<std::size_t>(pass)].get());
    EXPECT_EQ(group->VGetNodeProperties()->GetRenderPass(), pass);
    EXPECT_EQ(group->VGetParent(), nullptr);
    EXPECT_TRUE(XMMatrixIsIdentity(group->VGetNodeProperties()->GetToWorldXM()));
  }
  EXPECT_EQ(root.GetGroup(4), nullptr);
  EXPECT_EQ(root.GetGroup(-1), nullptr);
  EXPECT_FLOAT_EQ(root.GetRadius(), 0.0f);
}

// Both nodes of each pass go into that pass's group, in attach order, with the group as parent;
// the root keeps exactly its four children.
TEST(RootNodeTest, NodesJoinTheGroupOfTheirPass) {
  RootNode root;
  for (const RenderPass pass : {RenderPass_Static, RenderPass_Actor, RenderPass_Sky, RenderPass_Invisible}) {
    SCOPED_TRACE(pass);
    auto first = std::make_shared<SceneNode>(nullptr, pass, nullptr);
    auto node = std::make_shared<SceneNode>(nullptr, pass, nullptr);
    EXPECT_TRUE(root.VAttachChild(first));
    EXPECT_TRUE(root.VAttachChild(node));
    SceneNode* group = root.GetGroup(pass);
    ASSERT_EQ(group->GetChildren().size(), 2u);
    EXPECT_EQ(group->GetChildren().back(), node);
    EXPECT_EQ(node->VGetParent(), group);
  }
  EXPECT_EQ(root.GetChildren().size(), 4u);
}

// A pass outside 0 to 3 is refused: the node stays parentless and every group stays empty.
TEST(RootNodeTest, PassesOutsideZeroToThreeAreRefused) {
  RootNode root;
  for (const int pass : {4, -1, 1000}) {
    SCOPED_TRACE(pass);
    auto node = std::make_shared<SceneNode>(nullptr, static_cast<RenderPass>(pass), nullptr);
    EXPECT_FALSE(root.VAttachChild(node));
    EXPECT_EQ(node->VGetParent(), nullptr);
  }
  for (int pass = 0; pass < 4; ++pass) EXPECT_TRUE(root.GetGroup(pass)->GetChildren().empty());
}

// The node stands 50 from the origin (a 30-40-50 triangle) with radius 5, so the actor group
// reaches 55. The root's own radius stays 0.
TEST(RootNodeTest, TheGroupGrowsToTheNodeButTheRootDoesNot) {
  RootNode root;
  const XMFLOAT4X4 at = Translation(30, 0, 40);
  auto node = std::make_shared<SceneNode>(nullptr, RenderPass_Actor, &at);
  node->SetRadius(5.0f);
  root.VAttachChild(node);
  EXPECT_FLOAT_EQ(root.GetGroup(RenderPass_Actor)->GetRadius(), 55.0f);
  EXPECT_FLOAT_EQ(root.GetRadius(), 0.0f);
}

// Four nodes for actor 3 under one component: one each in Static and Invisible, two in Sky.
TEST(RootNodeTest, DetachAsksEveryGroup) {
  auto actor = std::make_shared<Actor>(3);
  auto component = std::make_shared<GroupComponent>();
  component->SetOwner(actor);
  const ComponentTypeId id = component->VGetComponentId();
  RootNode root;
  root.VAttachChild(std::make_shared<SceneNode>(component.get(), RenderPass_Static, nullptr));
  root.VAttachChild(std::make_shared<SceneNode>(component.get(), RenderPass_Invisible, nullptr));
  root.VAttachChild(std::make_shared<SceneNode>(component.get(), RenderPass_Sky, nullptr));
  root.VAttachChild(std::make_shared<SceneNode>(component.get(), RenderPass_Sky, nullptr));

  // One call takes one match out of every group that has one.
  EXPECT_TRUE(root.VDetachChild(3, id));
  EXPECT_TRUE(root.GetGroup(RenderPass_Static)->GetChildren().empty());
  EXPECT_TRUE(root.GetGroup(RenderPass_Invisible)->GetChildren().empty());
  EXPECT_EQ(root.GetGroup(RenderPass_Sky)->GetChildren().size(), 1u);
  EXPECT_TRUE(root.VDetachChild(3, id));
  EXPECT_TRUE(root.GetGroup(RenderPass_Sky)->GetChildren().empty());
  EXPECT_FALSE(root.VDetachChild(3, id));
  // Clears the owner link set on the component at the start of the test.
  component->SetOwner(nullptr);
}

// The camera sits at the identity with a 90 degree view, aspect 1 and depths 0.1 to 1000. Add
// places each node 10 along z, well inside that frustum.
class RootNodeWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Frustum frustum;
    frustum.Init(XM_PIDIV2, 1.0f, 0.1f, 1000.0f);
    scene.SetCamera(std::make_shared<CameraNode>(Stored(XMMatrixIdentity()), frustum));
  }

  std::shared_ptr<RecordingNode> Add(const std::string& label, RenderPass pass) {
    const XMFLOAT4X4 inView = Translation(0, 0, 10);
    auto node = std::make_shared<RecordingNode>(label, &log, pass, &inView);
    scene.GetRoot()->VAttachChild(node);
    return node;
  }

  // Declaration order matters: the renderer takes &log and the scene takes &renderer, so each is
  // built after what it points to and destroyed before it.
  EventLog log;
  FakeRenderer renderer{&log};
  Scene scene{&renderer};
};

// The scene's root is walked directly, with one recording node per pass.
TEST_F(RootNodeWalkTest, GroupsAreDrawnStaticActorSkyAndNeverInvisible) {
  // Attached out of order: the groups decide the order.
  Add("sky", RenderPass_Sky);
  Add("invisible", RenderPass_Invisible);
  Add("actor", RenderPass_Actor);
  Add("static", RenderPass_Static);

  scene.GetRoot()->VRenderSubtree(&scene);

  // Keeps only the draw steps and the sky pass brackets, dropping the other events the walk logs.
  const EventLog drawn = [&] {
    EventLog steps;
    for (const std::string& entry : log) {
      if (entry.rfind("render ", 0) == 0 || entry.find(" sky pass") != std::string::npos) steps.push_back(entry);
    }
    return steps;
  }();
  // Static, then actor, then sky; only the sky group is wrapped in a begin and end of its pass.
  EXPECT_EQ(drawn, (EventLog{"render static", "render actor", "begin sky pass", "render sky", "end sky pass"}));
  // The invisible group is skipped before its nodes are even prepared.
  EXPECT_FALSE(Contains(log, "pre invisible"));
}

// Update and restore walk all four groups, but a shadow walk started on the actor group reaches
// only actor nodes.
TEST_F(RootNodeWalkTest, InvisibleGroupIsUpdatedAndRestoredButNotShadowed) {
  auto invisible = Add("invisible", RenderPass_Invisible);
  auto actor = Add("actor", RenderPass_Actor);

  scene.GetRoot()->VUpdate(&scene, 0.1f);
  scene.GetRoot()->VRestore(&scene);
  scene.GetRoot()->GetGroup(RenderPass_Actor)->VShadowRenderSubtree(&scene);

  EXPECT_TRUE(Contains(log, "update invisible"));
  EXPECT_TRUE(Contains(log, "restore invisible"));
  EXPECT_TRUE(Contains(log, "shadow actor"));
  EXPECT_FALSE(Contains(log, "shadow invisible"));
  // Hiding one group leaves the root itself visible.
  EXPECT_TRUE(scene.GetRoot()->VIsVisible(&scene));
}

}  // namespace
