#pragma once
// Draws an actor's imported model without lighting of its own: a root node
// that follows the actor, with one D3D11Mesh per model mesh under the nodes
// of the model's tree, each textured with the mesh's first diffuse texture and
// drawn with the shaders named in the XML. The only render component that
// applies "Active": an inactive component's root is invisible.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "components/render/base_render_component.h"
#include "graphics/mesh_data.h"
#include "platform/d3d11/d3d11.h"

struct aiMesh;
struct aiNode;
struct aiScene;
class D3D11Mesh;

class MeshRenderComponent : public BaseRenderComponent {
 public:
  static const std::string g_Name;
  // The child elements its reader knows, each as its path below the component's element.
  static const std::vector<std::string> g_SettingElements;
  using MeshDataMap = std::map<int, MeshData>;

  MeshRenderComponent();
  ~MeshRenderComponent() override;

  const std::string& VGetComponentName() const override { return g_Name; }

  // The model node's meshes become drawing nodes under `parent`; each child
  // model node becomes a plain node carrying this node's matrix, walked in turn.
  void ProcessNode(const aiNode* node, const aiScene* scene, const std::string& modelFile,
                   const std::shared_ptr<SceneNode>& parent);
  // Stores the mesh's data under a new id and makes its drawing node; `modelFile`
  // names the model in what is said about its textures.
  std::shared_ptr<D3D11Mesh> ProcessMesh(const aiMesh* mesh, const aiScene* scene, const std::string& modelFile,
                                         DirectX::FXMMATRIX matrix);

  // The id must be one the walk stored.
  MeshData& GetMeshData(int meshId) { return m_meshData.at(meshId); }
  const MeshDataMap& GetMeshDataMap() const { return m_meshData; }
  const std::vector<D3D11_INPUT_ELEMENT_DESC>& GetInputLayout() const { return m_inputLayout; }
  const std::string& GetPixelShaderName() const { return m_pixelShaderName; }
  const std::string& GetVertexShaderName() const { return m_vertexShaderName; }
  bool GetAlphaBlend() const { return m_alphaBlend; }
  bool IsAutomaticRadius() const { return m_automaticRadius; }
  float GetRadiusValue() const { return m_radius; }

 protected:
  // "PixelShader", "VertexShader", "Radius" ("auto", "Auto", "AUTO" or a
  // number; other text changes nothing), "AlphaBlend" ("true", "1", "TRUE").
  // Never fails.
  bool VReadSubclassXml(TiXmlElement* element) override;
  // Empty without a TransformComponent or a MeshComponent, when the mesh
  // component holds no model, or without a Direct3D 11 renderer to draw with.
  std::shared_ptr<SceneNode> VBuildSceneNode() override;
  void VWriteSubclassXml(TiXmlElement* componentElement) override {}

 private:
  std::string m_pixelShaderName;
  std::string m_vertexShaderName;
  std::vector<D3D11_INPUT_ELEMENT_DESC> m_inputLayout;
  MeshDataMap m_meshData;
  bool m_automaticRadius = false;
  float m_radius = 0.0f;
  bool m_alphaBlend = false;
  float m_largestScale = 1.0f;
};
