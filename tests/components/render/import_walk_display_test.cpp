// The import walk of the unlit mesh component, on models written by the
// tests: the node tree, the mesh ids, the radius, vertices without texture
// coordinates or normals, the material, and the actors it builds nothing for.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "components/render/d3d11_mesh.h"
#include "components/render/mesh_render_component.h"
#include "tests/components/render/model_files.h"
#include "tests/components/render_display_fixture.h"

namespace {

using namespace DirectX;
using component_test::ComponentOf;
using component_test::Transform;

// The render element is left open so each test can close it, with or without a Radius element in
// between.
constexpr const char* kMeshRender =
    "<MeshRenderComponent><VertexShader>data/shaders/mesh_unlit_vs.cso</VertexShader>"
    "<PixelShader>data/shaders/mesh_unlit_ps.cso</PixelShader>";

class ImportWalkTest : public component_test::RenderDisplayTest {
 protected:
  // Writes the scene into the fixture's folder and returns the path even when writing fails;
  // EXPECT_TRUE marks the failure without stopping the test.
  std::string Model(const std::string& name, aiScene* scene) {
    const std::string path = folder.Path(name);
    EXPECT_TRUE(model_files::WriteModel(scene, path));
    return path;
  }
  // Two quads on the model root, no child meshes and empty translations, shared by the tests that
  // only need more than one mesh.
  std::string TwoMeshModel(const std::string& name) {
    return Model(name, model_files::MakeScene({model_files::Quad(), model_files::Quad()}, {}, {}, {}));
  }
  static std::string MeshElement(const std::string& model) {
    return "<MeshComponent><Obj>" + model + "</Obj></MeshComponent>";
  }
  // Row four of the to-world matrix holds the translation; std::to_string gives six decimals, so
  // tests compare exact strings such as "1.000000 2.000000 -3.000000".
  static std::string Translation(const SceneNode& node) {
    const XMFLOAT4X4& m = node.VGetNodeProperties()->GetToWorld();
    return std::to_string(m._41) + " " + std::to_string(m._42) + " " + std::to_string(m._43);
  }
  // A set, so the checks ignore the map's order.
  static std::set<int> Ids(const MeshRenderComponent& component) {
    std::set<int> ids;
    for (const auto& [id, data] : component.GetMeshDataMap()) ids.insert(id);
    return ids;
  }
};

// The first list holds meshes on the model root and the second holds meshes on one child node; the
// two vectors are their translations.
TEST_F(ImportWalkTest, ARootWithTwoMeshesAndAChildWithOneGivesTheModelTree) {
  const std::string model = Model(
      "tree.bin", model_files::MakeScene({model_files::Quad(), model_files::Quad()}, {model_files::Quad()},
                                         aiVector3D(1, 2, 3), aiVector3D(4, 5, 6)));
  auto actor = Build(Transform(0, 0, 5) + MeshElement(model) + kMeshRender + "</MeshRenderComponent>");
  ASSERT_NE(actor, nullptr);
  auto component = ComponentOf<MeshRenderComponent>(actor);
  const std::shared_ptr<SceneNode> root = component->VGetSceneNode();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->VGetNodeProperties()->GetActorId(), actor->GetId());
  EXPECT_EQ(root->GetRenderComponent(), component.get());
  // The scene finds the root by the pair of actor id and component id.
  EXPECT_EQ(view->GetScene()->FindNode(actor->GetId(), component->VGetComponentId()), root);

  // The importer turns the file left-handed: translations have z negated.
  ASSERT_EQ(root->GetChildren().size(), 3u);
  // Mesh nodes for the root's own meshes come first, then a node for the model's child.
  auto first = std::dynamic_pointer_cast<D3D11Mesh>(root->GetChildren()[0]);
  auto second = std::dynamic_pointer_cast<D3D11Mesh>(root->GetChildren()[1]);
  auto plain = std::dynamic_pointer_cast<SceneNode>(root->GetChildren()[2]);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<D3D11Mesh>(plain), nullptr);
  // The actor's z of 5 shows up in none of these strings, so each matrix is the node's own,
  // relative to its parent.
  EXPECT_EQ(Translation(*first), "1.000000 2.000000 -3.000000");
  EXPECT_EQ(Translation(*second), "1.000000 2.000000 -3.000000");
  EXPECT_EQ(Translation(*plain), "1.000000 2.000000 -3.000000");
  EXPECT_EQ(plain->GetRenderComponent(), nullptr);
  // Only the root carries the actor id; nodes inside the tree keep 0.
  EXPECT_EQ(plain->VGetNodeProperties()->GetActorId(), 0u);
  ASSERT_EQ(plain->GetChildren().size(), 1u);
  auto third = std::dynamic_pointer_cast<D3D11Mesh>(plain->GetChildren()[0]);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(Translation(*third), "4.000000 5.000000 -6.000000");
  EXPECT_TRUE(third->GetChildren().empty());
  // Drawing nodes find their actor through the root.
  EXPECT_EQ(third->VGetNodeProperties()->GetActorId(), 0u);
  // VFindActorId reaches the actor id that GetActorId leaves at 0.
  EXPECT_EQ(third->VFindActorId(), actor->GetId());
  // One mesh data entry per drawing node: two on the root plus one on the child.
  EXPECT_EQ(Ids(*component).size(), 3u);
  EXPECT_TRUE(root->VGetNodeProperties()->IsVisible());
}

