// The effects on a real window: status markers laid out, refreshed and turned
// toward the camera; the sky's faces, its place behind nearer things and at
// the world's origin; smoke sprites of their particle's size, fading and
// framed from the atlas, uploaded farthest first; and the basic pipeline's
// lit, blended pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bindable/vertex_input_layout.h"
#include "components/gameplay/character_stats_component.h"
#include "components/render/d3d11_basic_pipeline.h"
#include "components/render/d3d11_geometry_pipeline.h"
#include "components/render/d3d11_sky_pipeline.h"
#include "components/render/d3d11_stat_pipeline.h"
#include "components/render/mesh_render_component.h"
#include "components/render/sky_render_component.h"
#include "components/render/smoke_component.h"
#include "components/render/stats_render_component.h"
#include "engine/com_exception.h"
#include "graphics/mesh_data.h"
#include "graphics/pixel_shader.h"
#include "graphics/shader_desc.h"
#include "graphics/shape_generator.h"
#include "graphics/vertex_shader.h"
#include "nodes/camera_node.h"
#include "physics/particle.h"
#include "tests/components/render_display_fixture.h"
#include "tests/platform/dxtk/image_files.h"

namespace {

using namespace DirectX;
using component_test::ComponentOf;
using component_test::Transform;
using gpu_test::Rgba;

std::string Num(float value) { return std::to_string(value); }

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kYellow{255, 255, 0, 255};

// `a` over the clear colour with alpha `alpha`.
Rgba Over(Rgba a, float alpha, Rgba under) {
  auto mix = [alpha](int x, int y) { return static_cast<std::uint8_t>(std::lround(x * alpha + y * (1.0f - alpha))); };
  return {mix(a.r, under.r), mix(a.g, under.g), mix(a.b, under.b), 255};
}

// The first marker drawing node below `node`, depth first.
const D3D11StatPipeline* FirstPipeline(const SceneNode& node) {
  for (const auto& child : node.GetChildren()) {
    if (const auto* pipeline = dynamic_cast<const D3D11StatPipeline*>(child.get())) return pipeline;
    if (const auto* plain = dynamic_cast<const SceneNode*>(child.get())) {
      if (const D3D11StatPipeline* found = FirstPipeline(*plain)) return found;
    }
  }
  return nullptr;
}

class EffectsDisplayTest : public component_test::RenderDisplayTest {
 protected:
  // An image of `columns` x `rows` solid frames of 8x8 texels, frame colours row by row.
  std::string Atlas(const std::string& name, int columns, int rows, const std::vector<Rgba>& frames) {
    std::vector<std::uint8_t> texels;
    for (int y = 0; y < rows * 8; ++y) {
      for (int x = 0; x < columns * 8; ++x) {
        const Rgba c = frames.at(static_cast<std::size_t>((y / 8) * columns + x / 8));
        texels.insert(texels.end(), {c.r, c.g, c.b, c.a});
      }
    }
    return folder.Write(name, EncodeImage(ImageFileKind::Png, columns * 8, rows * 8, 4, texels));
  }

  // A quad from (x0, y0) to (x1, y1) at z 0, facing the camera once imported,
  // in one colour, ambient colour 1 and no diffuse or specular colour.
  std::string Quad(const std::string& name, float x0, float y0, float x1, float y1, Rgba colour) {
    const std::string image = Atlas(name + ".png", 1, 1, {colour});
    folder.Write(name + ".mtl", "newmtl m\nKa 1 1 1\nKd 0 0 0\nKs 0 0 0\nmap_Kd " + image + "\n");
    return folder.Write(name + ".obj", "mtllib " + name + ".mtl\nv " + Num(x0) + " " + Num(y0) + " 0\nv " + Num(x1) +
                                           " " + Num(y0) + " 0\nv " + Num(x1) + " " + Num(y1) + " 0\nv " + Num(x0) +
                                           " " + Num(y1) +
                                           " 0\nvn 0 0 1\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nusemtl m\n"
                                           "f 1/1/1 2/2/1 3/3/1 4/4/1\n");
  }

  // A directional light shining along +z with only an ambient part.
  void AmbientLight(float ambient, float diffuse = 0.0f) {
    Build("<TransformComponent/><LightRenderComponent><Light type=\"Directional\">"
          "<Ambient r=\"" + Num(ambient) + "\" g=\"" + Num(ambient) + "\" b=\"" + Num(ambient) + "\" a=\"1\"/>"
          "<Diffuse r=\"" + Num(diffuse) + "\" g=\"" + Num(diffuse) + "\" b=\"" + Num(diffuse) + "\" a=\"1\"/>"
          "<Specular r=\"0\" g=\"0\" b=\"0\" a=\"1\"/></Light></LightRenderComponent>");
  }

  void LookFrom(FXMVECTOR eye, FXMVECTOR direction, FXMVECTOR up = XMVectorSet(0, 1, 0, 0)) {
    const XMMATRIX look = XMMatrixLookToLH(eye, direction, up);
    view->VGetCamera()->VSetNodeTransform(XMMatrixInverse(nullptr, look), XMMatrixIdentity(), true);
  }

