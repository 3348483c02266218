// The light box of the shadow map, without a device: where the eye goes, what
// the box spans, and what happens when no box can be formed.
#include "nodes/shadow_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "nodes/light_manager.h"
#include "nodes/light_node.h"
#include "nodes/matrix_stack.h"
#include "nodes/root_node.h"
#include "nodes/scene.h"
#include "scene_test_support.h"

namespace {

using namespace DirectX;
using namespace scene_test;

constexpr ComponentTypeId kMesh = 100;
constexpr ComponentTypeId kLight = 200;

// Where a world point lands in the light's clip space.
XMFLOAT3 InLightClip(const ShadowManager& shadows, XMFLOAT3 point) {
  const XMMATRIX viewProjection = XMMatrixMultiply(shadows.GetLightViewXM(), shadows.GetLightProjectionXM());
  XMFLOAT3 clip;
  XMStoreFloat3(&clip, XMVector3TransformCoord(XMLoadFloat3(&point), viewProjection));
  return clip;
}

// The eye of a look-at view: the point the view maps to the origin.
XMFLOAT3 EyeOf(const ShadowManager& shadows) {
  XMFLOAT3 eye;
  XMStoreFloat3(&eye, XMVector3TransformCoord(XMVectorZero(), XMMatrixInverse(nullptr, shadows.GetLightViewXM())));
  return eye;
}

bool AllFinite(const XMFLOAT4X4& matrix) {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      if (!std::isfinite(matrix.m[row][column])) return false;
  return true;
}

class ShadowManagerTest : public ::testing::Test {
 protected:
  // An actor node at the origin whose radius makes the actor group's radius `radius`.
  std::shared_ptr<RecordingNode> ActorNode(float radius, const std::string& label = "actor") {
    auto node = std::make_shared<RecordingNode>(label, &log, RenderPass_Actor, nullptr, Component(1, kMesh));
    node->SetRadius(radius);
    scene.AddNode(1, kMesh, node);
    return node;
  }
  // A directional light whose forward axis is turned to `direction` (length kept), collected as a frame does.
  void DirectionalLight(XMFLOAT3 direction) {
    LightProperties properties{};
    properties.m_LightType = LightType_Directional;
    const XMFLOAT4X4 toWorld(1, 0, 0, 0,                                //
                             0, 1, 0, 0,                                //
                             direction.x, direction.y, direction.z, 0,  //
                             5, 5, 5, 1);
    auto light = std::make_shared<LightNode>(Component(2, kLight), properties, toWorld, nullptr, false);
    scene.AddNode(2, kLight, light);
    scene.GetLightManager()->CollectLights(&scene);
  }
  StubRenderComponent* Component(ActorId actorId, ComponentTypeId componentId) {
    components.push_back(std::make_unique<StubRenderComponent>(actorId, componentId));
    return components.back().get();
  }
  ShadowManager& Shadows() { return *scene.GetShadowManager(); }

