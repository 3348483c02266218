/*
 * Checks the defaults of NodeMaterial and NodeProperties, how the material's vector getters and
 * setters use the w lane, and how SetAlpha picks the alpha type. Every test builds a fresh object
 * and reads it back through its getters.
 */
#include "nodes/node_properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "actors/actor_component.h"

namespace {

using namespace DirectX;

// Default material: opaque white diffuse, ambient of 0.1, white specular with a power of 0, no
// emissive and no alpha.
TEST(NodeMaterialTest, Defaults) {
  const NodeMaterial material;
  EXPECT_FLOAT_EQ(material.GetDiffuse().x, 1.0f);
  EXPECT_FLOAT_EQ(material.GetDiffuse().w, 1.0f);
  EXPECT_FLOAT_EQ(material.GetAmbient().x, 0.1f);
  EXPECT_FLOAT_EQ(material.GetSpecular().z, 1.0f);
  EXPECT_FLOAT_EQ(material.GetEmissive().y, 0.0f);
  EXPECT_FLOAT_EQ(material.GetSpecularPower(), 0.0f);
  EXPECT_FALSE(material.HasAlpha());
}

// The specular vector carries the power in w, as 8 from the three-float setter and 16 from a
// vector's w. The ambient setter drops a given w, so 9 reads back as 0.
TEST(NodeMaterialTest, VectorFormsCarryWAsDocumented) {
  NodeMaterial material;
  material.SetSpecular(XMFLOAT3(0.5f, 0.25f, 0.125f), 8.0f);
  material.SetAmbient(XMVectorSet(0.2f, 0.3f, 0.4f, 9.0f));
  EXPECT_FLOAT_EQ(XMVectorGetW(material.GetSpecularVector()), 8.0f);
  EXPECT_FLOAT_EQ(XMVectorGetX(material.GetSpecularVector()), 0.5f);
  EXPECT_FLOAT_EQ(XMVectorGetW(material.GetAmbientVector()), 0.0f);
  EXPECT_FLOAT_EQ(XMVectorGetZ(material.GetAmbientVector()), 0.4f);
  material.SetSpecular(XMVectorSet(1.0f, 1.0f, 1.0f, 16.0f));
  EXPECT_FLOAT_EQ(material.GetSpecularPower(), 16.0f);
}

// By default a node belongs to actor 0 and to the component id made from the name
// "MeshRenderComponent". Its position vector has w = 1, so it reads as a point.
TEST(NodePropertiesTest, Defaults) {
  const NodeProperties properties;
  EXPECT_EQ(properties.GetActorId(), 0u);
  EXPECT_EQ(properties.GetComponentId(), ActorComponent::ComponentIdFromName("MeshRenderComponent"));
  EXPECT_TRUE(properties.GetName().empty());
  EXPECT_TRUE(XMMatrixIsIdentity(properties.GetToWorldXM()));
  EXPECT_TRUE(XMMatrixIsIdentity(properties.GetFromWorldXM()));
  EXPECT_FLOAT_EQ(properties.GetMaxScale(), 1.0f);
  EXPECT_FLOAT_EQ(properties.GetRadius(), 0.0f);
  EXPECT_TRUE(properties.IsVisible());
  EXPECT_EQ(properties.GetRenderPass(), RenderPass_Static);
  EXPECT_EQ(properties.GetAlphaType(), 0);
  EXPECT_FLOAT_EQ(properties.GetAlpha(), 1.0f);
  EXPECT_FLOAT_EQ(XMVectorGetW(properties.GetPositionVector()), 1.0f);
}

// Only an alpha of exactly 1 keeps type 0 and no alpha; 0.5, 0 and NaN all give type 2.
TEST(NodePropertiesTest, SetAlphaSetsTheAlphaType) {
  struct Case {
    float alpha;
    AlphaType type;
    bool hasAlpha;
  };
  const Case cases[] = {
      {1.0f, 0, false},
      {0.5f, 2, true},
      {0.0f, 2, true},
      {std::numeric_limits<float>::quiet_NaN(), 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alpha);
    NodeProperties properties;
    properties.SetAlpha(c.alpha);
    EXPECT_EQ(properties.GetAlphaType(), c.type);
    EXPECT_EQ(properties.HasAlpha(), c.hasAlpha);
    // EXPECT_FLOAT_EQ fails whenever a NaN is involved, so the NaN case checks only the type.
    if (!std::isnan(c.alpha)) {
      EXPECT_FLOAT_EQ(properties.GetAlpha(), c.alpha);
    }
  }
}

}  // namespace
