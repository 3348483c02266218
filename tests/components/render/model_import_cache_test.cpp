// Models checked and imported once per file and shared while anyone holds
// them; a file changed on disk or imported with other flags is imported again.
#include "components/render/model_import_cache.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "components/render/mesh_component.h"
#include "tests/components/component_test_support.h"

namespace {

using component_test::ParsedElement;

// One face whose corners each name a position, a texture coordinate and a normal.
constexpr const char* kTriangleObj =
    "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nvn 0 0 1\nf 1/1/1 2/2/1 3/3/1\n";
// Two faces, so a model rewritten from the triangle to this quad shows the re-import as two faces
// instead of one.
constexpr const char* kQuadObj =
    "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvn 0 0 1\n"
    "f 1/1/1 2/2/1 3/3/1\nf 1/1/1 3/3/1 4/4/1\n";
// The flags MeshComponent imports with, so imports made here use the same flags as those made by
// the components.
constexpr unsigned kFlags = MeshComponent::kImportFlags;

TEST(ModelImportCacheTest, TheSameFileIsImportedOnceWhileHeld) {
  component_test::TestFolder folder;
  const std::string model = folder.Write("triangle.obj", kTriangleObj);
  std::string why;
  const std::shared_ptr<const aiScene> first = ModelImportCache::Import(model, kFlags, &why);
  // A second call while the first scene is held returns that same scene and does not import again.
  const std::shared_ptr<const aiScene> second = ModelImportCache::Import(model, kFlags, &why);
  ASSERT_NE(first, nullptr) << why;
  EXPECT_EQ(first.get(), second.get());
  // Other flags give another import of the same file.
  const std::shared_ptr<const aiScene> plain = ModelImportCache::Import(model, aiProcess_Triangulate, &why);
  ASSERT_NE(plain, nullptr) << why;
  // A different flags value yields a separate scene for the same path, so the flags are part of
  // what picks an entry.
  EXPECT_NE(plain.get(), first.get());
}

TEST(ModelImportCacheTest, AFileChangedOnDiskIsImportedAgain) {
  component_test::TestFolder folder;
  const std::string model = folder.Write("model.obj", kTriangleObj);
  std::string why;
  const std::shared_ptr<const aiScene> before = ModelImportCache::Import(model, kFlags, &why);
  ASSERT_NE(before, nullptr) << why;
  folder.Write("model.obj", kQuadObj);
  // Moves the modification time two seconds on, so the rewrite differs from the first write even
  // where the file system records time coarsely.
  std::filesystem::last_write_time(model, std::filesystem::last_write_time(model) + std::chrono::seconds(2));
  const std::shared_ptr<const aiScene> after = ModelImportCache::Import(model, kFlags, &why);
  ASSERT_NE(after, nullptr) << why;
  // The scene taken before the rewrite still holds the triangle, so importing the new file leaves
  // a held scene untouched.
  EXPECT_EQ(before->mMeshes[0]->mNumFaces, 1u);
  EXPECT_EQ(after->mMeshes[0]->mNumFaces, 2u);
}

TEST(ModelImportCacheTest, AFailedImportSaysWhyAndIsNotKept) {
  component_test::TestFolder folder;
  // A file whose content no importer reads, so the import itself fails rather than the file
  // lookup.
  const std::string broken = folder.Write("broken.model", "this is no model\n");
  std::string why;
  EXPECT_EQ(ModelImportCache::Import(broken, kFlags, &why), nullptr);
  EXPECT_FALSE(why.empty());
  why.clear();
  const std::string late = folder.Path("late.obj");
  // A path with no file yet fails with a reason too; the next import shows that this failure was
  // not remembered.
  EXPECT_EQ(ModelImportCache::Import(late, kFlags, &why), nullptr);
  EXPECT_FALSE(why.empty());
  // Once the file is there, it imports.
  folder.Write("late.obj", kTriangleObj);
  EXPECT_NE(ModelImportCache::Import(late, kFlags, &why), nullptr) << why;
}

TEST(ModelImportCacheTest, ComponentsNamingOneFileShareItsSceneAndKeepIt) {
  component_test::TestFolder folder;
  const std::string model = folder.Write("triangle.obj", kTriangleObj);
  ParsedElement element("<MeshComponent><Obj>" + model + "</Obj></MeshComponent>");
  // Made on the heap so it can be destroyed partway through the test.
  auto first = std::make_unique<MeshComponent>(element.Get());
  MeshComponent second(element.Get());
  ASSERT_NE(second.GetScene(), nullptr);
  EXPECT_EQ(first->GetScene(), second.GetScene());
  // The first actor going leaves the second's model whole.
  first.reset();
  // The scene's meshes are still readable after the first holder is gone, because the second still
  // shares the scene.
  ASSERT_EQ(second.GetScene()->mNumMeshes, 1u);
  EXPECT_EQ(second.GetScene()->mMeshes[0]->mNumFaces, 1u);
  EXPECT_EQ(second.GetScene()->mMeshes[0]->mNumVertices, 3u);
}

TEST(ModelImportCacheTest, AModelNamedAgainWhileHeldIsNeitherReadNorCheckedAgain) {
  component_test::TestFolder folder;
  folder.Write("lit.mtl", "newmtl red\nKd 1 0 0\n");
  const std::string model = folder.Write("lit.obj", std::string("mtllib lit.mtl\nusemtl red\n") + kTriangleObj);
  ParsedElement element("<MeshComponent><Obj>" + model + "</Obj></MeshComponent>");
  MeshComponent first(element.Get());
  ASSERT_NE(first.GetScene(), nullptr);

  // Every file opened in the model's folder from here on.
  const int watch = inotify_init1(IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, std::filesystem::path(model).parent_path().c_str(), IN_OPEN), 0);
  MeshComponent second(element.Get());
  std::array<char, 4096> events{};
  const ssize_t read = ::read(watch, events.data(), events.size());
  close(watch);
  EXPECT_EQ(second.GetScene(), first.GetScene());
  // Zero or -1 both mean no open was queued in the folder, neither of the model nor of its
  // material file.
  EXPECT_LE(read, 0) << "the model or its material library was opened again";
}

}  // namespace
