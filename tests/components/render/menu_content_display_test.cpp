// The menu level as the build stages it: "MainMenu.xml" builds the actors
// "logo" and "loading" through the real factory, their models, textures and
// shaders load, and a frame shows the logo in front of the hidden loading quad.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "components/render/d3d11_mesh.h"
#include "components/render/mesh_render_component.h"
#include "graphics/texture_type.h"
#include "tests/components/render_display_fixture.h"

namespace {

using component_test::ComponentOf;
using gpu_test::Rgba;

// Runs the test from the program's working directory, where the content's relative paths hold.
class MenuContentTest : public component_test::RenderDisplayTest {
 protected:
  void SetUp() override {
    m_previous = std::filesystem::current_path();
    std::filesystem::current_path(OSTREL_RUNTIME_DIR);
    RenderDisplayTest::SetUp();
  }
  void TearDown() override {
    RenderDisplayTest::TearDown();
    std::filesystem::current_path(m_previous);
  }

  static std::shared_ptr<D3D11Mesh> OnlyMesh(const std::shared_ptr<SceneNode>& node) {
    if (!node) return nullptr;
    if (auto mesh = std::dynamic_pointer_cast<D3D11Mesh>(node)) return mesh;
    for (const auto& child : node->GetChildren()) {
      if (auto mesh = OnlyMesh(std::dynamic_pointer_cast<SceneNode>(child))) return mesh;
    }
    return nullptr;
  }

 private:
  std::filesystem::path m_previous;
};

TEST_F(MenuContentTest, TheMenuLevelBuildsItsTwoActorsFromTheirFiles) {
  ASSERT_TRUE(logic->VLoadLevelForView("MainMenu.xml", view));
  for (const char* name : {"logo", "loading"}) {
    const std::shared_ptr<Actor> actor = LockWeak(logic->VGetActorByName(name));
    ASSERT_NE(actor, nullptr) << name;
    auto component = ComponentOf<MeshRenderComponent>(actor);
    ASSERT_NE(component, nullptr) << name;
    EXPECT_TRUE(component->GetAlphaBlend()) << name;
    EXPECT_EQ(component->GetColor().w, 1.0f) << name << " is built opaque, so that fades reach the shader";
    EXPECT_TRUE(component->IsAutomaticRadius()) << name;
    const std::shared_ptr<SceneNode> root = component->VGetSceneNode();
    ASSERT_NE(root, nullptr) << name;
    EXPECT_EQ(view->GetScene()->FindNode(actor->GetId(), component->VGetComponentId()), root) << name;

    // Both shaders loaded (the input layout needs the vertex shader), and the
    // texture is the image file, not the grey stand-in for a missing one.
    const std::shared_ptr<D3D11Mesh> mesh = OnlyMesh(root);
    ASSERT_NE(mesh, nullptr) << name;
    EXPECT_EQ(mesh->GetBindableCount(), std::size_t(D3D11Mesh::kBindableCount)) << name;
    MeshData& data = component->GetMeshData(mesh->GetMeshId());
    ASSERT_TRUE(data.HasTextures(TextureType_Diffuse)) << name;
    auto texture = gpu_test::ResourceOf(data.GetFirstTexture(TextureType_Diffuse).GetTextureResourceView());
    ASSERT_NE(texture, nullptr) << name;
    D3D11_TEXTURE2D_DESC desc{};
    static_cast<ID3D11Texture2D*>(texture.Get())->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 256u) << name;
  }

  // The logo covers the middle of the window; the loading quad waits behind it.
  const std::vector<Rgba> pixels = Frame();
  EXPECT_NE(Pixel(pixels, 400, 300), kClear);
  EXPECT_NE(Pixel(pixels, 400, 240), kClear);
  EXPECT_EQ(Pixel(pixels, 10, 10), kClear);
  EXPECT_EQ(Pixel(pixels, 400, 500), kClear);
}

}  // namespace
