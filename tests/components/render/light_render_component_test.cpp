// The light component's reader and writer, and its node following the actor
// and the component's record into the scene's light records.
#include "components/render/light_render_component.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>

#include "components/render/d3d_light_node11.h"
#include "nodes/camera_node.h"
#include "nodes/frustum.h"
#include "nodes/light_manager.h"
#include "nodes/scene.h"
#include "tests/components/component_test_support.h"
#include "tests/engine/test_engine.h"

namespace {

using namespace DirectX;
using component_test::ParsedElement;

// Read wraps the given text in a LightRenderComponent element, reads it into a fresh component and
// returns a copy of its light properties. A failed read is recorded as a test failure labelled
// with the text, but the properties are still returned, so each case goes on to check its values.
LightProperties Read(const std::string& light) {
  LightRenderComponent component;
  ParsedElement element("<LightRenderComponent>" + light + "</LightRenderComponent>");
  EXPECT_TRUE(component.VReadXml(element.Get())) << light;
  return *component.GetLightProperties();
}

// Each channel is compared with EXPECT_FLOAT_EQ, which allows a few units in the last place, so
// decimal literals such as 0.1f still match the reader's text-to-float result. The label says
// which colour failed.
void ExpectFloat4(const XMFLOAT4& actual, const XMFLOAT4& expected, const std::string& label) {
  EXPECT_FLOAT_EQ(actual.x, expected.x) << label;
  EXPECT_FLOAT_EQ(actual.y, expected.y) << label;
  EXPECT_FLOAT_EQ(actual.z, expected.z) << label;
  EXPECT_FLOAT_EQ(actual.w, expected.w) << label;
}

// Each case pairs a Light element with the integer that m_LightType must equal. Any text other
// than the three exact words must give 0, the directional type that the defaults test also
// expects. That includes other letter case, a shortened word, an empty value, a missing attribute
// and a trailing space.
TEST(LightRenderComponentReaderTest, TypeIsOneOfThreeExactWords) {
  const std::pair<const char*, int> cases[] = {
      {"<Light type=\"DirectionalLight\"/>", 0}, {"<Light type=\"PointLight\"/>", 1},
      {"<Light type=\"SpotLight\"/>", 2},        {"<Light type=\"pointlight\"/>", 0},
      {"<Light type=\"Point\"/>", 0},            {"<Light type=\"\"/>", 0},
      {"<Light/>", 0},                           {"<Light type=\"SpotLight \"/>", 0},
  };
  // The failure message carries the element text, so a failing case in the loop can be told from
  // the others.
  for (const auto& [light, type] : cases) EXPECT_EQ(Read(light).m_LightType, type) << light;
}

// The reader is case-sensitive except for all capitals: "True" and "yes" are false, while "TRUE"
// and "1" are true.
TEST(LightRenderComponentReaderTest, LanternIsTrueOnlyForThreeSpellings) {
  const std::pair<const char*, bool> cases[] = {
      {"<Light lantern=\"true\"/>", true},  {"<Light lantern=\"TRUE\"/>", true}, {"<Light lantern=\"1\"/>", true},
      {"<Light lantern=\"True\"/>", false}, {"<Light lantern=\"yes\"/>", false}, {"<Light/>", false},
  };
  for (const auto& [light, lantern] : cases) EXPECT_EQ(Read(light).m_Lantern, lantern) << light;
}

// Each element maps its attributes in order. Attenuation const/linear/exp go to x/y/z, the
// colours' r/g/b/a go to x/y/z/w, and Shape's range and spot go to m_Range and m_Spot.
TEST(LightRenderComponentReaderTest, AttenuationColoursAndShapeFromTheirElements) {
  const LightProperties light = Read(
      "<Light type=\"SpotLight\"><Attenuation const=\"1\" linear=\"0.5\" exp=\"0.25\"/>"
      "<Ambient r=\"0.1\" g=\"0.2\" b=\"0.3\" a=\"1\"/><Diffuse r=\"0.4\" g=\"0.5\" b=\"0.6\" a=\"0.7\"/>"
      "<Specular r=\"0.8\" g=\"0.9\" b=\"1\" a=\"0.5\"/><Shape range=\"12.5\" spot=\"8\"/></Light>");
  EXPECT_EQ(light.m_LightType, LightType_Spot);
  EXPECT_FLOAT_EQ(light.m_Attenuation.x, 1.0f);
  EXPECT_FLOAT_EQ(light.m_Attenuation.y, 0.5f);
  EXPECT_FLOAT_EQ(light.m_Attenuation.z, 0.25f);
  ExpectFloat4(light.m_Ambient, XMFLOAT4(0.1f, 0.2f, 0.3f, 1.0f), "ambient");
  ExpectFloat4(light.m_Diffuse, XMFLOAT4(0.4f, 0.5f, 0.6f, 0.7f), "diffuse");
  ExpectFloat4(light.m_Specular, XMFLOAT4(0.8f, 0.9f, 1.0f, 0.5f), "specular");
  EXPECT_FLOAT_EQ(light.m_Range, 12.5f);
  EXPECT_FLOAT_EQ(light.m_Spot, 8.0f);
}

// Three inputs must all reach the same all-zero, directional, non-lantern state: no Light child,
// an empty Light, and present elements without their attributes.
TEST(LightRenderComponentReaderTest, WhatIsNotWrittenIsZeroAndAbsentElementsKeepTheirValues) {
  const char* cases[] = {
      "",  // no "Light" child: the light is defined, all zero
      "<Light/>",
      "<Light><Attenuation/><Ambient/><Shape/></Light>",  // attributes absent from present elements
  };
  for (const char* light : cases) {
    const LightProperties read = Read(light);
    EXPECT_EQ(read.m_LightType, LightType_Directional) << light;
    EXPECT_FALSE(read.m_Lantern) << light;
    for (const XMFLOAT4& color : {read.m_Ambient, read.m_Diffuse, read.m_Specular}) {
      ExpectFloat4(color, XMFLOAT4(0, 0, 0, 0), light);
    }
    EXPECT_EQ(read.m_Attenuation.x, 0.0f) << light;
    EXPECT_EQ(read.m_Attenuation.y, 0.0f) << light;
    EXPECT_EQ(read.m_Attenuation.z, 0.0f) << light;
    EXPECT_EQ(read.m_Range, 0.0f) << light;
    EXPECT_EQ(read.m_Spot, 0.0f) << light;
  }

  // An override that leaves out "Shape" and a colour keeps them.
  LightRenderComponent component;
  // The first read sets the range to 5, the spot to 2 and the diffuse colour to white. The second
  // read supplies only the range.
  ParsedElement first("<L><Light type=\"PointLight\"><Shape range=\"5\" spot=\"2\"/><Diffuse r=\"1\" g=\"1\" b=\"1\" "
                      "a=\"1\"/></Light></L>");
  ASSERT_TRUE(component.VReadXml(first.Get()));
  ParsedElement second("<L><Light type=\"PointLight\"><Shape range=\"7\"/></Light></L>");
  ASSERT_TRUE(component.VReadXml(second.Get()));
  // After both reads, the range is 7 from the second element. The spot stays 2 because the second
  // Shape has no spot attribute, and the diffuse stays white because the second Light has no
  // Diffuse element.
  EXPECT_FLOAT_EQ(component.GetLightProperties()->m_Range, 7.0f);
  EXPECT_FLOAT_EQ(component.GetLightProperties()->m_Spot, 2.0f);
  ExpectFloat4(component.GetLightProperties()->m_Diffuse, XMFLOAT4(1, 1, 1, 1), "kept diffuse");
}

// The writer is expected to emit exactly two children, Attenuation then Shape, with no type
// attribute. The spot value is written under the name "falloff" rather than "spot", and the colour
// from SetColor does not appear as a Diffuse element.
TEST(LightRenderComponentWriterTest, WritesAttenuationAndShapeWithTheSpotValueAsFalloff) {
  LightRenderComponent component;
  component.SetAttenuation(1.0f, 0.5f, 0.125f);
  component.SetRange(20.0f);
  component.SetSpot(8.0f);
  component.SetColor(0.5f, 0.5f, 0.5f, 1.0f);
  // The test takes ownership of the returned element, so unique_ptr deletes it at the end of the
  // test.
  std::unique_ptr<TiXmlElement> element(component.VWriteXml());
  ASSERT_NE(element, nullptr);
  EXPECT_STREQ(element->Value(), "LightRenderComponent");
  const TiXmlElement* light = element->FirstChildElement("Light");
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->Attribute("type"), nullptr);
  // FirstChildElement with no name takes whatever child comes first, which checks the order as
  // well as the presence.
  const TiXmlElement* attenuation = light->FirstChildElement();
  ASSERT_NE(attenuation, nullptr);
  EXPECT_STREQ(attenuation->Value(), "Attenuation");
  // Values are written with six decimals. For example, the exponent 0.125f becomes "0.125000", so
  // the strings must match exactly.
  EXPECT_STREQ(attenuation->Attribute("const"), "1.000000");
  EXPECT_STREQ(attenuation->Attribute("linear"), "0.500000");
  EXPECT_STREQ(attenuation->Attribute("exp"), "0.125000");
  const TiXmlElement* shape = attenuation->NextSiblingElement();
  ASSERT_NE(shape, nullptr);
  EXPECT_STREQ(shape->Value(), "Shape");
  EXPECT_STREQ(shape->Attribute("range"), "20.000000");
  EXPECT_STREQ(shape->Attribute("falloff"), "8.000000");
  EXPECT_EQ(shape->Attribute("spot"), nullptr);
  EXPECT_EQ(shape->NextSiblingElement(), nullptr);
  EXPECT_EQ(light->FirstChildElement("Diffuse"), nullptr);
}

