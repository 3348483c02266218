// The unlit mesh node on a real window: its thirteen bindables, its draw, the
// light records it uploads, and the pictures a textured quad actor built from
// XML gives through the renderer and the scene.
#include "components/render/d3d11_mesh.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bindable/blend_state_bindable.h"
#include "bindable/depth_stencil_state_bindable.h"
#include "bindable/index_buffer_bindable.h"
#include "bindable/input_layout_bindable.h"
#include "bindable/pixel_constant_buffer_bindable.h"
#include "bindable/pixel_shader_bindable.h"
#include "bindable/rasterizer_state_bindable.h"
#include "bindable/sampler_state_bindable.h"
#include "bindable/shader_resource_bindable.h"
#include "bindable/topology_bindable.h"
#include "bindable/vertex_buffer_bindable.h"
#include "bindable/vertex_constant_buffer_bindable.h"
#include "bindable/vertex_shader_bindable.h"
#include "components/render/light_render_component.h"
#include "components/render/mesh_render_component.h"
#include "nodes/light_manager.h"
#include "tests/components/render_display_fixture.h"
#include "tests/platform/dxtk/image_files.h"

namespace {

using namespace DirectX;
using component_test::ComponentOf;
using component_test::Transform;
using gpu_test::Rgba;

// The quadrants of the test texture, as its image shows them.
constexpr Rgba kTopLeft{220, 40, 40, 255};
constexpr Rgba kTopRight{40, 200, 60, 255};
constexpr Rgba kBottomLeft{240, 240, 240, 255};
constexpr Rgba kBottomRight{250, 160, 20, 255};

class MeshDisplayTest : public component_test::RenderDisplayTest {
 protected:
  // An 8x8 image, each 4x4 quadrant one colour, top row first; and a quad of
  // half-size 1 authored as model files are (right-handed, counter-clockwise,
  // V up) whose material names the image.
  std::string QuadModel() {
    std::vector<std::uint8_t> texels;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const Rgba c = y < 4 ? (x < 4 ? kTopLeft : kTopRight) : (x < 4 ? kBottomLeft : kBottomRight);
        texels.insert(texels.end(), {c.r, c.g, c.b, c.a});
      }
    }
    const std::string image = folder.Write("quadrants.png", EncodeImage(ImageFileKind::Png, 8, 8, 4, texels));
    folder.Write("quad.mtl", "newmtl quad\nKd 1 1 1\nmap_Kd " + image + "\n");
    return folder.Write("quad.obj",
                        "mtllib quad.mtl\nv -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                        "vn 0 0 1\nusemtl quad\nf 1/1/1 2/2/1 3/3/1 4/4/1\n");
  }

  // The quad actor at (x, y, z) with the render settings given.
  std::shared_ptr<Actor> QuadActor(float x, float y, float z, const std::string& settings) {
    return Build(Transform(x, y, z) + "<MeshComponent><Obj>" + QuadModel() +
                 "</Obj></MeshComponent><MeshRenderComponent>"
                 "<VertexShader>data/shaders/mesh_unlit_vs.cso</VertexShader>"
                 "<PixelShader>data/shaders/mesh_unlit_ps.cso</PixelShader>" +
                 settings + "</MeshRenderComponent>");
  }

  // The quad's drawing node: the importer puts an OBJ file's meshes under a child of its root.
  std::shared_ptr<D3D11Mesh> FirstMesh(const std::shared_ptr<Actor>& actor) {
    return FirstMeshBelow(ComponentOf<MeshRenderComponent>(actor)->VGetSceneNode());
  }
  static std::shared_ptr<D3D11Mesh> FirstMeshBelow(const std::shared_ptr<SceneNode>& node) {
    if (!node) return nullptr;
    if (auto mesh = std::dynamic_pointer_cast<D3D11Mesh>(node)) return mesh;
    for (const auto& child : node->GetChildren()) {
      if (auto mesh = FirstMeshBelow(std::dynamic_pointer_cast<SceneNode>(child))) return mesh;
    }
    return nullptr;
  }