  std::shared_ptr<Actor> Markers(const std::string& type, int health, int total, const std::string& extra = "",
                                 const std::string& position = Transform(0, 0, 8)) {
    const std::string full = Quad("full", 0, -1, 2, 1, kRed);
    const std::string empty = Quad("empty", 0, -1, 2, 1, kGreen);
    const std::string danger = Quad("danger", 0, -1, 2, 1, kYellow);
    return Build(position + "<CharacterStatsComponent><Health>" + std::to_string(health) +
                 "</Health><TotalHealth>" + std::to_string(total) +
                 "</TotalHealth></CharacterStatsComponent><OrientationRelationComponent/>"
                 "<StatsRenderComponent><FullOneHealthMeshObj>" + full + "</FullOneHealthMeshObj>"
                 "<EmptyOneHealthMeshObj>" + empty + "</EmptyOneHealthMeshObj><DangerMeshObj>" + danger +
                 "</DangerMeshObj><StatsType>" + type + "</StatsType>"
                 "<VertexShader>data/shaders/mesh_lit_vs.cso</VertexShader>"
                 "<PixelShader>data/shaders/mesh_lit_ps.cso</PixelShader>" + extra + "</StatsRenderComponent>");
  }

  static float CellX(const std::shared_ptr<StatsRenderComponent>& stats, std::size_t cell) {
    const auto* node = static_cast<SceneNode*>(stats->GetRoot()->GetChildren().at(cell).get());
    return node->VGetNodeProperties()->GetToWorld()._41;
  }
};

TEST_F(EffectsDisplayTest, HeartRowIsLaidOutFromTheStatisticsAndRefreshedWhileTheLevelRuns) {
  const auto actor = Markers("BasicHealth", 2, 3, "<Gap>0.5</Gap>");
  const auto stats = ComponentOf<StatsRenderComponent>(actor);
  ASSERT_NE(stats->GetRoot(), nullptr);
  ASSERT_EQ(stats->GetRoot()->GetChildren().size(), 3u);
  const float expected[] = {-3.5f, -1.0f, 1.5f};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(CellX(stats, i), expected[i]) << i;
    EXPECT_EQ(stats->GetFullHearts()[i]->VGetNodeProperties()->IsVisible(), i < 2) << i;
    EXPECT_EQ(stats->GetEmptyHearts()[i]->VGetNodeProperties()->IsVisible(), i >= 2) << i;
  }
  // Two drawing nodes per cell (a full and an empty heart), each with its own mesh data.
  EXPECT_EQ(stats->GetMeshDataMap().size(), 6u);

  // Five cells when the health outgrows the total; an update refreshes the first three only.
  const auto five = Markers("BasicHealth", 5, 3);
  const auto fiveStats = ComponentOf<StatsRenderComponent>(five);
  ASSERT_EQ(fiveStats->GetFullHearts().size(), 5u);
  ComponentOf<CharacterStatsComponent>(five)->AddHealth(-4);  // health 1 of 3
  fiveStats->VUpdate(0.0f);  // the level is not running: nothing changes
  EXPECT_TRUE(fiveStats->GetFullHearts()[1]->VGetNodeProperties()->IsVisible());
  logic->VSetLogicState(LogicState_Running);
  fiveStats->VUpdate(0.0f);
  const bool fullVisible[] = {true, false, false, true, true};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(fiveStats->GetFullHearts()[i]->VGetNodeProperties()->IsVisible(), fullVisible[i]) << i;
    EXPECT_EQ(fiveStats->GetEmptyHearts()[i]->VGetNodeProperties()->IsVisible(), !fullVisible[i]) << i;
  }
}

// Counts from the statistics as a careless or hostile file gives them: the row
// holds at most kMaxHealthCells cells (said once on standard error), negative
// counts build none, and no int value overflows the layout.
TEST_F(EffectsDisplayTest, HeartRowIsBoundedAndNegativeCountsBuildNoCell) {
  struct Case {
    int health;
    int total;
    std::size_t cells;
    bool said;
  };
  const int most = StatsRenderComponent::kMaxHealthCells;
  const Case cases[] = {
      {1000000000, 1000000000, std::size_t(most), true},
      {INT_MAX, 3, std::size_t(most), true},
      {2, most, std::size_t(most), false},
      {INT_MIN, INT_MIN, 0, false},
      {-5, 0, 0, false},
      {INT_MIN, 2, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.health) + " of " + std::to_string(c.total));
    ::testing::internal::CaptureStderr();
    const auto actor = Markers("BasicHealth", c.health, c.total);
    const std::string said = ::testing::internal::GetCapturedStderr();
    const auto stats = ComponentOf<StatsRenderComponent>(actor);
    ASSERT_NE(stats->GetRoot(), nullptr);
    EXPECT_EQ(stats->GetRoot()->GetChildren().size(), c.cells);
    EXPECT_EQ(stats->GetFullHearts().size(), c.cells);
    EXPECT_EQ(said.find("StatsRenderComponent shows " + std::to_string(most) + " hearts") != std::string::npos, c.said)
        << said;
    // Centred: the first cell starts where the last one (2 wide at scale 1) ends, mirrored.
    if (c.cells > 0) {
      EXPECT_FLOAT_EQ(CellX(stats, 0), -(CellX(stats, c.cells - 1) + 2.0f)) << "the row is centred";
    }
    logic->VSetLogicState(LogicState_Running);
    stats->VUpdate(0.0f);
  }
}

