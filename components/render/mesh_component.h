#pragma once
// An actor's model: the file named by "Obj", imported through assimp when the
// actor is built and kept as long as the component lives. It draws nothing;
// the mesh render components of the same actor turn it into scene nodes.
#include <memory>
#include <string>
#include <vector>

#include "actors/actor_component.h"

struct aiScene;

class MeshComponent : public ActorComponent {
 public:
  static const std::string g_Name;
  // The child elements its reader knows, each as its path below the component's element.
  static const std::vector<std::string> g_SettingElements;
  // aiProcess_CalcTangentSpace | aiProcess_MakeLeftHanded | aiProcess_Triangulate |
  // aiProcess_FlipUVs | aiProcess_FlipWindingOrder: right-handed, counter-clockwise,
  // V-up files become the renderer's left-handed, clockwise, V-down triangles.
  static constexpr unsigned kImportFlags = 0x180000D;
  // The "Obj" text of an actor that has no model.
  static constexpr const char* kNoModel = "NoObj";

  MeshComponent();
  // Reads the element at once; the result is not kept.
  explicit MeshComponent(TiXmlElement* element);
  ~MeshComponent() override;

  // False for a missing or empty "Obj" and for a file the importer cannot read.
  // "NoObj" succeeds with no scene.
  bool VReadXml(TiXmlElement* element) override;
  TiXmlElement* VWriteXml() override { return nullptr; }
  const std::string& VGetComponentName() const override { return g_Name; }

  // Null while nothing is imported.
  const aiScene* GetScene() const { return m_model.get(); }
  const std::string& GetFileName() const { return m_fileName; }

 private:
  std::string m_fileName;
  // Shared with every component that imported the same file.
  std::shared_ptr<const aiScene> m_model;
};