  std::shared_ptr<Actor> DirectionalLight(float diffuse, const std::string& transform = Transform(0, 0, 0)) {
    const std::string d = std::to_string(diffuse);
    return Build(transform + "<LightRenderComponent><Light type=\"DirectionalLight\"><Ambient r=\"0.2\" g=\"0.2\" "
                             "b=\"0.2\" a=\"1\"/><Diffuse r=\"" + d + "\" g=\"" + d + "\" b=\"" + d +
                 "\" a=\"1\"/></Light></LightRenderComponent>");
  }

  // The centres of the four quadrants of a quad of half-size 1 at (x, 0, 2).
  static void ExpectQuadrants(const std::vector<Rgba>& pixels, int centreColumn, Rgba topLeft, Rgba topRight,
                              Rgba bottomLeft, Rgba bottomRight) {
    const std::pair<std::pair<int, int>, Rgba> expected[] = {{{centreColumn - 75, 225}, topLeft},
                                                             {{centreColumn + 75, 225}, topRight},
                                                             {{centreColumn - 75, 375}, bottomLeft},
                                                             {{centreColumn + 75, 375}, bottomRight}};
    for (const auto& [place, color] : expected) {
      const Rgba seen = Pixel(pixels, place.first, place.second);
      EXPECT_TRUE(Near(seen, color)) << "at " << place.first << ", " << place.second << ": " << seen << " instead of "
                                     << color;
    }
  }
  static Rgba Scaled(Rgba c, float f) {
    auto s = [f](std::uint8_t v) { return static_cast<std::uint8_t>(v * f + 0.5f); };
    return {s(c.r), s(c.g), s(c.b), 255};
  }
  static Rgba HalfWithClear(Rgba c) {
    auto h = [](std::uint8_t v, std::uint8_t w) { return static_cast<std::uint8_t>((v + w) / 2.0f + 0.5f); };
    return {h(c.r, kClear.r), h(c.g, kClear.g), h(c.b, kClear.b), 255};
  }
};

TEST_F(MeshDisplayTest, TheThirteenBindablesSitUnderTheirKeys) {
  auto actor = QuadActor(0, 0, 2, "<AlphaBlend>true</AlphaBlend>");
  ASSERT_NE(actor, nullptr);
  auto mesh = FirstMesh(actor);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->GetBindableCount(), 13u);
  EXPECT_NE(dynamic_cast<BlendStateBindable*>(mesh->GetBindable(D3D11Mesh::kBlendState)), nullptr);
  EXPECT_NE(dynamic_cast<DepthStencilStateBindable*>(mesh->GetBindable(1)), nullptr);
  EXPECT_NE(dynamic_cast<IndexBufferBindable*>(mesh->GetBindable(2)), nullptr);
  EXPECT_NE(dynamic_cast<InputLayoutBindable*>(mesh->GetBindable(3)), nullptr);
  EXPECT_NE(dynamic_cast<PixelConstantBufferBindable<CB_PS_PixelShader_Light>*>(mesh->GetBindable(4)), nullptr);
  EXPECT_NE(dynamic_cast<PixelShaderBindable*>(mesh->GetBindable(5)), nullptr);
  EXPECT_NE(dynamic_cast<RasterizerStateBindable*>(mesh->GetBindable(6)), nullptr);
  EXPECT_NE(dynamic_cast<SamplerStateBindable*>(mesh->GetBindable(7)), nullptr);
  EXPECT_NE(dynamic_cast<ShaderResourceBindable*>(mesh->GetBindable(8)), nullptr);
  EXPECT_NE(dynamic_cast<TopologyBindable*>(mesh->GetBindable(9)), nullptr);
  EXPECT_NE(dynamic_cast<VertexBufferBindable*>(mesh->GetBindable(10)), nullptr);
  EXPECT_NE(dynamic_cast<VertexConstantBufferBindable<CB_VS_VertexShader>*>(mesh->GetBindable(11)), nullptr);
  EXPECT_NE(dynamic_cast<VertexShaderBindable*>(mesh->GetBindable(12)), nullptr);
  EXPECT_EQ(mesh->GetBindable(13), nullptr);

  // The draw asks for the mesh data's indices: two triangles.
  auto component = ComponentOf<MeshRenderComponent>(actor);
  EXPECT_EQ(mesh->GetIndexCount(), component->GetMeshData(mesh->GetMeshId()).GetIndices().size());
  EXPECT_EQ(mesh->GetIndexCount(), 6u);

  // The images given at creation: identity matrices and the default light.
  EXPECT_EQ(mesh->GetVertexConstants().world._11, 1.0f);
  EXPECT_FLOAT_EQ(mesh->GetPixelConstants().directionalLights[0].diffuse.x, 0.9f);
  EXPECT_FLOAT_EQ(mesh->GetPixelConstants().directionalLights[0].direction.y, -1.0f);
  EXPECT_FLOAT_EQ(mesh->GetPixelConstants().directionalLights[0].padding, 1.0f);
}