// A headless engine with the render components, and a scene with a camera.
class LightNodeTest : public ::testing::Test {
 protected:
  // UseHeadlessScreen must come before Initialize. The factory builds and inits the
  // RenderTestLogic that the static_cast below relies on. The camera uses an identity transform
  // and a frustum with a 90-degree field of view, a 4:3 aspect ratio, a near plane at 0.1 and a
  // far plane at 100.
  void SetUp() override {
    UseHeadlessScreen();
    engine.makeLogic = [] {
      auto made = std::make_unique<component_test::RenderTestLogic>();
      made->Init();
      return made;
    };
    ASSERT_TRUE(engine.Initialize(TestEngine::Params()));
    logic = static_cast<component_test::RenderTestLogic*>(engine.GetEngineLogic());
    scene = std::make_unique<Scene>(nullptr);
    Frustum frustum;
    frustum.Init(XM_PIDIV2, 4.0f / 3.0f, 0.1f, 100.0f);
    XMFLOAT4X4 identity;
    XMStoreFloat4x4(&identity, XMMatrixIdentity());
    auto camera = std::make_shared<CameraNode>(identity, frustum);
    scene->SetCamera(camera);
  }
  // The scene, with its nodes and light records, is released here, before the fixture's members,
  // including the engine, are destroyed.
  void TearDown() override { scene.reset(); }