TEST_F(EffectsDisplayTest, DangerMarkFollowsTheFlagAndOtherTypesOrMissingModelsBuildOnlyTheRoot) {
  const auto actor = Markers("BasicDanger", 1, 1);
  const auto stats = ComponentOf<StatsRenderComponent>(actor);
  ASSERT_NE(stats->GetDangerNode(), nullptr);
  EXPECT_FLOAT_EQ(CellX(stats, 0), -1.0f);
  logic->VSetLogicState(LogicState_Running);
  stats->VUpdate(0.0f);
  EXPECT_FALSE(stats->GetDangerNode()->VGetNodeProperties()->IsVisible());

  // The flag comes from the danger test, which runs with the enemies near the character.
  TiXmlDocument named;
  named.Parse("<Actor name=\"hero\"/>");
  const std::string file = folder.Write("danger_character.xml",
      "<Actor type=\"T\"><TransformComponent/><CharacterStatsComponent><Danger>1</Danger></CharacterStatsComponent>"
      "<OrientationRelationComponent/><StatsRenderComponent><StatsType>BasicDanger</StatsType><DangerMeshObj>" +
          folder.Path("danger.obj") + "</DangerMeshObj></StatsRenderComponent></Actor>");
  const auto hero = logic->VBuildActor(file, named.RootElement(), nullptr, 0);
  ASSERT_NE(hero, nullptr);
  Build("<TransformComponent><Position x=\"0.5\" y=\"0\" z=\"0\"/></TransformComponent>"
        "<EnemyComponent><EnemyTarget>hero</EnemyTarget></EnemyComponent>");
  const auto heroStats = ComponentOf<CharacterStatsComponent>(hero);
  const auto heroMarks = ComponentOf<StatsRenderComponent>(hero);
  heroStats->VUpdate(0.0f);
  ASSERT_TRUE(heroStats->GetDanger());
  heroMarks->VUpdate(0.0f);
  EXPECT_TRUE(heroMarks->GetDangerNode()->VGetNodeProperties()->IsVisible());
  // The enemy goes away: the mark is gone in the first update that finds the flag false.
  ComponentOf<TransformComponent>(hero)->SetPosition(XMFLOAT3(50, 0, 0));
  heroStats->VUpdate(0.0f);
  ASSERT_FALSE(heroStats->GetDanger());
  heroMarks->VUpdate(0.0f);
  EXPECT_FALSE(heroMarks->GetDangerNode()->VGetNodeProperties()->IsVisible());

  const auto mana = ComponentOf<StatsRenderComponent>(Markers("BasicMana", 2, 2));
  ASSERT_NE(mana->GetRoot(), nullptr);
  EXPECT_TRUE(mana->GetRoot()->GetChildren().empty());
  // A heart model that did not import: the row cannot be built, only the root.
  const auto broken = Build(Transform(0, 0, 8) +
                            "<CharacterStatsComponent/><OrientationRelationComponent/><StatsRenderComponent>"
                            "<FullOneHealthMeshObj>no_such.obj</FullOneHealthMeshObj></StatsRenderComponent>");
  const auto brokenStats = ComponentOf<StatsRenderComponent>(broken);
  ASSERT_NE(brokenStats->GetRoot(), nullptr);
  EXPECT_TRUE(brokenStats->GetRoot()->GetChildren().empty());
  brokenStats->VUpdate(0.0f);  // places the root and touches no cell
  // Without statistics there is no tree at all, and without an orientation the update places nothing.
  const auto bare = Build(Transform(0, 0, 8) + "<StatsRenderComponent/>");
  EXPECT_EQ(ComponentOf<StatsRenderComponent>(bare)->GetRoot(), nullptr);
  const auto unoriented = Build(Transform(0, 0, 8) + "<CharacterStatsComponent/><StatsRenderComponent>"
                                "<FullOneHealthMeshObj>" + folder.Path("full.obj") + "</FullOneHealthMeshObj>"
                                "<EmptyOneHealthMeshObj>" + folder.Path("empty.obj") +
                                "</EmptyOneHealthMeshObj></StatsRenderComponent>");
  const auto unorientedStats = ComponentOf<StatsRenderComponent>(unoriented);
  unorientedStats->VUpdate(0.0f);
  EXPECT_FLOAT_EQ(unorientedStats->GetPlacement()._43, 0.0f);
}

