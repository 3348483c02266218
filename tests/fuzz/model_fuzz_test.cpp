// The model component's import over mutated copies of the game's models and
// their material files: every input gives a scene the import walk can use
// whole (every index inside its mesh) or no scene.
#include <assimp/scene.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

#include "components/render/mesh_component.h"
#include "components/render/model_file_check.h"
#include "components/render/model_import.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

const int kModelInputs = fuzz::Scaled(1200);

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
  // Every model of the game passes the file check and imports as it is.
  for (const auto& obj : fuzz::FilesIn(models, ".obj")) {
    std::string why;
    EXPECT_TRUE(ModelFileCheck::Acceptable(obj.string(), &why)) << obj << ": " << why;
    TiXmlDocument document;
    document.Parse(("<MeshComponent><Obj>" + obj.string() + "</Obj></MeshComponent>").c_str());
    MeshComponent component;
    EXPECT_TRUE(component.VReadXml(document.RootElement())) << obj;
  }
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

// The inputs the run above found, kept as they were: each one, given to the
// importer, crashed the program or leaked (the sanitizer build reports the leak).
// Each model is tried with its own files first, then with the one found file
// in place of its own.
TEST(ModelFuzzCases, FoundInputsAreRefusedBeforeTheImporterSeesThem) {
  struct Case {
    const char* model;     // the game's model the input was made from
    const char* found;     // the fixture that was found
    const char* replaces;  // the file of the model it stands in for
    const char* why;       // part of the refusal's reason
  };
  const Case cases[] = {
      // A texture map before any "newmtl": the importer wrote through a null material.
      {"heart_full", "heart_full_map_before_newmtl.mtl", "heart_full.mtl", "newmtl"},
      // A material file of a comment only: the importer leaked the file it had opened.
      {"danger_mark", "danger_mark_comment_only.mtl", "danger_mark.mtl", "newmtl"},
      // A face before the first object, then a vertex the importer drops: refusing
      // the face's index, the importer leaked the mesh it had built.
      {"logo", "logo_face_index_out_of_range.obj", "logo.obj", "vertex"},
      // A material library named with a trailing slash: the importer leaked the
      // file system it opened for it.
      {"crate", "crate_mtllib_trailing_slash.obj", "crate.obj", "names a folder"},
  };
  const fs::path models = fs::path(OSTREL_CONTENT_DIR) / "data/models";
  for (const Case& test : cases) {
    SCOPED_TRACE(test.found);
    fuzz::ScratchFolder scratch;
    const std::string obj = (scratch.Path() / (std::string(test.model) + ".obj")).string();
    const auto readModel = [&] {
      TiXmlDocument document;
      document.Parse(("<MeshComponent><Obj>" + obj + "</Obj></MeshComponent>").c_str());
      MeshComponent component;
      const bool read = component.VReadXml(document.RootElement());
      EXPECT_EQ(read, component.GetScene() != nullptr);
      return read;
    };
    for (const char* extension : {".obj", ".mtl"}) {
      fs::copy_file(models / (std::string(test.model) + extension),
                    scratch.Path() / (std::string(test.model) + extension));
    }
    EXPECT_TRUE(readModel()) << "the model with its own files imports";

    fs::copy_file(fs::path(OSTREL_FUZZ_FIXTURES) / test.found, scratch.Path() / test.replaces,
                  fs::copy_options::overwrite_existing);
    std::string why;
    EXPECT_FALSE(ModelFileCheck::Acceptable(obj, &why));
    EXPECT_NE(why.find(test.why), std::string::npos) << why;
    EXPECT_FALSE(readModel());
  }
}

}  // namespace