  // One frame of the scene: the update, then the drawing walk that collects the lights.
  void Frame() {
    // A frame time of 0.016 seconds is passed to the update.
    scene->Update(0.016f);
    scene->Render();
  }

  TestEngine engine;
  // This is a non-owning pointer to the logic inside engine, valid while engine lives.
  component_test::RenderTestLogic* logic = nullptr;
  std::unique_ptr<Scene> scene;
  // This is the folder that BuildActor writes the actor's files into.
  component_test::TestFolder folder;
};

// Without a transform, the actor still builds, but its light component has no scene node and the
// light manager counts nothing.
TEST_F(LightNodeTest, WithoutATransformNoNodeIsBuiltOrAnnounced) {
  auto actor = component_test::BuildActor(*logic, folder, "<LightRenderComponent><Light/></LightRenderComponent>");
  ASSERT_NE(actor, nullptr);
  EXPECT_EQ(component_test::ComponentOf<LightRenderComponent>(actor)->VGetSceneNode(), nullptr);
  EXPECT_EQ(scene->GetLightManager()->GetLightCount(), 0);
}

TEST_F(LightNodeTest, TheNodeFollowsTheActorAndTheRecordEveryFrame) {
  auto actor = component_test::BuildActor(
      *logic, folder,
      component_test::Transform(1, 2, 3) +
          "<LightRenderComponent><Light type=\"PointLight\"><Diffuse r=\"0.5\" g=\"0.5\" b=\"0.5\" a=\"1\"/>"
          "<Shape range=\"9\"/></Light></LightRenderComponent>");
  ASSERT_NE(actor, nullptr);
  auto component = component_test::ComponentOf<LightRenderComponent>(actor);
  auto node = std::dynamic_pointer_cast<D3DLightNode11>(component->VGetSceneNode());
  ASSERT_NE(node, nullptr);
  // The light node itself draws nothing.
  EXPECT_EQ(node->VGetNodeProperties()->GetRenderPass(), RenderPass_Invisible);
  EXPECT_EQ(node->GetName(), "LightRenderComponent");
  EXPECT_EQ(node->VGetNodeProperties()->GetActorId(), actor->GetId());
  // The scene finds the node by the actor's id together with the component's id.
  EXPECT_EQ(scene->FindNode(actor->GetId(), component->VGetComponentId()), node);
  // The light is counted as soon as it is built, before any frame. The per-type records below fill
  // in only after Frame.
  ASSERT_EQ(scene->GetLightManager()->GetLightCount(), 1);

  Frame();
  ASSERT_EQ(scene->GetLightManager()->GetPointLights().size(), 1u);
  // The transform (1, 2, 3) puts z at 3, and Shape's range of 9 carries into the record.
  EXPECT_FLOAT_EQ(scene->GetLightManager()->GetPointLights()[0].position.z, 3.0f);
  EXPECT_FLOAT_EQ(scene->GetLightManager()->GetPointLights()[0].range, 9.0f);

  // Moved and edited after the node exists: the next frame's records show both.
  component_test::ComponentOf<TransformComponent>(actor)->SetPosition(XMFLOAT3(-4, 5, 6));
  component->SetDiffuse(0.25f, 0.75f, 1.0f, 1.0f);
  Frame();
  // The reference is taken after the second Frame, so it reads this frame's record.
  const PointLight& record = scene->GetLightManager()->GetPointLights()[0];
  EXPECT_FLOAT_EQ(record.position.x, -4.0f);
  EXPECT_FLOAT_EQ(record.position.y, 5.0f);
  EXPECT_FLOAT_EQ(record.position.z, 6.0f);
  ExpectFloat4(record.diffuse, XMFLOAT4(0.25f, 0.75f, 1.0f, 1.0f), "diffuse");
}

