// The model component's import over mutated copies of the game's models and
// their material files: every input gives a scene the import walk can use
// whole (every index inside its mesh) or no scene.
#include <assimp/scene.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

#include "components/mesh_component.h"
#include "components/model_file_check.h"
#include "components/model_import.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

constexpr int kModelInputs = 1200;

std::vector<std::string> ObjTokens() {
  return {"v ", "vt ", "vn ", "f ", "f 1 2 3\n", "f -1 -2 -3\n", "f 0 0 0\n", "f 99999999 1 2\n", "f 1/1/1 2//2 3\n",
          "/", "//", "\n", "#", "o ", "g ", "s off\n", "usemtl ", "mtllib ", "newmtl ", "Kd ", "map_Kd ",
          "-1", "1e39", "nan", "inf", "4294967296", "\\\n", "../", " 0.5"};
}

struct ModelSeed {
  std::string objName;
  Bytes obj;
  std::string mtlName;
  Bytes mtl;
};

TEST(ModelFuzz, EveryMutatedModelImportsWithIndicesInsideItsMeshesOrNotAtAll) {
  const fs::path models = fs::path(OSTREL_CONTENT_DIR) / "data/models";
  std::vector<ModelSeed> seeds;
  for (const auto& obj : fuzz::FilesIn(models, ".obj")) {
    fs::path mtl = obj;
    mtl.replace_extension(".mtl");
    seeds.push_back({obj.filename().string(), fuzz::ReadBytes(obj), mtl.filename().string(),
                     fs::exists(mtl) ? fuzz::ReadBytes(mtl) : Bytes{}});
  }
  ASSERT_FALSE(seeds.empty());
  fuzz::ScratchFolder scratch;
  Mutator mutator(fuzz::kSeed, ObjTokens());
  fuzz::Tally tally("model (MeshComponent through assimp, then the import walk), " + std::to_string(seeds.size()) +
                    " seed models");
  for (int i = 0; i < kModelInputs; ++i) {
    const ModelSeed& seed = seeds[static_cast<std::size_t>(i) % seeds.size()];
    // Three inputs in four break the model, the fourth its material file.
    const bool breakMaterial = mutator.Below(4) == 0 && !seed.mtl.empty();
    fuzz::WriteBytes(scratch.Path() / seed.objName, breakMaterial ? seed.obj : mutator.Mutate(seed.obj));
    fuzz::WriteBytes(scratch.Path() / seed.mtlName, breakMaterial ? mutator.Mutate(seed.mtl) : seed.mtl);

    TiXmlDocument document;
    document.Parse(("<MeshComponent><Obj>" + (scratch.Path() / seed.objName).string() + "</Obj></MeshComponent>").c_str());
    MeshComponent component;
    const bool read = component.VReadXml(document.RootElement());
    const aiScene* scene = component.GetScene();
    if (!read) {
      ASSERT_EQ(scene, nullptr) << "input " << i;
      tally.Count(ModelFileCheck::Acceptable((scratch.Path() / seed.objName).string())
                      ? "refused by the importer"
                      : "refused by the file check");
      continue;
    }
    ASSERT_NE(scene, nullptr) << "input " << i;
    // What the render components' import walk does with every mesh.
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
      const aiMesh& mesh = *scene->mMeshes[m];
      model_import::Extent extent;
      const std::vector<Vertex> vertices = model_import::ImportVertices(mesh, extent);
      const std::vector<DWORD> indices = model_import::ImportIndices(mesh);
      ASSERT_EQ(vertices.size(), mesh.mNumVertices) << "input " << i;
      for (DWORD index : indices) ASSERT_LT(index, mesh.mNumVertices) << "input " << i << " mesh " << m;
      const aiMaterial* material =
          mesh.mMaterialIndex < scene->mNumMaterials ? scene->mMaterials[mesh.mMaterialIndex] : nullptr;
      model_import::ReadMaterialColors(material);
    }
    if (scene->mRootNode != nullptr) model_import::NodeMatrix(*scene->mRootNode);
    tally.Count(breakMaterial ? "imported (material file mutated)" : "imported");
  }
  tally.Print();
  EXPECT_EQ(tally.Tried(), kModelInputs);
  EXPECT_GT(tally.Of("imported"), 0);
  EXPECT_GT(tally.Of("refused by the importer"), 0);
}

// Found by the run above: a material file whose first statements are not
// "newmtl" but a texture map made the importer write through a null material.
TEST(ModelFuzzCases, MaterialFileWithATextureMapBeforeAnyMaterialIsRefusedNotImported) {
  fuzz::ScratchFolder scratch;
  const fs::path models = fs::path(OSTREL_CONTENT_DIR) / "data/models";
  fs::copy_file(models / "heart_full.obj", scratch.Path() / "heart_full.obj");
  const std::string obj = (scratch.Path() / "heart_full.obj").string();
  const auto readModel = [&] {
    TiXmlDocument document;
    document.Parse(("<MeshComponent><Obj>" + obj + "</Obj></MeshComponent>").c_str());
    MeshComponent component;
    const bool read = component.VReadXml(document.RootElement());
    EXPECT_EQ(read, component.GetScene() != nullptr);
    return read;
  };

  fs::copy_file(models / "heart_full.mtl", scratch.Path() / "heart_full.mtl");
  EXPECT_TRUE(readModel()) << "the model with its own material file imports";

  fs::copy_file(fs::path(OSTREL_FUZZ_FIXTURES) / "heart_full_map_before_newmtl.mtl", scratch.Path() / "heart_full.mtl",
                fs::copy_options::overwrite_existing);
  std::string why;
  EXPECT_FALSE(ModelFileCheck::Acceptable(obj, &why));
  EXPECT_NE(why.find("newmtl"), std::string::npos) << why;
  EXPECT_FALSE(readModel());
}

}  // namespace