TEST_F(MeshDisplayTest, AQuadShowsItsTextureTheRightWayRoundAndMovesWithItsActor) {
  auto actor = QuadActor(0, 0, 2, "");
  ASSERT_NE(actor, nullptr);
  std::vector<Rgba> pixels = Frame();
  // The quad spans columns 250 to 550 and rows 150 to 450; the image's
  // top-left texel shows at the top-left as seen.
  ExpectQuadrants(pixels, 400, kTopLeft, kTopRight, kBottomLeft, kBottomRight);
  EXPECT_EQ(Pixel(pixels, 240, 300), kClear);
  EXPECT_EQ(Pixel(pixels, 560, 300), kClear);
  EXPECT_EQ(Pixel(pixels, 400, 140), kClear);
  EXPECT_EQ(Pixel(pixels, 400, 460), kClear);

  // Half a unit to the right at distance 2 is 75 columns.
  ComponentOf<TransformComponent>(actor)->SetPosition(XMFLOAT3(0.5f, 0, 2));
  pixels = Frame();
  ExpectQuadrants(pixels, 475, kTopLeft, kTopRight, kBottomLeft, kBottomRight);
  EXPECT_EQ(Pixel(pixels, 300, 300), kClear);
  // Inside the quadrant by more than half a texel (37.5 columns): the last
  // half texel blends with the wrapped-around left edge.
  EXPECT_TRUE(Near(Pixel(pixels, 580, 375), kBottomRight));
}

TEST_F(MeshDisplayTest, HalfAlphaBlendsHalfWithTheClearColourOnlyWhenAlphaBlendIsOn) {
  auto blended = QuadActor(0, 0, 2, "<Color a=\"0.5\"/><AlphaBlend>true</AlphaBlend>");
  ASSERT_NE(blended, nullptr);
  EXPECT_EQ(FirstMesh(blended)->GetAlpha(), 0.5f);
  std::vector<Rgba> pixels = Frame();
  ExpectQuadrants(pixels, 400, HalfWithClear(kTopLeft), HalfWithClear(kTopRight), HalfWithClear(kBottomLeft),
                  HalfWithClear(kBottomRight));
  EXPECT_FLOAT_EQ(FirstMesh(blended)->GetVertexConstants().ambient.w, 0.5f);

  logic->VDestroyActor(blended->GetId());
  auto opaque = QuadActor(0, 0, 2, "<Color a=\"0.5\"/><AlphaBlend>false</AlphaBlend>");
  ASSERT_NE(opaque, nullptr);
  pixels = Frame();
  ExpectQuadrants(pixels, 400, kTopLeft, kTopRight, kBottomLeft, kBottomRight);
}