// Two actors share one model file but get separate ids from a counter shared by every component of
// the class.
TEST_F(ImportWalkTest, MeshIdsCountOnAcrossActorsOfTheClass) {
  const std::string model = TwoMeshModel("two.bin");
  auto a = Build(Transform(0, 0, 5) + MeshElement(model) + kMeshRender + "</MeshRenderComponent>");
  auto b = Build(Transform(0, 0, 5) + MeshElement(model) + kMeshRender + "</MeshRenderComponent>");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  const std::set<int> idsA = Ids(*ComponentOf<MeshRenderComponent>(a));
  const std::set<int> idsB = Ids(*ComponentOf<MeshRenderComponent>(b));
  ASSERT_EQ(idsA.size(), 2u);
  // The first id depends on earlier tests, so the test takes it from the set's smallest entry and
  // checks only the offsets from it.
  const int n = *idsA.begin();
  EXPECT_GE(n, 1);
  EXPECT_EQ(idsA, (std::set<int>{n, n + 1}));
  EXPECT_EQ(idsB, (std::set<int>{n + 2, n + 3}));
  // Each drawing node names its own data.
  auto root = ComponentOf<MeshRenderComponent>(b)->VGetSceneNode();
  // Drawing nodes take ids in child order.
  EXPECT_EQ(std::dynamic_pointer_cast<D3D11Mesh>(root->GetChildren()[0])->GetMeshId(), n + 2);
  EXPECT_EQ(std::dynamic_pointer_cast<D3D11Mesh>(root->GetChildren()[1])->GetMeshId(), n + 3);
}

// Transform's last three values give the scale (1, 2, 1).
TEST_F(ImportWalkTest, TheAutomaticRadiusTakesTheLargestScaleFactor) {
  const std::string model =
      Model("extent.bin", model_files::MakeScene({model_files::Triangle({-2, 0, 0}, {-1, 3, 0}, {-1.5f, 1, 0})}, {},
                                                 {}, {}));
  auto actor =
      Build(Transform(0, 0, 5, 1, 2, 1) + MeshElement(model) + kMeshRender + "<Radius>auto</Radius></MeshRenderComponent>");
  ASSERT_NE(actor, nullptr);
  auto root = ComponentOf<MeshRenderComponent>(actor)->VGetSceneNode();
  ASSERT_EQ(root->GetChildren().size(), 1u);
  const float radius = root->GetChildren()[0]->VGetNodeProperties()->GetRadius();
  // The expected value fits the triangle's bounding-box corner farthest from the origin, (-2, 3,
  // 0), with length sqrt(13) ≈ 3.606, times the largest scale 2, giving about 7.211. Scaling y
  // alone would give (-2, 6, 0) with length sqrt(40) ≈ 6.32, which this rules out.
  EXPECT_NEAR(radius, 2.0f * std::sqrt(13.0f), 1e-4f);
  EXPECT_NEAR(radius, 7.21f, 0.005f);
  // The root encloses its child.
  EXPECT_GE(root->GetRadius(), radius);
}

// The particle's radius of 4 sets the root, and the fixed 2.5 from the render element is not
// placed on the drawing nodes.
TEST_F(ImportWalkTest, AFixedRadiusLeavesTheRootToTheParticleOrToItsChildren) {
  const std::string model = TwoMeshModel("radius.bin");
  auto withParticle = Build(Transform(0, 0, 5) + "<ParticleComponent><Radius>4</Radius></ParticleComponent>" +
                            MeshElement(model) + kMeshRender + "<Radius>2.5</Radius></MeshRenderComponent>");
  ASSERT_NE(withParticle, nullptr);
  auto root = ComponentOf<MeshRenderComponent>(withParticle)->VGetSceneNode();
  EXPECT_FLOAT_EQ(root->GetRadius(), 4.0f);
  EXPECT_EQ(root->GetChildren()[0]->VGetNodeProperties()->GetRadius(), 0.0f);

  // The same model without a particle component, so only the children can set the root's radius.
  auto without = Build(Transform(0, 0, 5) + MeshElement(model) + kMeshRender + "<Radius>2.5</Radius></MeshRenderComponent>");
  ASSERT_NE(without, nullptr);
  // Children at the model root's origin with radius 0 give the root nothing to enclose.
  EXPECT_EQ(ComponentOf<MeshRenderComponent>(without)->VGetSceneNode()->GetRadius(), 0.0f);
}