TEST_F(EffectsDisplayTest, SeenFromStraightAboveTheMarkerTakesTheOrientationAxes) {
  const auto actor = Markers("BasicHealth", 1, 1, "<Height>2</Height>", Transform(0, 0, 0));
  const auto stats = ComponentOf<StatsRenderComponent>(actor);
  logic->VSetLogicState(LogicState_Running);
  LookFrom(XMVectorSet(0, 10, 0, 0), XMVectorSet(0, -1, 0, 0), XMVectorSet(0, 0, 1, 0));
  stats->VUpdate(0.0f);
  const XMFLOAT4X4& m = stats->GetPlacement();
  // Rows right (1, 0, 0), up (0, 1, 0), at (0, 0, 1) and the actor's place 2 up.
  const float expected[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 2, 0, 1}};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(m.m[r][c], expected[r][c], 1e-5f) << r << "," << c;
  }
  // From the side, the cross products: the view along +z gives right +x, at +z; along -x gives right +z.
  LookFrom(XMVectorSet(10, 0, 0, 0), XMVectorSet(-1, 0, 0, 0));
  stats->VUpdate(0.0f);
  EXPECT_NEAR(stats->GetPlacement()._13, 1.0f, 1e-5f);
  EXPECT_NEAR(stats->GetPlacement()._31, -1.0f, 1e-5f);
  const XMFLOAT4X4& toWorld = stats->GetRoot()->VGetNodeProperties()->GetToWorld();
  EXPECT_NEAR(toWorld._42, 2.0f, 1e-5f);

  // The placement's other forms: as a matrix, transposed, inverted (as a matrix and stored).
  XMFLOAT4X4 asMatrix, transposed, inverse;
  XMStoreFloat4x4(&asMatrix, stats->GetPlacementXM());
  XMStoreFloat4x4(&transposed, stats->GetPlacementTransposeXM());
  XMStoreFloat4x4(&inverse, stats->GetPlacementInverseXM());
  const XMFLOAT4X4 storedInverse = stats->GetPlacementInverse();
  XMFLOAT4X4 product;
  XMStoreFloat4x4(&product, XMMatrixMultiply(stats->GetPlacementXM(), XMLoadFloat4x4(&storedInverse)));
  const XMFLOAT4X4& placement = stats->GetPlacement();
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(asMatrix.m[r][c], placement.m[r][c]) << r << "," << c;
      EXPECT_EQ(transposed.m[r][c], placement.m[c][r]) << r << "," << c;
      EXPECT_EQ(storedInverse.m[r][c], inverse.m[r][c]) << r << "," << c;
      EXPECT_NEAR(product.m[r][c], r == c ? 1.0f : 0.0f, 1e-5f) << r << "," << c;
    }
  }
  // The inverse takes the marker's place (2 up) back to the origin.
  EXPECT_NEAR(storedInverse._42, -2.0f, 1e-5f);
}

TEST_F(EffectsDisplayTest, HeartRowFacesTheCameraFromTwoPlaces) {
  AmbientLight(1.0f);
  const auto actor = Markers("BasicHealth", 2, 3, "<Gap>0.5</Gap>");
  const auto stats = ComponentOf<StatsRenderComponent>(actor);
  logic->VSetLogicState(LogicState_Running);
  // Cells at x -3.5, -1 and 1.5, two units wide, 8 in front: centres at columns 306, 400 and 494.
  const int columns[] = {306, 400, 494};
  const Rgba colours[] = {kRed, kRed, kGreen};
  stats->VUpdate(0.0f);
  std::vector<Rgba> pixels = Frame();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Near(Pixel(pixels, columns[i], 300), colours[i], 3)) << i;
  EXPECT_TRUE(Near(Pixel(pixels, 200, 300), kClear));

  // From the side the row placed for the old camera is seen edge on: nothing there.
  LookFrom(XMVectorSet(8, 0, 8, 0), XMVectorSet(-1, 0, 0, 0));
  pixels = Frame();
  EXPECT_TRUE(Near(Pixel(pixels, columns[0], 300), kClear));
  // The update turns it to face the new place.
  stats->VUpdate(0.0f);
  pixels = Frame();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Near(Pixel(pixels, columns[i], 300), colours[i], 3)) << i;

  // The pipelines take the marker's own fog and the identity texture transform.
  const D3D11StatPipeline* heart = FirstPipeline(*stats->GetFullHearts()[0]);
  ASSERT_NE(heart, nullptr);
  EXPECT_FLOAT_EQ(heart->GetLightConstants().fogStart, 10.0f);
  EXPECT_FLOAT_EQ(heart->GetLightConstants().fogRange, 100.0f);
  EXPECT_FLOAT_EQ(heart->GetVertexConstants().textureTransform._11, 1.0f);
  EXPECT_FLOAT_EQ(heart->GetVertexConstants().textureTransform._44, 1.0f);
  EXPECT_TRUE(heart->GetTextureEntry(0).bound);
  EXPECT_FALSE(heart->GetTextureEntry(1).bound);
  EXPECT_TRUE(heart->GetTextureEntry(2).bound);
}

class SkyDisplayTest : public EffectsDisplayTest {
 protected:
  std::shared_ptr<SkyRenderComponent> Sky(const std::string& settings = "") {
    const auto actor = Build("<TransformComponent/><SkyRenderComponent>"
                             "<VertexShader>data/shaders/sky_vs.cso</VertexShader>"
                             "<PixelShader>data/shaders/sky_ps.cso</PixelShader><SkyCubeMap>" OSTREL_RUNTIME_DIR
                             "/data/textures/sky_cube.dds</SkyCubeMap>" + settings + "</SkyRenderComponent>");
    return ComponentOf<SkyRenderComponent>(actor);
  }
  // The colours in the middle of the faces of the cube map the content script makes.
  static constexpr Rgba kFaces[6] = {{230, 90, 60, 255},  {60, 200, 210, 255}, {150, 200, 255, 255},
                                     {110, 80, 50, 255},  {80, 190, 90, 255},  {200, 90, 200, 255}};
};

