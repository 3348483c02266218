// The unlit mesh component's reader: shader names, the radius forms and the
// alpha-blend words, and the vertex layout it always sets.
#include "components/render/mesh_render_component.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/components/component_test_support.h"
#include "tests/engine/test_engine.h"

namespace {

using component_test::ParsedElement;

// Read builds a MeshRenderComponent from the given children in one read and keeps both the
// component and the read's result for the checks.
struct Read {
  explicit Read(const std::string& settings) {
    ParsedElement element("<MeshRenderComponent>" + settings + "</MeshRenderComponent>");
    result = component.VReadXml(element.Get());
  }
  MeshRenderComponent component;
  bool result = false;
};

TEST(MeshRenderComponentReaderTest, ShaderNamesAreTheTextsAsWritten) {
  const Read read("<PixelShader>data/ps.cso</PixelShader><VertexShader>data/vs.cso</VertexShader>");
  ASSERT_TRUE(read.result);
  EXPECT_EQ(read.component.GetPixelShaderName(), "data/ps.cso");
  EXPECT_EQ(read.component.GetVertexShaderName(), "data/vs.cso");

  // Empty elements count as absent.
  const Read empty("<PixelShader/><VertexShader></VertexShader>");
  ASSERT_TRUE(empty.result);
  EXPECT_EQ(empty.component.GetPixelShaderName(), "");
  EXPECT_EQ(empty.component.GetVertexShaderName(), "");
}

TEST(MeshRenderComponentReaderTest, RadiusIsOneOfThreeAutoFormsOrANumber) {
  struct Case {
    const char* settings;
    bool automatic;
    float value;
  };
  // Every case starts from a fresh component with a radius of 0. "auto" counts only in three
  // spellings, so "aUTO" is a plain non-number. "3.75m" yields its leading number 3.75, while
  // "garbage" and an empty element leave the starting 0.
  const Case cases[] = {
      {"", false, 0.0f},
      {"<Radius>auto</Radius>", true, 0.0f},
      {"<Radius>Auto</Radius>", true, 0.0f},
      {"<Radius>AUTO</Radius>", true, 0.0f},
      {"<Radius>aUTO</Radius>", false, 0.0f},
      {"<Radius>2.5</Radius>", false, 2.5f},
      {"<Radius>3.75m</Radius>", false, 3.75f},  // the leading number
      {"<Radius>-1</Radius>", false, -1.0f},
      {"<Radius>garbage</Radius>", false, 0.0f},  // keeps the radius it had
      {"<Radius/>", false, 0.0f},
  };
  for (const Case& test : cases) {
    const Read read(test.settings);
    ASSERT_TRUE(read.result) << test.settings;
    EXPECT_EQ(read.component.IsAutomaticRadius(), test.automatic) << test.settings;
    EXPECT_FLOAT_EQ(read.component.GetRadiusValue(), test.value) << test.settings;
  }
}

// As with the light's lantern flag, only "true", "TRUE" and "1" switch blending on. Mixed case and
// other words do not.
TEST(MeshRenderComponentReaderTest, AlphaBlendIsOnForExactlyThreeWords) {
  const std::pair<const char*, bool> cases[] = {
      {"", false},
      {"<AlphaBlend>true</AlphaBlend>", true},
      {"<AlphaBlend>TRUE</AlphaBlend>", true},
      {"<AlphaBlend>1</AlphaBlend>", true},
      {"<AlphaBlend>True</AlphaBlend>", false},
      {"<AlphaBlend>yes</AlphaBlend>", false},
      {"<AlphaBlend/>", false},
  };
  for (const auto& [settings, blend] : cases) EXPECT_EQ(Read(settings).component.GetAlphaBlend(), blend) << settings;
}

// Two reads go into one component. The second's "false" leaves blending on, and its number 4 sets
// the radius value while the automatic flag stays set from the first read.
TEST(MeshRenderComponentReaderTest, AnOverrideCannotSwitchBlendingOffOrAutoRadiusBack) {
  MeshRenderComponent component;
  ParsedElement first("<M><AlphaBlend>true</AlphaBlend><Radius>auto</Radius></M>");
  ASSERT_TRUE(component.VReadXml(first.Get()));
  ParsedElement second("<M><AlphaBlend>false</AlphaBlend><Radius>4</Radius></M>");
  ASSERT_TRUE(component.VReadXml(second.Get()));
  EXPECT_TRUE(component.GetAlphaBlend());
  EXPECT_TRUE(component.IsAutomaticRadius());
  EXPECT_FLOAT_EQ(component.GetRadiusValue(), 4.0f);
}

// The layout has five fixed elements even from an empty element. The first element is at offset 0
// and the rest are appended directly after the one before, so the offsets are 0, 12, 28, 36 and
// 48, giving a 60-byte vertex.
TEST(MeshRenderComponentReaderTest, TheInputLayoutIsTheVertexLayoutWhateverTheElement) {
  const Read read("");
  const auto& layout = read.component.GetInputLayout();
  ASSERT_EQ(layout.size(), 5u);
  const char* semantics[] = {"POSITION", "COLOR", "TEXCOORD", "NORMAL", "TANGENT"};
  const DXGI_FORMAT formats[] = {DXGI_FORMAT_R32G32B32_FLOAT, DXGI_FORMAT_R32G32B32A32_FLOAT,
                                 DXGI_FORMAT_R32G32_FLOAT, DXGI_FORMAT_R32G32B32_FLOAT,
                                 DXGI_FORMAT_R32G32B32_FLOAT};
  for (std::size_t i = 0; i < layout.size(); ++i) {
    EXPECT_STREQ(layout[i].SemanticName, semantics[i]);
    EXPECT_EQ(layout[i].SemanticIndex, 0u);
    EXPECT_EQ(layout[i].Format, formats[i]);
    EXPECT_EQ(layout[i].InputSlot, 0u);
    EXPECT_EQ(layout[i].AlignedByteOffset, i == 0 ? 0u : D3D11_APPEND_ALIGNED_ELEMENT);
    EXPECT_EQ(layout[i].InputSlotClass, D3D11_INPUT_PER_VERTEX_DATA);
  }
}

// Under the headless screen, the actor with a real model still builds. The mesh render component
// gets no scene node, and its mesh data map stays empty.
TEST(MeshRenderComponentBuildTest, WithoutADirect3DRendererTheActorBuildsWithoutANode) {
  UseHeadlessScreen();
  TestEngine engine;
  engine.makeLogic = [] {
    auto made = std::make_unique<component_test::RenderTestLogic>();
    made->Init();
    return made;
  };
  ASSERT_TRUE(engine.Initialize(TestEngine::Params()));
  component_test::TestFolder folder;
  // This triangle has positions and one normal but no texture coordinates, so the faces use the
  // "v//n" form.
  const std::string model =
      folder.Write("triangle.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//1 3//1\n");
  auto actor = component_test::BuildActor(*engine.GetEngineLogic(), folder,
                                          component_test::Transform(0, 0, 2) + "<MeshComponent><Obj>" + model +
                                              "</Obj></MeshComponent><MeshRenderComponent/>");
  ASSERT_NE(actor, nullptr);
  auto component = component_test::ComponentOf<MeshRenderComponent>(actor);
  EXPECT_EQ(component->VGetSceneNode(), nullptr);
  EXPECT_TRUE(component->GetMeshDataMap().empty());
}

}  // namespace