TEST_F(LightNodeTest, ADirectionalLightTurnsWithTheActor) {
  auto actor = component_test::BuildActor(
      *logic, folder,
      component_test::Transform(0, 0, 0) +
          "<LightRenderComponent><Light type=\"DirectionalLight\"><Ambient r=\"0.2\" g=\"0.2\" b=\"0.2\" a=\"1\"/>"
          "</Light></LightRenderComponent>");
  ASSERT_NE(actor, nullptr);
  Frame();
  ASSERT_EQ(scene->GetLightManager()->GetDirectionalLights().size(), 1u);
  // With no rotation, the light points along +z, its forward axis.
  EXPECT_NEAR(scene->GetLightManager()->GetDirectionalLights()[0].direction.z, 1.0f, 1e-6f);

  // A quarter turn about y points the forward axis along +x.
  component_test::ComponentOf<TransformComponent>(actor)->SetTransformMatrix(XMMatrixRotationY(XM_PIDIV2));
  // Rotating about y by pi/2 maps (0, 0, 1) to (sin, 0, cos), which is (1, 0, 0). The 1e-6
  // tolerance allows for cos(pi/2) in float not being exactly zero.
  Frame();
  const XMFLOAT3 direction = scene->GetLightManager()->GetDirectionalLights()[0].direction;
  EXPECT_NEAR(direction.x, 1.0f, 1e-6f);
  EXPECT_NEAR(direction.y, 0.0f, 1e-6f);
  EXPECT_NEAR(direction.z, 0.0f, 1e-6f);
}

}  // namespace
