/*
 * Tests the camera node: its construction defaults, a projection rebuilt from the engine options
 * and the frustum on VRestore, and a view that follows a target either by a fixed offset or along
 * an owning actor's orientation. CameraNodeTest sets the camera on a Scene that reports to a
 * FakeRenderer, whose last projection and view the tests compare. OrientedTargetTest adds actor 21
 * with a fake orientation relation and reaches it through the parent of the target node. The last
 * test checks that every transposed getter undoes to its plain one.
 */
#include "nodes/camera_node.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "nodes/root_node.h"
#include "nodes/scene.h"
#include "scene_test_support.h"

namespace {

using namespace DirectX;
using namespace scene_test;

// The 4:3 aspect is the value that the zero-height test expects to survive a restore.
Frustum DefaultFrustum() {
  Frustum frustum;
  frustum.Init(XM_PIDIV2, 800.0f / 600.0f, 0.1f, 1000.0f);
  return frustum;
}

// The matrices use row vectors, so the translation sits in the fourth row.
XMFLOAT3 PositionOf(const XMFLOAT4X4& matrix) { return {matrix._41, matrix._42, matrix._43}; }

void ExpectVector(const XMFLOAT3& actual, const XMFLOAT3& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// A row vector times a matrix.
XMFLOAT4 Transform(const XMFLOAT4& point, const XMFLOAT4X4& matrix) {
  XMFLOAT4 result;
  XMStoreFloat4(&result, XMVector4Transform(XMLoadFloat4(&point), XMLoadFloat4x4(&matrix)));
  return result;
}

// Undoes the transposed getters so they can be compared with the plain ones.
XMFLOAT4X4 Transposed(const XMFLOAT4X4& matrix) { return Stored(XMMatrixTranspose(XMLoadFloat4x4(&matrix))); }

class CameraNodeTest : public EngineFixture {
 public:
  void SetUp() override {
    EngineFixture::SetUp();
    camera = std::make_shared<CameraNode>(Stored(XMMatrixIdentity()), DefaultFrustum());
    scene.SetCamera(camera);
  }

  // The declaration order matters: the renderer takes the log's address and the scene takes the
  // renderer's.
  EventLog log;
  FakeRenderer renderer{&log};
  Scene scene{&renderer};
  std::shared_ptr<CameraNode> camera;
};

// No fixture is used here: the camera is built without a scene or an engine.
TEST(CameraNodeConstructionTest, StaticVisibleAndInvertedWithTheDefaultOffset) {
  const XMFLOAT4X4 at = Translation(1, 2, 3);
  CameraNode camera(at, DefaultFrustum());
  EXPECT_EQ(camera.VGetNodeProperties()->GetRenderPass(), RenderPass_Static);
  EXPECT_EQ(camera.VGetNodeProperties()->GetActorId(), 0u);
  // From-world is the inverse of to-world, here the translation negated.
  ExpectMatrixNear(camera.VGetNodeProperties()->GetFromWorld(), Translation(-1, -2, -3));
  // The projection and the view stay identity until VRestore or UpdateViewTransform rebuilds them.
  EXPECT_TRUE(XMMatrixIsIdentity(camera.GetProjectionXM()));
  EXPECT_TRUE(XMMatrixIsIdentity(camera.GetViewXM()));
  EXPECT_TRUE(camera.VIsVisible(nullptr));
  EXPECT_EQ(camera.GetTarget(), nullptr);
  const XMFLOAT4 offset = camera.GetCameraOffset();
  EXPECT_FLOAT_EQ(offset.z, -50.0f);
  EXPECT_FLOAT_EQ(offset.w, 0.0f);
  EXPECT_FLOAT_EQ(camera.GetFrustum().m_Aspect, 800.0f / 600.0f);
}

TEST_F(CameraNodeTest, RestoreTakesTheAspectFromTheOptions) {
  engine->GetOptions().Width = 1000;
  engine->GetOptions().Height = 500;
  EXPECT_EQ(camera->VRestore(&scene), S_OK);

  // With an aspect of 1000 / 500 = 2 and a fov of pi/2, the half-height at depth z is z and the
  // half-width is 2z, so at z 10 the point x 19 is inside while y 11 is outside.
  EXPECT_FLOAT_EQ(camera->GetFrustum().m_Aspect, 2.0f);
  // The planes follow: x = 2z is the right edge now.
  EXPECT_TRUE(camera->GetFrustum().Contains(XMFLOAT3(19.0f, 0.0f, 10.0f)));
  EXPECT_FALSE(camera->GetFrustum().Contains(XMFLOAT3(0.0f, 11.0f, 10.0f)));
  // A point on the right edge projects to clip x = w.
  const XMFLOAT4 clip = Transform({20.0f, 0.0f, 10.0f, 1.0f}, camera->GetProjection());
  // At fov pi/2 the x scale is 1 / aspect = 0.5, so x 20 becomes 10, which equals w, that is, z.
  EXPECT_NEAR(clip.x / clip.w, 1.0f, kTolerance);
  EXPECT_NEAR(clip.w, 10.0f, kTolerance);
  // VRestore passes the new projection to the renderer.
  ExpectMatrixNear(renderer.lastProjection, camera->GetProjection());
}

TEST_F(CameraNodeTest, RestoreWithAZeroHeightKeepsTheLastAspect) {
  engine->GetOptions().Height = 0;
  camera->VRestore(&scene);
  // A height of 0 would divide by zero, so the aspect stays 4:3 and every projection entry stays
  // finite.
  EXPECT_FLOAT_EQ(camera->GetFrustum().m_Aspect, 800.0f / 600.0f);
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) EXPECT_TRUE(std::isfinite(camera->GetProjection().m[row][column]));
}

TEST_F(CameraNodeTest, DebugWindowEditsReachTheProjectionOnRestore) {
  camera->GetFrustum().m_Fov = XM_PIDIV2 / 2.0f;
  camera->GetFrustum().m_Far = 20.0f;
  camera->VRestore(&scene);
  // The edited frustum has a fov of pi/4 and a far plane at 20, so depth 30 lies beyond the far
  // plane.
  EXPECT_FALSE(camera->GetFrustum().Contains(XMFLOAT3(0.0f, 0.0f, 30.0f)));
  // The far plane maps to depth 1.
  const XMFLOAT4 clip = Transform({0.0f, 0.0f, 20.0f, 1.0f}, camera->GetProjection());
  EXPECT_NEAR(clip.z / clip.w, 1.0f, kTolerance);
}

TEST_F(CameraNodeTest, FollowsATargetBehindItByTheOffset) {
  const XMFLOAT4X4 at = Translation(1, 2, 3);
  auto target = std::make_shared<SceneNode>(nullptr, RenderPass_Actor, &at);
  camera->SetTarget(target);
  camera->UpdateViewTransform(&scene);

  // The target is at (1, 2, 3) and the default offset has z -50, so the camera sits at (1, 2,
  // -47).
  ExpectVector(PositionOf(camera->VGetNodeProperties()->GetToWorld()), {1.0f, 2.0f, -47.0f});
  // The view is the inverse of the camera's world matrix, and the same view is passed to the
  // renderer.
  ExpectMatrixNear(camera->GetView(), Translation(-1, -2, 47));
  ExpectMatrixNear(renderer.lastView, camera->GetView());
}

TEST_F(CameraNodeTest, TheOffsetTurnsWithTheTarget) {
  // Row vectors apply the rotation first, so the target's +z turns to +x before the translation.
  const XMFLOAT4X4 turned = Stored(XMMatrixMultiply(XMMatrixRotationY(XM_PIDIV2), XMMatrixTranslation(1, 2, 3)));
  auto target = std::make_shared<SceneNode>(nullptr, RenderPass_Actor, &turned);
  camera->SetCameraOffset({0.0f, 0.0f, -10.0f, 0.0f});
  camera->SetTarget(target);
  camera->UpdateViewTransform(&scene);

  // Facing +x, the camera sits 10 behind on -x and looks the target's way.
  ExpectVector(PositionOf(camera->VGetNodeProperties()->GetToWorld()), {-9.0f, 2.0f, 3.0f});
  // The offset (0, 0, -10) turns to -10 along x, placing the camera at (1 - 10, 2, 3) and facing
  // +x.
  ExpectVector(camera->GetDirection(), {1.0f, 0.0f, 0.0f});
}

TEST_F(CameraNodeTest, EmptyTargetKeepsThePlacedMatrix) {
  const XMFLOAT4X4 placed = Translation(0, 10, -20);
  camera->VSetNodeTransform(XMLoadFloat4x4(&placed), XMMatrixIdentity(), true);
  camera->SetTarget(nullptr);
  camera->UpdateViewTransform(&scene);
  // With no target, UpdateViewTransform keeps the matrix set by hand and only derives the view
  // from it.
  ExpectMatrixNear(camera->VGetNodeProperties()->GetToWorld(), placed);
  ExpectMatrixNear(camera->GetView(), Translation(0, -10, 20));
}

// Names an actor for the nodes built from it; the actor object itself only carries the id.
class TargetRenderComponent : public ActorComponent {
 public:
  // Only its name is used; reading and writing do nothing.
  static inline const std::string g_Name = "TargetRenderComponent";
  bool VReadXml(TiXmlElement*) override { return true; }
  TiXmlElement* VWriteXml() override { return nullptr; }
  const std::string& VGetComponentName() const override { return g_Name; }
};

// Carries the relation's name but not its interface.
class UnrelatedComponent : public ActorComponent {
 public:
  bool VReadXml(TiXmlElement*) override { return true; }
  TiXmlElement* VWriteXml() override { return nullptr; }
  // A lookup by name finds this component, but it is not a FakeOrientationRelation, so the camera
  // falls back to the offset rule.
  const std::string& VGetComponentName() const override { return FakeOrientationRelation::g_Name; }
};

class OrientedTargetTest : public CameraNodeTest {
 public:
  void SetUp() override {
    CameraNodeTest::SetUp();
    actor = logic->AddActor(21, Translation(5, 5, 5));
    relation = std::make_shared<FakeOrientationRelation>();
    // A left-handed frame facing +x: right x up = at.
    relation->at = {1.0f, 0.0f, 0.0f};
    // at, up and right are the actor's axes that the camera offsets along.
    relation->up = {0.0f, 1.0f, 0.0f};
    relation->right = {0.0f, 0.0f, -1.0f};
    relation->SetOwner(actor);
    actor->AddComponent(relation);
    // The component's owner is a separate Actor object with id 21, so the camera must fetch the
    // logic's actor by that id; the "actor gone" case below depends on this.
    component->SetOwner(std::make_shared<Actor>(21));
  }
  void TearDown() override {
    // Clears the owner the component was given in SetUp.
    component->SetOwner(nullptr);
    CameraNodeTest::TearDown();
  }