TEST_F(ImportWalkTest, MissingTextureCoordinatesAndNormalsGiveZeros) {
  model_files::QuadOptions bare;
  bare.normals = false;
  bare.textureCoordinates = false;
  // A quad without normals or texture coordinates still gives four vertices and six indices, two
  // triangles.
  const std::string model = Model("bare.bin", model_files::MakeScene({model_files::Quad(bare)}, {}, {}, {}));
  auto actor = Build(Transform(0, 0, 5) + MeshElement(model) + kMeshRender + "</MeshRenderComponent>");
  ASSERT_NE(actor, nullptr);
  auto component = ComponentOf<MeshRenderComponent>(actor);
  ASSERT_NE(component->VGetSceneNode(), nullptr);
  ASSERT_EQ(component->GetMeshDataMap().size(), 1u);
  // The map's only key is whatever id the counter handed out, so it is read from the map.
  MeshData& data = component->GetMeshData(component->GetMeshDataMap().begin()->first);
  ASSERT_EQ(data.GetVertices().size(), 4u);
  for (const Vertex& vertex : data.GetVertices()) {
    EXPECT_EQ(vertex.texCoord.x, 0.0f);
    EXPECT_EQ(vertex.texCoord.y, 0.0f);
    EXPECT_EQ(vertex.normal.x, 0.0f);
    EXPECT_EQ(vertex.normal.y, 0.0f);
    EXPECT_EQ(vertex.normal.z, 0.0f);
    EXPECT_EQ(vertex.tangent.x, 0.0f);
  }
  EXPECT_EQ(data.GetIndices().size(), 6u);
  // A frame draws the zero-filled vertices to show the buffers match the vertex layout.
  Frame();  // draws without reading past anything
}

TEST_F(ImportWalkTest, TheUnlitMaterialIsBlackWhateverTheModelSays) {
  // The model's diffuse 0.5 must not reach the unlit material.
  const std::string model = TwoMeshModel("material.bin");  // diffuse 0.5, no ambient
  auto actor = Build(Transform(0, 0, 5) + MeshElement(model) + kMeshRender + "</MeshRenderComponent>");
  ASSERT_NE(actor, nullptr);
  auto component = ComponentOf<MeshRenderComponent>(actor);
  ASSERT_NE(component->VGetSceneNode(), nullptr);
  for (auto& [id, data] : component->GetMeshDataMap()) {
    // The loop reads const entries, and GetMaterial and GetVertices are called through a cast.
    const MeshMaterial& material = const_cast<MeshData&>(data).GetMaterial();
    // Each colour must be opaque black: zero RGB with alpha 1.
    for (const XMFLOAT4& color : {material.ambient, material.diffuse, material.specular}) {
      EXPECT_EQ(color.x, 0.0f);
      EXPECT_EQ(color.y, 0.0f);
      EXPECT_EQ(color.z, 0.0f);
      EXPECT_EQ(color.w, 1.0f);
    }
    // Vertices in the model's left-handed form: the quad now faces -z.
    EXPECT_FLOAT_EQ(const_cast<MeshData&>(data).GetVertices()[0].normal.z, -1.0f);
  }
}

TEST_F(ImportWalkTest, WithoutAModelTransformOrMeshComponentNothingIsBuiltOrAnnounced) {
  const std::string model = TwoMeshModel("absent.bin");
  // The cases cover an Obj naming no written file, a missing transform, and a missing mesh
  // component.
  const std::string cases[] = {
      Transform(0, 0, 5) + "<MeshComponent><Obj>NoObj</Obj></MeshComponent>" + kMeshRender + "</MeshRenderComponent>",
      MeshElement(model) + kMeshRender + "</MeshRenderComponent>",
      Transform(0, 0, 5) + kMeshRender + "</MeshRenderComponent>",
  };
  for (const std::string& components : cases) {
    auto actor = Build(components);
    ASSERT_NE(actor, nullptr) << components;
    auto component = ComponentOf<MeshRenderComponent>(actor);
    EXPECT_EQ(component->VGetSceneNode(), nullptr) << components;
    // Nothing is registered in the scene either, so no later lookup finds a node.
    EXPECT_EQ(view->GetScene()->FindNode(actor->GetId(), component->VGetComponentId()), nullptr) << components;
    EXPECT_TRUE(component->GetMeshDataMap().empty());
  }
  // After all three actors, the sampled pixel keeps the clear colour, so nothing was drawn there.
  const std::vector<gpu_test::Rgba> pixels = Frame();
  EXPECT_EQ(Pixel(pixels, 400, 300), kClear);
}

}  // namespace