  EventLog log;
  FakeRenderer renderer;
  Scene scene{&renderer};
  std::vector<std::unique_ptr<StubRenderComponent>> components;
};

TEST_F(ShadowManagerTest, MatricesAreIdentityUntilTheFirstPass) {
  EXPECT_TRUE(XMMatrixIsIdentity(Shadows().GetLightViewXM()));
  EXPECT_TRUE(XMMatrixIsIdentity(Shadows().GetLightProjectionXM()));
  EXPECT_TRUE(XMMatrixIsIdentity(Shadows().GetShadowTransformXM()));
  // Without a device there is no map to bind.
  EXPECT_EQ(Shadows().GetShadowMapView(), nullptr);
  const D3D11_VIEWPORT& viewport = Shadows().GetViewport();
  EXPECT_EQ(viewport.Width, 2048.0f);
  EXPECT_EQ(viewport.Height, 2048.0f);
  EXPECT_EQ(viewport.MaxDepth, 1.0f);
}

TEST_F(ShadowManagerTest, TheBoxOfTheWorkedExample) {
  ActorNode(10.0f);
  DirectionalLight({0.0f, -1.0f, 1.0f});
  ASSERT_TRUE(Shadows().ComputeShadowMatrices(&scene));

  const XMFLOAT3 eye = EyeOf(Shadows());
  EXPECT_NEAR(eye.x, 0.0f, 1e-4f);
  EXPECT_NEAR(eye.y, 20.0f, 1e-4f);
  EXPECT_NEAR(eye.z, -20.0f, 1e-4f);
  // The origin is 28.2843 ahead of the eye; the box spans 18.2843 to 38.2843 in depth.
  XMFLOAT3 origin;
  XMStoreFloat3(&origin, XMVector3TransformCoord(XMVectorZero(), Shadows().GetLightViewXM()));
  EXPECT_NEAR(origin.z, 28.2843f, 1e-3f);
  const XMFLOAT4X4& projection = Shadows().GetLightProjection();
  const float nearZ = -projection._43 / projection._33;
  const float farZ = nearZ + 1.0f / projection._33;
  EXPECT_NEAR(nearZ, 18.2843f, 1e-3f);
  EXPECT_NEAR(farZ, 38.2843f, 1e-3f);
  // x and y from -10 to 10 map to the clip square.
  EXPECT_NEAR(projection._11, 0.1f, 1e-6f);
  EXPECT_NEAR(projection._22, 0.1f, 1e-6f);
  EXPECT_NEAR(projection._41, 0.0f, 1e-5f);
  EXPECT_NEAR(projection._42, 0.0f, 1e-5f);

  // The centre lands mid-map at mid-depth; the shadow transform adds the texture step.
  const XMFLOAT3 centre = InLightClip(Shadows(), {0, 0, 0});
  EXPECT_NEAR(centre.z, 0.5f, 1e-5f);
  XMFLOAT3 texel;
  XMStoreFloat3(&texel, XMVector3TransformCoord(XMVectorZero(), Shadows().GetShadowTransformXM()));
  EXPECT_NEAR(texel.x, 0.5f, 1e-5f);
  EXPECT_NEAR(texel.y, 0.5f, 1e-5f);
  EXPECT_NEAR(texel.z, 0.5f, 1e-5f);
}

TEST_F(ShadowManagerTest, WithoutADirectionalLightTheBoxLooksAlongNegativeZ) {
  ActorNode(10.0f);
  ASSERT_TRUE(Shadows().ComputeShadowMatrices(&scene));
  const XMFLOAT3 eye = EyeOf(Shadows());
  EXPECT_NEAR(eye.x, 0.0f, 1e-4f);
  EXPECT_NEAR(eye.y, 0.0f, 1e-4f);
  EXPECT_NEAR(eye.z, 20.0f, 1e-4f);
  // A point nearer the eye is less deep.
  EXPECT_LT(InLightClip(Shadows(), {0, 0, 5}).z, InLightClip(Shadows(), {0, 0, -5}).z);
}

TEST_F(ShadowManagerTest, TheDirectionIsUsedAsStored) {
  ActorNode(10.0f);
  DirectionalLight({0.0f, -2.0f, 2.0f});
  ASSERT_TRUE(Shadows().ComputeShadowMatrices(&scene));
  const XMFLOAT3 eye = EyeOf(Shadows());
  EXPECT_NEAR(eye.y, 40.0f, 1e-3f);
  EXPECT_NEAR(eye.z, -40.0f, 1e-3f);
  // The box keeps its size.
  EXPECT_NEAR(Shadows().GetLightProjection()._11, 0.1f, 1e-6f);
  EXPECT_NEAR(Shadows().GetLightProjection()._33, 1.0f / 20.0f, 1e-6f);
}

TEST_F(ShadowManagerTest, ALightStraightDownStillFormsABox) {
  ActorNode(10.0f);
  DirectionalLight({0.0f, -1.0f, 0.0f});
  ASSERT_TRUE(Shadows().ComputeShadowMatrices(&scene));
  EXPECT_TRUE(AllFinite(Shadows().GetShadowTransform()));
  const XMFLOAT3 eye = EyeOf(Shadows());
  EXPECT_NEAR(eye.y, 20.0f, 1e-4f);
  // The top of the group is nearer the light than its bottom, and both are inside the box.
  const float top = InLightClip(Shadows(), {0, 9, 0}).z;
  const float bottom = InLightClip(Shadows(), {0, -9, 0}).z;
  EXPECT_LT(top, bottom);
  EXPECT_GT(top, 0.0f);
  EXPECT_LT(bottom, 1.0f);
}

TEST_F(ShadowManagerTest, NoBoxWithoutSizeOrDirectionAndNothingIsWalked) {
  struct Case {
    const char* name;
    float radius;
    XMFLOAT3 direction;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"no actor node", 0.0f, {0, -1, 1}},
      {"zero direction", 10.0f, {0, 0, 0}},
      {"direction not a number", 10.0f, {nan, -1, 0}},
      {"infinite radius", std::numeric_limits<float>::infinity(), {0, -1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene.RemoveNode(1, kMesh);
    scene.RemoveNode(2, kLight);
    scene.GetRoot()->GetGroup(RenderPass_Actor)->SetRadius(0.0f);
    if (c.radius > 0.0f) ActorNode(c.radius);
    DirectionalLight(c.direction);
    log.clear();

    EXPECT_FALSE(Shadows().ComputeShadowMatrices(&scene));
    Shadows().RenderShadowPass(&scene);
    EXPECT_TRUE(log.empty());
    // The matrices stay what they were: finite.
    EXPECT_TRUE(AllFinite(Shadows().GetLightView()));
    EXPECT_TRUE(AllFinite(Shadows().GetLightProjection()));
    EXPECT_TRUE(AllFinite(Shadows().GetShadowTransform()));
  }
}

TEST_F(ShadowManagerTest, APassWalksTheActorGroupWithBalancedMatrices) {
  auto actor = ActorNode(10.0f);
  auto statue = std::make_shared<RecordingNode>("statue", &log, RenderPass_Static, nullptr, Component(3, kMesh));
  scene.AddNode(3, kMesh, statue);
  Shadows().RenderShadowPass(&scene);
  EXPECT_EQ(log, (EventLog{"shadow actor"}));
  EXPECT_EQ(scene.GetMatrixStack()->GetDepth(), 1u);
}

TEST_F(ShadowManagerTest, WorldShadowTransformUsesTheTopOfTheStack) {
  ActorNode(10.0f);
  DirectionalLight({0.0f, -1.0f, 1.0f});
  ASSERT_TRUE(Shadows().ComputeShadowMatrices(&scene));
  const XMMATRIX world = XMMatrixMultiply(XMMatrixScaling(2, 2, 2), XMMatrixTranslation(1, 2, 3));
  scene.PushWorldMatrix(world);
  const XMMATRIX expected = XMMatrixMultiply(world, Shadows().GetShadowTransformXM());
  ExpectMatrixNear(Shadows().GetWorldShadowTransformTransposed(&scene), Stored(XMMatrixTranspose(expected)));
  ExpectMatrixNear(Shadows().GetWorldShadowTransform(&scene), Stored(expected));
  ExpectMatrixNear(Shadows().GetWorldShadowTransformTransposed(world), Stored(XMMatrixTranspose(expected)));
  ExpectMatrixNear(Shadows().GetShadowTransformTransposed(),
                   Stored(XMMatrixTranspose(Shadows().GetShadowTransformXM())));
  scene.PopWorldMatrix();
}

}  // namespace