TEST_F(SkyDisplayTest, DefaultSphereAndEachAxisShowingItsFace) {
  const auto sky = Sky();
  const auto node = std::dynamic_pointer_cast<D3D11SkyPipeline>(sky->VGetSceneNode());
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetVertexCount(), 901u);
  EXPECT_EQ(node->GetIndexCount(), 5220u);
  EXPECT_EQ(node->VGetNodeProperties()->GetRenderPass(), RenderPass_Sky);
  EXPECT_FLOAT_EQ(node->GetRadius(), 1000.0f);
  EXPECT_EQ(node->VGetNodeProperties()->GetActorId(), 0u);

  const XMVECTOR axes[6] = {XMVectorSet(1, 0, 0, 0),  XMVectorSet(-1, 0, 0, 0), XMVectorSet(0, 1, 0, 0),
                            XMVectorSet(0, -1, 0, 0), XMVectorSet(0, 0, 1, 0),  XMVectorSet(0, 0, -1, 0)};
  for (int face = 0; face < 6; ++face) {
    SCOPED_TRACE(face);
    const bool vertical = face == 2 || face == 3;
    LookFrom(XMVectorZero(), axes[face], vertical ? XMVectorSet(0, 0, 1, 0) : XMVectorSet(0, 1, 0, 0));
    const std::vector<Rgba> pixels = Frame();
    EXPECT_TRUE(Near(Pixel(pixels, 400, 300), kFaces[face], 3)) << int(Pixel(pixels, 400, 300).r) << " "
                                                                 << int(Pixel(pixels, 400, 300).g) << " "
                                                                 << int(Pixel(pixels, 400, 300).b);
    // The sky covers the whole view: no clear colour at the corners.
    EXPECT_FALSE(Near(Pixel(pixels, 5, 5), kClear, 10));
  }
}

TEST_F(SkyDisplayTest, NearerMeshesHideTheSkyAndTheSkyStaysAtTheOrigin) {
  Sky();
  const std::string quad = Quad("wall", -1, -1, 1, 1, kBlue);
  Build(Transform(0, 0, 5) + "<MeshComponent><Obj>" + quad +
        "</Obj></MeshComponent><MeshRenderComponent><VertexShader>data/shaders/mesh_unlit_vs.cso</VertexShader>"
        "<PixelShader>data/shaders/mesh_unlit_ps.cso</PixelShader><Radius>auto</Radius></MeshRenderComponent>");
  std::vector<Rgba> pixels = Frame();
  EXPECT_TRUE(Near(Pixel(pixels, 400, 300), kBlue, 3));
  EXPECT_TRUE(Near(Pixel(pixels, 500, 300), kFaces[4], 3));

  // 900 along x and looking along +z, the view ray meets the sphere around the
  // origin where x is the largest axis: the +x face. A sky that followed the
  // camera would show +z.
  LookFrom(XMVectorSet(900, 0, 0, 0), XMVectorSet(0, 0, 1, 0));
  pixels = Frame();
  EXPECT_TRUE(Near(Pixel(pixels, 400, 300), kFaces[0], 3))
      << int(Pixel(pixels, 400, 300).r) << " " << int(Pixel(pixels, 400, 300).g) << " " << int(Pixel(pixels, 400, 300).b);
}

TEST_F(SkyDisplayTest, UploadedWorldIsTheIdentityWhereverTheCameraIs) {
  const auto sky = Sky("<SkySphereSliceCount>0</SkySphereSliceCount><SkySphereStackCount>0</SkySphereStackCount>");
  const auto node = std::dynamic_pointer_cast<D3D11SkyPipeline>(sky->VGetSceneNode());
  ASSERT_NE(node, nullptr);
  // Counts below a sphere's least were raised to 1 slice and 2 stacks: 4 vertices, 6 indices.
  EXPECT_EQ(node->GetVertexCount(), 4u);
  EXPECT_EQ(node->GetIndexCount(), 6u);
  LookFrom(XMVectorSet(3, 4, 5, 0), XMVectorSet(0, 0, 1, 0));
  Frame();
  const CB_VS_VertexShader& image = node->GetVertexConstants();
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      const float identity = r == c ? 1.0f : 0.0f;
      EXPECT_FLOAT_EQ(image.world.m[r][c], identity);
      EXPECT_FLOAT_EQ(image.worldInverse.m[r][c], identity);
      EXPECT_FLOAT_EQ(image.shadowTransform.m[r][c], identity);
      EXPECT_FLOAT_EQ(image.textureTransform.m[r][c], identity);
    }
  }
  EXPECT_FLOAT_EQ(image.ambient.x, 1.0f);
  EXPECT_FLOAT_EQ(image.specular.w, 1.0f);
}