TEST_F(MeshDisplayTest, AnAlphaSetAfterBuildingReachesTheNextFrame) {
  auto actor = QuadActor(0, 0, 2, "<AlphaBlend>true</AlphaBlend>");
  ASSERT_NE(actor, nullptr);
  ExpectQuadrants(Frame(), 400, kTopLeft, kTopRight, kBottomLeft, kBottomRight);
  ComponentOf<MeshRenderComponent>(actor)->SetAlpha(0.5f);
  ExpectQuadrants(Frame(), 400, HalfWithClear(kTopLeft), HalfWithClear(kTopRight), HalfWithClear(kBottomLeft),
                  HalfWithClear(kBottomRight));
  ComponentOf<MeshRenderComponent>(actor)->SetAlpha(0.0f);
  // Blending keeps the clear colour; the target's alpha takes the source's 0.
  const std::vector<Rgba> pixels = Frame();
  EXPECT_TRUE(Near(Pixel(pixels, 325, 225), kClear, 0));
  EXPECT_TRUE(Near(Pixel(pixels, 475, 375), kClear, 0));
}

TEST_F(MeshDisplayTest, AnInactiveComponentDrawsNothing) {
  auto actor = QuadActor(0, 0, 2, "<Active>false</Active>");
  ASSERT_NE(actor, nullptr);
  auto root = ComponentOf<MeshRenderComponent>(actor)->VGetSceneNode();
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(root->VGetNodeProperties()->IsVisible());
  EXPECT_NE(FirstMesh(actor), nullptr);
  const std::vector<Rgba> pixels = Frame();
  for (int y = 150; y < 450; y += 25) {
    for (int x = 250; x < 550; x += 25) ASSERT_EQ(Pixel(pixels, x, y), kClear) << x << ", " << y;
  }
}

TEST_F(MeshDisplayTest, ADirectionalLightShadesTheTexture) {
  // Along +z, against the quad's face: ambient 0.2 and diffuse 0.5 in full.
  auto light = DirectionalLight(0.5f);
  auto actor = QuadActor(0, 0, 2, "");
  ASSERT_NE(light, nullptr);
  ASSERT_NE(actor, nullptr);
  std::vector<Rgba> pixels = Frame();
  ExpectQuadrants(pixels, 400, Scaled(kTopLeft, 0.7f), Scaled(kTopRight, 0.7f), Scaled(kBottomLeft, 0.7f),
                  Scaled(kBottomRight, 0.7f));

  // Brighter at run time: the next frame's records carry the new colour.
  ComponentOf<LightRenderComponent>(light)->SetDiffuse(0.3f, 0.3f, 0.3f, 1.0f);
  pixels = Frame();
  ExpectQuadrants(pixels, 400, Scaled(kTopLeft, 0.5f), Scaled(kTopRight, 0.5f), Scaled(kBottomLeft, 0.5f),
                  Scaled(kBottomRight, 0.5f));
}

TEST_F(MeshDisplayTest, FiveDirectionalLightsFillThreeRecords) {
  for (int i = 1; i <= 5; ++i) ASSERT_NE(DirectionalLight(0.1f * i), nullptr);
  auto actor = QuadActor(0, 0, 2, "");
  ASSERT_NE(actor, nullptr);
  Frame();
  ASSERT_EQ(view->GetScene()->GetLightManager()->GetDirectionalLights().size(), 5u);
  const CB_PS_PixelShader_Light& uploaded = FirstMesh(actor)->GetPixelConstants();
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(uploaded.directionalLights[i].diffuse.x, 0.1f * (i + 1)) << i;
    EXPECT_FLOAT_EQ(uploaded.directionalLights[i].ambient.y, 0.2f) << i;
    EXPECT_NEAR(uploaded.directionalLights[i].direction.z, 1.0f, 1e-6f) << i;
  }
  EXPECT_EQ(uploaded.reserved.x, 0.0f);
  // The sum of the three saturates: the texture shows at full strength.
  ExpectQuadrants(Frame(), 400, kTopLeft, kTopRight, kBottomLeft, kBottomRight);
}

}  // namespace