  // A node without actor of its own below one built for actor 21: the camera finds the actor through the parent.
  std::shared_ptr<SceneNode> Target(const XMFLOAT4X4& toWorld) {
    // Only the parent is built from the component, so the actor comes from the parent.
    targetParent = std::make_shared<SceneNode>(component.get(), RenderPass_Actor, nullptr);
    auto target = std::make_shared<SceneNode>(nullptr, RenderPass_Actor, &toWorld);
    targetParent->VAttachChild(target);
    return target;
  }

  std::shared_ptr<Actor> actor;
  std::shared_ptr<FakeOrientationRelation> relation;
  std::shared_ptr<TargetRenderComponent> component = std::make_shared<TargetRenderComponent>();
  std::shared_ptr<SceneNode> targetParent;
};

TEST_F(OrientedTargetTest, SitsUpAndBackAlongTheActorAxesLookingDown) {
  camera->SetTarget(Target(Translation(100, 100, 100)));
  camera->UpdateViewTransform(&scene);

  // Default options: 1 along up, 2 against at, turned 45 degrees about right.
  const XMFLOAT4X4& toWorld = camera->VGetNodeProperties()->GetToWorld();
  // The target's own (100, 100, 100) is ignored. From the actor at (5, 5, 5), 1 along up and 2
  // against at gives (5 - 2, 5 + 1, 5).
  ExpectVector(PositionOf(toWorld), {3.0f, 6.0f, 5.0f});
  const float s = std::sqrt(0.5f);
  // Turning at by 45 degrees about right tilts it down to (sqrt 0.5, -sqrt 0.5, 0).
  ExpectVector(camera->GetDirection(), {s, -s, 0.0f});
  ExpectMatrixNear(camera->GetView(), Stored(XMMatrixInverse(nullptr, XMLoadFloat4x4(&toWorld))));
}

TEST_F(OrientedTargetTest, ReadsTheOptionsAfreshEveryFrame) {
  camera->SetTarget(Target(Translation(100, 100, 100)));
  // The options are changed after SetTarget, and the next update still sees them.
  engine->GetOptions().GameCameraOffsetX = 4.0f;
  engine->GetOptions().GameCameraOffsetY = 0.0f;
  engine->GetOptions().GameCameraOffsetZ = 0.0f;
  engine->GetOptions().GameCameraRotateX = 0.0f;
  camera->UpdateViewTransform(&scene);
  // Offset X runs along right, (0, 0, -1), so 4 of it moves z from 5 to 1; with no rotation the
  // camera looks along at.
  ExpectVector(PositionOf(camera->VGetNodeProperties()->GetToWorld()), {5.0f, 5.0f, 1.0f});
  ExpectVector(camera->GetDirection(), {1.0f, 0.0f, 0.0f});
}

TEST_F(OrientedTargetTest, WithoutTheRelationOrTheActorTheOffsetRuleApplies) {
  struct Case {
    const char* name;
    void (*prepare)(OrientedTargetTest&);
  };
  // The cases run in sequence on one fixture, so each prepare step changes the state the previous
  // case left behind.
  const Case cases[] = {
      {"actor gone", [](OrientedTargetTest& t) { t.logic->actors.erase(21); }},
      {"no transform",
       [](OrientedTargetTest& t) {
         auto bare = t.logic->AddBareActor(21);
         t.relation->SetOwner(bare);
         bare->AddComponent(t.relation);
       }},
      {"relation of another kind",
       [](OrientedTargetTest& t) {
         auto actor = t.logic->AddActor(21, Translation(5, 5, 5));
         auto other = std::make_shared<UnrelatedComponent>();
         other->SetOwner(actor);
         actor->AddComponent(other);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare(*this);
    camera->SetTarget(Target(Translation(1, 2, 3)));
    camera->UpdateViewTransform(&scene);
    // Each case falls back to the target's position plus the default offset, (1, 2, 3 - 50).
    ExpectVector(PositionOf(camera->VGetNodeProperties()->GetToWorld()), {1.0f, 2.0f, -47.0f});
  }
}

TEST_F(CameraNodeTest, TransposedGettersProjectTheCurrentWorldMatrix) {
  const XMFLOAT4X4 back = Translation(0, 0, -10);
  camera->VSetNodeTransform(&back, nullptr);
  engine->GetOptions().Width = 600;
  engine->GetOptions().Height = 600;
  // A 600 by 600 window gives aspect 1, so the clip x and y equal the view-space x and y.
  camera->VRestore(&scene);
  camera->UpdateViewTransform(&scene);

  // A node at (1, 2, 3) is (1, 2, 13) in view space; with fov pi/2 and aspect 1 its clip x, y are 1, 2 and w is 13.
  scene.PushWorldMatrix(Translation(1, 2, 3));
  // The world matrix pushed on the scene is the one GetWorldViewProjectionTransposed uses; it is
  // popped again below.
  const XMFLOAT4X4 worldViewProjection = Transposed(camera->GetWorldViewProjectionTransposed(&scene));
  const XMFLOAT4 clip = Transform({0.0f, 0.0f, 0.0f, 1.0f}, worldViewProjection);
  EXPECT_NEAR(clip.x, 1.0f, kTolerance);
  EXPECT_NEAR(clip.y, 2.0f, kTolerance);
  EXPECT_NEAR(clip.w, 13.0f, kTolerance);
  ExpectMatrixNear(camera->GetWorldViewProjection(&scene), worldViewProjection);
  scene.PopWorldMatrix();

  const XMFLOAT4X4 viewProjection = Transposed(camera->GetViewProjectionTransposed());
  // Without a world matrix, the point itself has to be at (1, 2, 3) to give the same clip
  // coordinates.
  const XMFLOAT4 sameClip = Transform({1.0f, 2.0f, 3.0f, 1.0f}, viewProjection);
  EXPECT_NEAR(sameClip.x, 1.0f, kTolerance);
  EXPECT_NEAR(sameClip.w, 13.0f, kTolerance);
  ExpectMatrixNear(camera->GetViewProjection(), viewProjection);
  ExpectMatrixNear(Transposed(camera->GetViewTransposed()), camera->GetView());
  ExpectMatrixNear(Transposed(camera->GetProjectionTransposed()), camera->GetProjection());
}

}  // namespace