// A cube map the sky cannot use is said once with its file and the sky without
// its picture; a file that does not load is not also called a flat image.
TEST_F(SkyDisplayTest, ACubeMapItCannotUseIsSaidOnceWithTheFile) {
  std::ifstream in(OSTREL_RUNTIME_DIR "/data/textures/sky_cube.dds", std::ios::binary);
  std::vector<std::uint8_t> unknownFormat{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_GT(unknownFormat.size(), 128u);
  // The same texels behind a DX10 header that names format 9999.
  const std::uint32_t dx10[] = {9999, 3, 4, 1, 0};
  unknownFormat.insert(unknownFormat.begin() + 128, reinterpret_cast<const std::uint8_t*>(dx10),
                       reinterpret_cast<const std::uint8_t*>(dx10) + sizeof(dx10));
  const std::uint32_t fourCC[] = {0x4, 0x30315844};  // the pixel format's flags and "DX10"
  std::memcpy(unknownFormat.data() + 80, fourCC, sizeof(fourCC));
  struct Case {
    std::string file;
    std::string said;  // after the quoted file
  };
  const std::string flat = Atlas("flat.png", 1, 1, {kRed});
  const std::string missing = folder.Path("missing.dds");
  const Case cases[] = {
      {folder.Write("format_9999.dds", unknownFormat),
       ": DXGI format 9999 is not one the loader reads; the sky has no picture\n"},
      {missing, ": no such file; the sky has no picture\n"},
      {flat, " is not a cube map: the sky has no picture\n"},
      {OSTREL_RUNTIME_DIR "/data/textures/sky_cube.dds", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ::testing::internal::CaptureStderr();
    for (int sky = 0; sky < 2; ++sky) {
      Build("<TransformComponent/><SkyRenderComponent><VertexShader>data/shaders/sky_vs.cso</VertexShader>"
            "<PixelShader>data/shaders/sky_ps.cso</PixelShader><SkyCubeMap>" + c.file +
            "</SkyCubeMap></SkyRenderComponent>");
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said.empty() ? "" : "Texture \"" + c.file + "\"" + c.said);
  }
}

class SmokeDisplayTest : public EffectsDisplayTest {
 protected:
  std::shared_ptr<SmokeComponent> Smoke(const std::string& position, int columns, int rows,
                                        const std::vector<Rgba>& frames) {
    const std::string atlas = Atlas("atlas.png", columns, rows, frames);
    const auto actor = Build(position + "<SmokeComponent><AtlasName>" + atlas + "</AtlasName><AtlasWidth>" +
                             std::to_string(columns) + "</AtlasWidth><AtlasHeight>" + std::to_string(rows) +
                             "</AtlasHeight><VertexShader>data/shaders/smoke_vs.cso</VertexShader>"
                             "<GeometryShader>data/shaders/smoke_gs.cso</GeometryShader>"
                             "<PixelShader>data/shaders/smoke_ps.cso</PixelShader></SmokeComponent>");
    return ComponentOf<SmokeComponent>(actor);
  }
};

TEST_F(SmokeDisplayTest, SpriteOfTheParticleSizeFadesAndRunsThroughTheAtlas) {
  // The start point 0.25 above the actor: the particles are born at (0, 0, 5).
  const auto smoke = Smoke(Transform(0, -0.25f, 5), 2, 2, {kRed, kGreen, kBlue, kYellow});
  ASSERT_NE(smoke, nullptr);
  const auto node = std::dynamic_pointer_cast<D3D11GeometryPipeline>(smoke->VGetSceneNode());
  ASSERT_NE(node, nullptr);
  EXPECT_FLOAT_EQ(node->GetInverseAtlasWidth(), 0.5f);
  EXPECT_FLOAT_EQ(node->GetInverseAtlasHeight(), 0.5f);
  // Every particle but the first behind the camera.
  for (std::size_t i = 1; i < smoke->GetParticles().size(); ++i) smoke->GetParticles()[i]->SetPosition(0, 0, -10);
  Particle& particle = *smoke->GetParticles()[0];

  struct Case {
    float age;  // of a lifetime of 1
    Rgba frame;
  };
  // Frame floor((1 - life) x 4); alpha the remaining life.
  const Case cases[] = {{0.0f, kRed}, {0.4f, kGreen}, {0.6f, kBlue}, {0.9f, kYellow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    particle.SetLifetime(1.0f);
    particle.ResetAge();
    particle.Integrate(c.age);
    particle.SetPosition(0, 0, 5);
    const float life = 1.0f - c.age;
    const Rgba expected = Over(c.frame, life, kClear);
    const std::vector<Rgba> pixels = Frame();
    // A quad 1 wide and high (the radius) 5 ahead: 60 pixels around the middle.
    for (const auto& [x, y] : {std::pair{400, 300}, {375, 300}, {425, 300}, {400, 275}, {400, 325}}) {
      EXPECT_TRUE(Near(Pixel(pixels, x, y), expected, 3))
          << x << "," << y << ": " << int(Pixel(pixels, x, y).r) << " " << int(Pixel(pixels, x, y).g) << " "
          << int(Pixel(pixels, x, y).b);
    }
    for (const auto& [x, y] : {std::pair{364, 300}, {436, 300}, {400, 264}, {400, 336}}) {
      EXPECT_TRUE(Near(Pixel(pixels, x, y), kClear)) << x << "," << y;
    }
  }
  // The node leaves the geometry stage empty for the draws after it.
  ID3D11GeometryShader* geometry = nullptr;
  renderer->GetDeviceContext()->GSGetShader(&geometry, nullptr, nullptr);
  EXPECT_EQ(geometry, nullptr);
  if (geometry != nullptr) geometry->Release();
}

TEST_F(SmokeDisplayTest, SixteenPointsGoUpFarthestFirst) {
  const auto smoke = Smoke(Transform(0, 0, 0), 1, 1, {kRed});
  const auto node = std::dynamic_pointer_cast<D3D11GeometryPipeline>(smoke->VGetSceneNode());
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetVertexCapacity(), 16u);  // 384 bytes
  EXPECT_EQ(node->VGetNodeProperties()->GetRenderPass(), RenderPass_Actor);
  EXPECT_EQ(node->GetName(), "SmokeComponent");
  for (std::size_t i = 0; i < 16; ++i) {
    smoke->GetParticles()[i]->SetPosition(float(i % 3), 0.0f, float((i * 7) % 16) + 1.0f);
  }
  Frame();
  const std::vector<SmokeVertex>& uploaded = node->GetUploadedVertices();
  ASSERT_EQ(node->GetVertexCount(), 16u);
  ASSERT_EQ(uploaded.size(), 16u);
  for (std::size_t i = 1; i < uploaded.size(); ++i) {
    EXPECT_GT(uploaded[i - 1].position.z, uploaded[i].position.z) << i;
  }
  EXPECT_FLOAT_EQ(node->GetBillboardConstants().eyePosition.w, 1.0f);
  // Seen from +z looking back, the order turns round: depth is measured along the view.
  LookFrom(XMVectorSet(0, 0, 40, 0), XMVectorSet(0, 0, -1, 0));
  Frame();
  for (std::size_t i = 1; i < uploaded.size(); ++i) {
    EXPECT_LT(uploaded[i - 1].position.z, uploaded[i].position.z) << i;
  }
  EXPECT_FLOAT_EQ(node->GetBillboardConstants().eyePosition.z, 40.0f);
}

TEST_F(SmokeDisplayTest, AtlasSizesBelowOneCountAsOneFrame) {
  const std::string atlas = Atlas("one.png", 1, 1, {kRed});
  const auto actor = Build(Transform(0, 0, 0) + "<SmokeComponent><AtlasName>" + atlas +
                           "</AtlasName><AtlasWidth>0</AtlasWidth><AtlasHeight>-3</AtlasHeight></SmokeComponent>");
  const auto smoke = ComponentOf<SmokeComponent>(actor);
  const auto node = std::dynamic_pointer_cast<D3D11GeometryPipeline>(smoke->VGetSceneNode());
  ASSERT_NE(node, nullptr);
  EXPECT_FLOAT_EQ(node->GetInverseAtlasWidth(), 1.0f);
  EXPECT_FLOAT_EQ(node->GetInverseAtlasHeight(), 1.0f);
  EXPECT_FLOAT_EQ(node->GetBillboardConstants().atlasInverseSize.x, 1.0f);
}

TEST_F(EffectsDisplayTest, BasicPipelineLightsByDirectionalLightsAndBlendsByTheComponentAlpha) {
  AmbientLight(0.2f, 0.5f);
  const auto actor = Build(Transform(0, 0, 5) + "<MeshRenderComponent><Color r=\"1\" g=\"1\" b=\"1\" a=\"0.5\"/>"
                                                "</MeshRenderComponent>");
  const auto component = ComponentOf<MeshRenderComponent>(actor);
  ASSERT_NE(component, nullptr);

  MeshData mesh;
  ShapeGenerator().MakeQuad(mesh);
  const Color texel(200, 100, 50, 255);
  mesh.AddTexture(TextureType_Diffuse, MaterialTexture(renderer->GetDevice(), &texel, TextureType_Diffuse, 0));
  auto vertexShader = std::make_shared<VertexShader>();
  ASSERT_TRUE(vertexShader->Initialize(renderer->GetDevice(), ShaderDesc()
                                                                  .SetFilePath(L"data/shaders/mesh_unlit_vs.cso")
                                                                  .SetInputLayout(VertexInputLayout())));
  auto pixelShader = std::make_shared<PixelShader>();
  ASSERT_TRUE(pixelShader->Initialize(renderer->GetDevice(), ShaderDesc().SetFilePath(L"data/shaders/mesh_unlit_ps.cso")));
  // Below a node of the actor's component: the pipeline finds its actor through it.
  auto parent = std::make_shared<SceneNode>(component.get(), RenderPass_Actor, nullptr);
  const XMMATRIX local = XMMatrixScaling(2, 1, 1) * XMMatrixTranslation(0.5f, 0, 0);
  auto basic = std::make_shared<D3D11BasicPipeline>(mesh, pixelShader, vertexShader, local, XMMatrixIdentity(), true);
  parent->VAttachChild(basic);
  parent->SetRadius(10.0f);
  view->GetScene()->AddNode(actor->GetId(), 12345, parent);

  const std::vector<Rgba> pixels = Frame();
  // Light 0.2 + 0.5 x max(dot(n, -direction), 0) = 0.7 on a quad facing the light, alpha 0.5 over the clear colour.
  const Rgba lit{140, 70, 35, 255};
  EXPECT_TRUE(Near(Pixel(pixels, 430, 300), Over(lit, 0.5f, kClear), 2))
      << int(Pixel(pixels, 430, 300).r) << " " << int(Pixel(pixels, 430, 300).g) << " " << int(Pixel(pixels, 430, 300).b);
  EXPECT_TRUE(Near(Pixel(pixels, 250, 300), kClear));

  // The inverse world matrix goes up transposed; the world matrix transposed as well.
  const XMMATRIX world = local * XMMatrixTranslation(0, 0, 5);
  XMFLOAT4X4 inverseTransposed;
  XMStoreFloat4x4(&inverseTransposed, XMMatrixTranspose(XMMatrixInverse(nullptr, world)));
  XMFLOAT4X4 worldTransposed;
  XMStoreFloat4x4(&worldTransposed, XMMatrixTranspose(world));
  const CB_VS_VertexShader& image = basic->GetVertexConstants();
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      EXPECT_NEAR(image.worldInverse.m[r][c], inverseTransposed.m[r][c], 1e-5f) << r << "," << c;
      EXPECT_NEAR(image.world.m[r][c], worldTransposed.m[r][c], 1e-5f) << r << "," << c;
    }
  }
  EXPECT_FLOAT_EQ(image.ambient.w, 0.5f);
  // One directional record copied, no count written.
  EXPECT_FLOAT_EQ(basic->GetLightConstants().directionalLights[0].ambient.x, 0.2f);
  EXPECT_FLOAT_EQ(basic->GetLightConstants().directionalLights[1].ambient.x, 0.0f);
}

