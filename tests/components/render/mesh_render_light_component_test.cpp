// The lit mesh component's reader: the settings it shares with the unlit mesh,
// its fog settings that only the getters serve, the vertex layout, the name
// it registers under, and no node without a Direct3D renderer.
#include "components/render/mesh_render_light_component.h"

#include <gtest/gtest.h>

#include <string>

#include "actors/actor_factory.h"
#include "tests/components/component_test_support.h"
#include "tests/engine/test_engine.h"

namespace {

using component_test::ParsedElement;

// Read builds a MeshRenderLightComponent from the given children in one read and keeps both the
// component and the read's result.
struct Read {
  explicit Read(const std::string& settings) {
    ParsedElement element("<MeshRenderLightComponent>" + settings + "</MeshRenderLightComponent>");
    result = component.VReadXml(element.Get());
  }
  MeshRenderLightComponent component;
  bool result = false;
};

TEST(MeshRenderLightComponentReaderTest, ReadsShadersRadiusAndAlphaBlendAsTheUnlitMeshDoes) {
  const Read read(
      "<PixelShader>data/shaders/mesh_lit_ps.cso</PixelShader><VertexShader>data/shaders/mesh_lit_vs.cso"
      "</VertexShader><Radius>auto</Radius><AlphaBlend>TRUE</AlphaBlend>");
  ASSERT_TRUE(read.result);
  EXPECT_EQ(read.component.GetPixelShaderName(), "data/shaders/mesh_lit_ps.cso");
  EXPECT_EQ(read.component.GetVertexShaderName(), "data/shaders/mesh_lit_vs.cso");
  EXPECT_TRUE(read.component.IsAutomaticRadius());
  EXPECT_TRUE(read.component.GetAlphaBlend());

  // "True" in mixed case is not one of the alpha-blend words, so blending stays off. "2.5" is a
  // plain number, so the radius is not automatic.
  const Read other("<Radius>2.5</Radius><AlphaBlend>True</AlphaBlend>");
  EXPECT_FALSE(other.component.IsAutomaticRadius());
  EXPECT_FLOAT_EQ(other.component.GetRadiusValue(), 2.5f);
  EXPECT_FALSE(other.component.GetAlphaBlend());
}

// FogColor gives only r. The missing g, b and a each read as 1, unlike the light component's
// colours, where missing channels stay 0.
TEST(MeshRenderLightComponentReaderTest, FogSettingsAreReadWithMissingColourChannelsAtOne) {
  const Read read("<FogStart>12.5</FogStart><FogRange>40</FogRange><FogColor r=\"0.5\"/>");
  ASSERT_TRUE(read.result);
  EXPECT_FLOAT_EQ(read.component.GetFogStart(), 12.5f);
  EXPECT_FLOAT_EQ(read.component.GetFogRange(), 40.0f);
  EXPECT_FLOAT_EQ(read.component.GetFogColor().x, 0.5f);
  EXPECT_FLOAT_EQ(read.component.GetFogColor().y, 1.0f);
  EXPECT_FLOAT_EQ(read.component.GetFogColor().z, 1.0f);
  EXPECT_FLOAT_EQ(read.component.GetFogColor().w, 1.0f);

  // Text that is no number changes nothing; the leading number of other text counts.
  MeshRenderLightComponent component;
  ParsedElement first("<M><FogStart>3</FogStart><FogRange>7</FogRange></M>");
  ASSERT_TRUE(component.VReadXml(first.Get()));
  ParsedElement second("<M><FogStart>far</FogStart><FogRange>9.5m</FogRange></M>");
  ASSERT_TRUE(component.VReadXml(second.Get()));
  EXPECT_FLOAT_EQ(component.GetFogStart(), 3.0f);
  EXPECT_FLOAT_EQ(component.GetFogRange(), 9.5f);
}

// An empty element still yields the same five-element layout as the unlit mesh, offset 0 first and
// appended after that.
TEST(MeshRenderLightComponentReaderTest, TheInputLayoutIsTheVertexLayoutWhateverTheElement) {
  const Read read("");
  ASSERT_TRUE(read.result);
  const auto& layout = read.component.GetInputLayout();
  ASSERT_EQ(layout.size(), 5u);
  const char* semantics[] = {"POSITION", "COLOR", "TEXCOORD", "NORMAL", "TANGENT"};
  for (std::size_t i = 0; i < layout.size(); ++i) {
    EXPECT_STREQ(layout[i].SemanticName, semantics[i]);
    EXPECT_EQ(layout[i].AlignedByteOffset, i == 0 ? 0u : D3D11_APPEND_ALIGNED_ELEMENT);
  }
}

// The lit component's element builds through the factory alongside a real model. Without a
// Direct3D renderer, the component registers under its own name but builds no node and holds no
// mesh data.
TEST(MeshRenderLightComponentBuildTest, ItsElementBuildsThroughTheFactoryButNoNodeWithoutADirect3DRenderer) {
  UseHeadlessScreen();
  TestEngine engine;
  engine.makeLogic = [] {
    auto made = std::make_unique<component_test::RenderTestLogic>();
    made->Init();
    return made;
  };
  ASSERT_TRUE(engine.Initialize(TestEngine::Params()));
  component_test::TestFolder folder;
  const std::string model =
      folder.Write("triangle.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//1 3//1\n");
  auto actor = component_test::BuildActor(
      *engine.GetEngineLogic(), folder,
      component_test::Transform(0, 0, 2) + "<MeshComponent><Obj>" + model +
          "</Obj></MeshComponent><MeshRenderLightComponent><Active>false</Active></MeshRenderLightComponent>");
  ASSERT_NE(actor, nullptr);
  auto component = component_test::ComponentOf<MeshRenderLightComponent>(actor);
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(component->VGetComponentName(), "MeshRenderLightComponent");
  EXPECT_EQ(component->VGetSceneNode(), nullptr);
  EXPECT_TRUE(component->GetMeshDataMap().empty());
  // With the map empty, looking up mesh id 1 finds nothing.
  EXPECT_EQ(component->FindMeshData(1), nullptr);
}

}  // namespace
