#pragma once
// A character's status drawn above it: a row of hearts, full for the health it
// has and empty for the health it has lost ("BasicHealth"), or a danger mark
// shown while the character is in danger ("BasicDanger"). The three marker
// models are imported when the XML is read; the tree of D3D11StatPipeline
// nodes is built once from the actor's CharacterStatsComponent, and while the
// level runs every update places it "Height" above the actor along the
// actor's up vector, turned about that vector to face the camera, and
// switches the hearts or the mark from the statistics.
#include <array>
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
class D3D11StatPipeline;

class StatsRenderComponent : public BaseRenderComponent {
 public:
  static const std::string g_Name;
  // The child elements its reader knows, each as its path below the component's element.
  static const std::vector<std::string> g_SettingElements;
  using MeshDataMap = std::map<int, MeshData>;
  // Which model each import slot holds.
  enum ModelSlot : int { Model_FullHeart = 0, Model_EmptyHeart = 1, Model_Danger = 2, kModelCount = 3 };
  // The view direction counts as along the up vector within this of a unit dot product.
  static constexpr float kAlongUpEpsilon = 1.1920929e-05f;
  // The drawing nodes' radius: the mesh's reach times the largest scale times this.
  static constexpr float kRadiusFactor = 6.0f;
  // The most hearts a row holds: a row this long is already wider than a
  // character on screen. A larger health or total builds this many cells, and
  // each cell is a node tree with its own drawing nodes, so an unbounded count
  // would hold the loading screen for minutes and gigabytes.
  static constexpr int kMaxHealthCells = 32;

  StatsRenderComponent();
  ~StatsRenderComponent() override;

  const std::string& VGetComponentName() const override { return g_Name; }
  // While the level runs: places the tree and refreshes the hearts or the
  // mark. Skipped for a frame without the actor's transform, orientation or
  // statistics, without a human view with a camera, or before the tree exists.
  void VUpdate(float elapsedSeconds) override;
  // The component has no XML form of its own.
  TiXmlElement* VWriteXml() override { return nullptr; }

  // The model node's meshes become marker drawing nodes under `parent`; each
  // child model node becomes a plain node carrying this node's matrix, walked in turn.
  void ProcessNode(const aiNode* node, const aiScene* scene, const std::shared_ptr<SceneNode>& parent);
  std::shared_ptr<D3D11StatPipeline> ProcessMesh(const aiMesh* mesh, const aiScene* scene, DirectX::FXMMATRIX matrix);
  // The file a held model was imported from, for what its textures' notices name.
  const std::string& ModelNameOf(const aiScene* scene) const;

  // The id must be one the walk stored.
  MeshData& GetMeshData(int meshId) { return m_meshData.at(meshId); }
  // Null when no mesh is stored under the id.
  MeshData* FindMeshData(int meshId);
  const MeshDataMap& GetMeshDataMap() const { return m_meshData; }
  const std::vector<D3D11_INPUT_ELEMENT_DESC>& GetInputLayout() const { return m_inputLayout; }
  const std::string& GetPixelShaderName() const { return m_pixelShaderName; }
  const std::string& GetVertexShaderName() const { return m_vertexShaderName; }
  float GetFogStart() const { return m_fogStart; }
  float GetFogRange() const { return m_fogRange; }
  DirectX::XMFLOAT4 GetFogColor() const { return m_fogColor; }

  const std::string& GetStatsType() const { return m_statsType; }
  float GetHeight() const { return m_height; }
  float GetGap() const { return m_gap; }
  const DirectX::XMFLOAT3& GetScale() const { return m_scale; }
  float GetMaxScale() const { return m_maxScale; }
  const std::string& GetModelName(ModelSlot slot) const { return m_modelNames[slot]; }
  // Null when the model did not import.
  const aiScene* GetModelScene(ModelSlot slot) const { return m_models[slot].get(); }

  const std::shared_ptr<SceneNode>& GetRoot() const { return m_root; }
  const std::vector<std::shared_ptr<SceneNode>>& GetFullHearts() const { return m_fullHearts; }
  const std::vector<std::shared_ptr<SceneNode>>& GetEmptyHearts() const { return m_emptyHearts; }
  const std::shared_ptr<SceneNode>& GetDangerNode() const { return m_dangerNode; }
  // The marker's last placement (set by the running update) and its derived forms.
  const DirectX::XMFLOAT4X4& GetPlacement() const { return m_placement; }
  DirectX::XMMATRIX GetPlacementXM() const { return DirectX::XMLoadFloat4x4(&m_placement); }
  DirectX::XMMATRIX GetPlacementTransposeXM() const { return DirectX::XMMatrixTranspose(GetPlacementXM()); }
  DirectX::XMMATRIX GetPlacementInverseXM() const { return DirectX::XMMatrixInverse(nullptr, GetPlacementXM()); }
  DirectX::XMFLOAT4X4 GetPlacementInverse() const;

 protected:
  // The three model names, "StatsType", "Height", "Gap", "Scale" (x, y, z;
  // an absent attribute is 0), "PixelShader" and "VertexShader", then the
  // three imports. An absent, empty or non-numeric element keeps its value.
  // Never fails. The row of hearts built later from the statistics holds at
  // most kMaxHealthCells cells, whatever "Health" and "TotalHealth" say; a
  // larger count is said once on standard error.
  bool VReadSubclassXml(TiXmlElement* element) override;
  // Empty without a CharacterStatsComponent or a Direct3D 11 renderer; the
  // root alone for another stats type or when a model the type needs did not import.
  std::shared_ptr<SceneNode> VBuildSceneNode() override;
  void VWriteSubclassXml(TiXmlElement* componentElement) override {}

 private:
  void BuildHealthRow(int health, int totalHealth);
  void BuildDangerMark();
  // A cell node at `x` along the row, scaled by the component's scale, fixed.
  std::shared_ptr<SceneNode> MakeCell(float x) const;
  // A plain node with the model walked into it.
  std::shared_ptr<SceneNode> MakeModelNode(ModelSlot slot);

  std::string m_statsType = "BasicHealth";
  float m_height = 0.0f;
  float m_gap = 0.0f;
  DirectX::XMFLOAT3 m_scale{1.0f, 1.0f, 1.0f};
  float m_maxScale = 1.0f;
  DirectX::XMFLOAT4X4 m_placement{};
  std::shared_ptr<SceneNode> m_root;
  std::vector<std::shared_ptr<SceneNode>> m_fullHearts;
  std::vector<std::shared_ptr<SceneNode>> m_emptyHearts;
  std::shared_ptr<SceneNode> m_dangerNode;
  std::array<std::string, kModelCount> m_modelNames;
  std::string m_pixelShaderName = "NoPixelShader";
  std::string m_vertexShaderName = "NoVertexShader";
  // Shared with every component that imported the same file.
  std::array<std::shared_ptr<const aiScene>, kModelCount> m_models;
  MeshDataMap m_meshData;
  float m_fogStart = 10.0f;
  float m_fogRange = 100.0f;
  // The fourth component is opaque: the fog colour is a colour, not a blend.
  DirectX::XMFLOAT4 m_fogColor{1.0f, 1.0f, 1.0f, 1.0f};
  std::vector<D3D11_INPUT_ELEMENT_DESC> m_inputLayout;
};