TEST_F(EffectsDisplayTest, PipelinesThrowWithTheirNamesWhenABufferIsRefused) {
  MeshData empty;
  auto vertexShader = std::make_shared<VertexShader>();
  auto pixelShader = std::make_shared<PixelShader>();
  try {
    D3D11BasicPipeline basic(empty, pixelShader, vertexShader, XMMatrixIdentity(), XMMatrixIdentity(), true);
    ADD_FAILURE() << "no throw";
  } catch (const COMException& error) {
    const std::wstring text = error.what();
    EXPECT_NE(text.find(L"Failed to create vertex buffer"), std::wstring::npos);
    EXPECT_NE(text.find(L"D3D11BasicPipeline::D3D11BasicPipeline"), std::wstring::npos);
  }
}

TEST_F(EffectsDisplayTest, ContentActorsBuildAndDraw) {
  // The level's own sky and smoke actor files, from the staged content.
  const std::string root = OSTREL_RUNTIME_DIR;
  const auto sky = logic->VBuildActor(root + "/data/actors/sky.xml", nullptr, nullptr, 0);
  ASSERT_NE(sky, nullptr);
  const auto smoke = logic->VBuildActor(root + "/data/actors/smoke.xml", nullptr, nullptr, 0);
  ASSERT_NE(smoke, nullptr);
  EXPECT_NE(ComponentOf<SkyRenderComponent>(sky)->VGetSceneNode(), nullptr);
  const auto smokeComponent = ComponentOf<SmokeComponent>(smoke);
  EXPECT_EQ(smokeComponent->GetAtlasWidth(), 4);
  ASSERT_NE(smokeComponent->VGetSceneNode(), nullptr);
  // The marker models import with their three meshes' worth of drawing nodes.
  const auto markers = Build(Transform(0, 0, 8) +
                             "<CharacterStatsComponent><Health>1</Health><TotalHealth>2</TotalHealth>"
                             "</CharacterStatsComponent><OrientationRelationComponent/><StatsRenderComponent>"
                             "<FullOneHealthMeshObj>" + root + "/data/models/heart_full.obj</FullOneHealthMeshObj>"
                             "<EmptyOneHealthMeshObj>" + root + "/data/models/heart_empty.obj</EmptyOneHealthMeshObj>"
                             "<DangerMeshObj>" + root + "/data/models/danger_mark.obj</DangerMeshObj>"
                             "</StatsRenderComponent>");
  const auto stats = ComponentOf<StatsRenderComponent>(markers);
  for (auto slot : {StatsRenderComponent::Model_FullHeart, StatsRenderComponent::Model_EmptyHeart,
                    StatsRenderComponent::Model_Danger}) {
    EXPECT_NE(stats->GetModelScene(slot), nullptr) << slot;
  }
  EXPECT_EQ(stats->GetFullHearts().size(), 2u);
  const std::vector<Rgba> pixels = Frame();
  // The sky fills what nothing else covers: no clear colour left.
  EXPECT_FALSE(Near(Pixel(pixels, 5, 5), kClear, 10));
}

}  // namespace
