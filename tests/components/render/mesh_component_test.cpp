// The model component: which "Obj" texts import, which refuse the actor, and
// what it holds after "NoObj".
#include "components/render/mesh_component.h"

#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/message_box.h"
#include "tests/components/component_test_support.h"
#include "tests/engine/fresh_content_notices.h"

namespace {

using component_test::ParsedElement;

constexpr const char* kTriangleObj =
    "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nvn 0 0 1\nf 1/1/1 2/2/1 3/3/1\n";

// A model that does not import is reported once per run, as a content notice is.
class MeshComponentTest : public FreshContentNotices<> {};

TEST_F(MeshComponentTest, ObjTextDecidesBetweenImportNoModelAndRefusal) {
  component_test::TestFolder folder;
  const std::string model = folder.Write("triangle.obj", kTriangleObj);
  const std::string broken = folder.Write("broken.model", "this is no model\n");
  // A file that does not import is told through the engine's error report, naming the file.
  std::vector<std::wstring> reports;
  SetMessageBoxHook([&reports](const MessageBoxRecord& box) {
    EXPECT_EQ(box.caption, L"Error");
    reports.push_back(box.text);
    return IDOK;
  });
  struct Case {
    std::string settings;
    bool read;
    bool scene;
    std::string reported;  // the file the report names; empty: no report
  };
  const Case cases[] = {
      {"<Obj>" + model + "</Obj>", true, true, ""},
      {"<Obj>NoObj</Obj>", true, false, ""},
      {"", false, false, ""},
      {"<Obj/>", false, false, ""},
      {"<Obj></Obj>", false, false, ""},
      {"<Obj>" + folder.Path("missing.obj") + "</Obj>", false, false, folder.Path("missing.obj")},
      {"<Obj>" + broken + "</Obj>", false, false, broken},
  };
  for (const Case& test : cases) {
    reports.clear();
    MeshComponent component;
    ParsedElement element("<MeshComponent>" + test.settings + "</MeshComponent>");
    EXPECT_EQ(component.VReadXml(element.Get()), test.read) << test.settings;
    EXPECT_EQ(component.GetScene() != nullptr, test.scene) << test.settings;
    if (test.reported.empty()) {
      EXPECT_TRUE(reports.empty()) << test.settings;
    } else {
      ASSERT_EQ(reports.size(), 1u) << test.settings;
      const std::wstring start =
          L"Error: Model \"" + std::wstring(test.reported.begin(), test.reported.end()) + L"\" not imported: ";
      EXPECT_EQ(reports[0].rfind(start, 0), 0u) << test.settings;
      EXPECT_GT(reports[0].size(), start.size()) << "no reason given: " << test.settings;
    }
  }
  SetMessageBoxHook(nullptr);
}

TEST_F(MeshComponentTest, KeepsTheFileNameAndTheImportedScene) {
  component_test::TestFolder folder;
  const std::string model = folder.Write("triangle.obj", kTriangleObj);
  ParsedElement element("<MeshComponent><Obj>" + model + "</Obj></MeshComponent>");
  MeshComponent component(element.Get());
  EXPECT_EQ(component.GetFileName(), model);
  ASSERT_NE(component.GetScene(), nullptr);
  ASSERT_EQ(component.GetScene()->mNumMeshes, 1u);
  EXPECT_EQ(component.GetScene()->mMeshes[0]->mNumFaces, 1u);
  EXPECT_EQ(component.VWriteXml(), nullptr);

  // A later "NoObj" lets go of the model.
  ParsedElement none("<MeshComponent><Obj>NoObj</Obj></MeshComponent>");
  EXPECT_TRUE(component.VReadXml(none.Get()));
  EXPECT_EQ(component.GetScene(), nullptr);
  EXPECT_EQ(component.GetFileName(), "NoObj");
}

}  // namespace
