/*
 * Draws a character's stats above its actor, either as a row of heart cells for "BasicHealth" or
 * as one mark for "BasicDanger". VReadSubclassXml reads the settings and imports all three models.
 * VBuildSceneNode needs the owner's CharacterStatsComponent and a device; it builds a root node,
 * cells placed along x, and model nodes holding one D3D11StatPipeline per mesh, whose MeshData is
 * stored in m_meshData under a run-wide id. Each VUpdate turns the root to face the camera about
 * the actor's up vector, lifts it by "Height" and sets each heart's or the mark's visibility from
 * the stats. VUpdate does nothing until the build has made m_root.
 */
#include "components/render/stats_render_component.h"

#include <assimp/scene.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "actors/transform_component.h"
#include "bindable/vertex_input_layout.h"
#include "components/gameplay/character_stats_component.h"
#include "components/gameplay/gameplay_lookup.h"
#include "components/gameplay/orientation_relation_component.h"
#include "components/render/component_xml.h"
#include "components/render/d3d11_stat_pipeline.h"
#include "components/render/mesh_component.h"
#include "components/render/model_import.h"
#include "components/render/pipeline_states.h"
#include "engine/content_notice.h"
#include "engine/engine.h"
#include "engine/xml_number.h"
#include "graphics/gather_material_textures.h"
#include "nodes/camera_node.h"
#include "nodes/human_view.h"

using namespace DirectX;

const std::string StatsRenderComponent::g_Name = "StatsRenderComponent";
// The base helper adds its own element names to these nine.
const std::vector<std::string> StatsRenderComponent::g_SettingElements = BaseRenderComponent::WithBaseSettingElements(
    {"FullOneHealthMeshObj", "EmptyOneHealthMeshObj", "DangerMeshObj", "StatsType", "Height", "Gap", "Scale",
     "VertexShader", "PixelShader"});

namespace {

// Shared by every StatsRenderComponent of the run: ids never repeat.
int g_lastMeshId = 0;

// Indexed by slot alongside m_modelNames and m_models, so element i fills slot i and the ModelSlot
// values index all three arrays.
const char* const kModelElements[StatsRenderComponent::kModelCount] = {"FullOneHealthMeshObj",
                                                                       "EmptyOneHealthMeshObj", "DangerMeshObj"};

// The attribute's number as the engine's number reader reads it; 0 when it is
// absent, no number or not finite (the last is said).
float AttributeOrZero(const TiXmlElement* element, const char* name) {
  // Starting at 0 is what a missing or unreadable attribute leaves behind.
  float value = 0.0f;
  xml_number::ReadAttributeFloat(element, name, value);
  return value;
}

}  // namespace

StatsRenderComponent::StatsRenderComponent() {
  // The placement stays the identity until the first VUpdate sets it.
  XMStoreFloat4x4(&m_placement, XMMatrixIdentity());
}

StatsRenderComponent::~StatsRenderComponent() = default;

MeshData* StatsRenderComponent::FindMeshData(int meshId) {
  const auto found = m_meshData.find(meshId);
  // Returns null for an id this component never stored.
  return found != m_meshData.end() ? &found->second : nullptr;
}

bool StatsRenderComponent::VReadSubclassXml(TiXmlElement* element) {
  for (int slot = 0; slot < kModelCount; ++slot) {
    if (const char* text = component_xml::ChildText(element, kModelElements[slot])) m_modelNames[slot] = text;
  }
  if (const char* text = component_xml::ChildText(element, "StatsType")) m_statsType = text;
  xml_number::ReadChildFloat(element, "Height", m_height);
  xml_number::ReadChildFloat(element, "Gap", m_gap);
  if (const TiXmlElement* scale = element->FirstChildElement("Scale")) {
    // All three attributes are replaced together, so <Scale x="2" y="2"/> gives (2, 2, 0); without
    // a Scale element the previous scale stays.
    m_scale = XMFLOAT3(AttributeOrZero(scale, "x"), AttributeOrZero(scale, "y"), AttributeOrZero(scale, "z"));
  }
  if (const char* text = component_xml::ChildText(element, "PixelShader")) m_pixelShaderName = text;
  if (const char* text = component_xml::ChildText(element, "VertexShader")) m_vertexShaderName = text;
  // The largest axis sets the cell width and the mesh radius: (2, 2, 0) gives 2.
  m_maxScale = std::max({m_scale.x, m_scale.y, m_scale.z});
  m_inputLayout = VertexInputLayout();

  // Every model is imported whatever the type; a file that does not import leaves its scene null.
  for (int slot = 0; slot < kModelCount; ++slot) {
    std::shared_ptr<const aiScene>& model = m_models[static_cast<std::size_t>(slot)];
    // Reset first so that a re-read with a name now empty drops the old scene instead of keeping
    // it.
    model.reset();
    if (m_modelNames[slot].empty()) continue;
    model = model_import::ImportModelFile(m_modelNames[slot], MeshComponent::kImportFlags);
  }
  return true;
}

std::shared_ptr<SceneNode> StatsRenderComponent::VBuildSceneNode() {
  const auto stats = gameplay::ComponentOf<CharacterStatsComponent>(GetOwner());
  // Without stats there is nothing to show, so no node is built.
  if (!stats) return nullptr;
  // The marker nodes make their buffers and textures on the renderer's device.
  if (pipeline_states::EngineDevice() == nullptr) return nullptr;

  const XMMATRIX identity = XMMatrixIdentity();
  // The root gets this component as owner; the cells and model nodes beneath it get none.
  m_root = std::make_shared<SceneNode>(this, RenderPass_Actor, identity, identity, true);
  // Placed by this component's update, not by the actor's transform.
  m_root->SetFixedTransform(true);

  // A scene counts only when it exists and has a root node, which MakeModelNode dereferences.
  auto imported = [this](ModelSlot slot) {
    const aiScene* scene = m_models[slot].get();
    return scene != nullptr && scene->mRootNode != nullptr;
  };
  // Any other stats type, or a model that did not import, still returns the bare root, so VUpdate
  // places it but shows nothing.
  if (m_statsType == "BasicHealth") {
    if (imported(Model_FullHeart) && imported(Model_EmptyHeart)) {
      BuildHealthRow(stats->GetHealth(), stats->GetTotalHealth());
    }
  } else if (m_statsType == "BasicDanger") {
    if (imported(Model_Danger)) BuildDangerMark();
  }
  return m_root;
}

void StatsRenderComponent::BuildHealthRow(int health, int totalHealth) {
  // The width that each cell takes up along the row.
  const float w = m_maxScale * 2.0f;
  // Negative counts build no cell; the bound keeps the row on screen and the
  // arithmetic below far from the ends of int.
  const int wanted = std::max({totalHealth, health, 0});
  // For example, a total of 10 with a bound of 5 gives n of 5 and one notice.
  const int n = std::min(wanted, kMaxHealthCells);
  if (wanted > kMaxHealthCells) {
    const std::shared_ptr<Actor> owner = GetOwner();
    ContentNotice("Actor file \"" + (owner ? owner->GetResource() : std::string()) + "\": " + g_Name + " shows " +
                  std::to_string(kMaxHealthCells) + " hearts, not " + std::to_string(wanted) +
                  ": a row holds at most " + std::to_string(kMaxHealthCells));
  }
  if (n == 0) return;
  // Centres the row on 0: with n = 3, w = 2 and a gap of 0.5 the row spans 7, start is -3.5, and
  // the cells sit at x = -3.5, -1.0 and 1.5, so the last one ends at 3.5.
  const float start = -(static_cast<float>(n) * w + m_gap * static_cast<float>(n - 1)) * 0.5f;
  for (int i = 0; i < n; ++i) {
    const float x = start + m_gap * static_cast<float>(i) + w * static_cast<float>(i);
    std::shared_ptr<SceneNode> cell = MakeCell(x);
    std::shared_ptr<SceneNode> full = MakeModelNode(Model_FullHeart);
    std::shared_ptr<SceneNode> empty = MakeModelNode(Model_EmptyHeart);
    // Cells below health are shown full: a health of 2 in three cells shows cells 0 and 1 full and
    // cell 2 empty.
    const bool isFull = i < health;
    full->SetVisible(isFull);
    empty->SetVisible(!isFull);
    // Both lists share the cell index, which VUpdate relies on when toggling visibility.
    m_fullHearts.push_back(full);
    m_emptyHearts.push_back(empty);
    cell->VAttachChild(empty);
    cell->VAttachChild(full);
    m_root->VAttachChild(cell);
  }
}

void StatsRenderComponent::BuildDangerMark() {
  const float w = m_maxScale * 2.0f;
  // Placed at -w/2 so that the one cell of width w is centred like a one-cell row.
  std::shared_ptr<SceneNode> cell = MakeCell(-w * 0.5f);
  m_dangerNode = MakeModelNode(Model_Danger);
  cell->VAttachChild(m_dangerNode);
  m_root->VAttachChild(cell);
}

std::shared_ptr<SceneNode> StatsRenderComponent::MakeCell(float x) const {
  // The scaling is applied before the translation, so x and the gap stay unscaled: a scale of 2 at
  // x = 1.5 still sits at 1.5.
  const XMMATRIX placement = XMMatrixScaling(m_scale.x, m_scale.y, m_scale.z) * XMMatrixTranslation(x, 0.0f, 0.0f);
  auto cell = std::make_shared<SceneNode>(nullptr, RenderPass_Actor, placement, XMMatrixIdentity(), true);
  cell->SetFixedTransform(true);
  return cell;
}

std::shared_ptr<SceneNode> StatsRenderComponent::MakeModelNode(ModelSlot slot) {
  const XMMATRIX identity = XMMatrixIdentity();
  auto node = std::make_shared<SceneNode>(nullptr, RenderPass_Actor, identity, identity, false);
  const aiScene* scene = m_models[slot].get();
  // Precondition: the slot's scene and its root node exist, which both callers check through the
  // imported lambda first.
  ProcessNode(scene->mRootNode, scene, node);
  return node;
}

void StatsRenderComponent::ProcessNode(const aiNode* node, const aiScene* scene,
                                       const std::shared_ptr<SceneNode>& parent) {
  // The callback turns each mesh, given with its matrix, into a pipeline node through ProcessMesh.
  model_import::AttachNodeTree(*node, *scene, parent, [this, scene](const aiMesh* mesh, FXMMATRIX matrix) {
    return ProcessMesh(mesh, scene, matrix);
  });
}

const std::string& StatsRenderComponent::ModelNameOf(const aiScene* scene) const {
  // A static empty string lets a scene that is not one of the three still be returned by
  // reference.
  static const std::string none;
  for (int slot = 0; slot < kModelCount; ++slot) {
    if (m_models[static_cast<std::size_t>(slot)].get() == scene) return m_modelNames[slot];
  }
  return none;
}

std::shared_ptr<D3D11StatPipeline> StatsRenderComponent::ProcessMesh(const aiMesh* mesh, const aiScene* scene,
                                                                     FXMMATRIX matrix) {
  model_import::Extent extent;
  std::vector<Vertex> vertices = model_import::ImportVertices(*mesh, extent);
  std::vector<DWORD> indices = model_import::ImportIndices(*mesh);
  // An out-of-range material index gives a null material instead of reading past mMaterials.
  aiMaterial* material = mesh->mMaterialIndex < scene->mNumMaterials ? scene->mMaterials[mesh->mMaterialIndex] : nullptr;
  MeshTextureMap textures = GatherMaterialTextures(pipeline_states::EngineDevice(), material, scene, ModelNameOf(scene));

  // Pre-increment makes the first id 1, and the shared counter keeps ids distinct across every
  // component; insert_or_assign would replace an entry already under that id.
  const int meshId = ++g_lastMeshId;
  m_meshData.insert_or_assign(meshId, MeshData(std::move(vertices), std::move(indices), std::move(textures),
                                               model_import::ReadMaterialColors(material)));

  // The pipeline holds the id and this component, from which FindMeshData returns the data stored
  // above.
  auto drawing = std::make_shared<D3D11StatPipeline>(meshId, this, matrix, XMMatrixIdentity(), true);
  // The radius grows with the mesh's extent and the largest scale axis, then is multiplied by
  // kRadiusFactor.
  drawing->SetRadius(model_import::AutomaticRadius(extent, m_maxScale) * kRadiusFactor);
  drawing->SetAlpha(m_color.w);
  return drawing;
}

DirectX::XMFLOAT4X4 StatsRenderComponent::GetPlacementInverse() const {
  DirectX::XMFLOAT4X4 inverse;
  // Converts the matrix form into the stored float form.
  DirectX::XMStoreFloat4x4(&inverse, GetPlacementInverseXM());
  return inverse;
}

void StatsRenderComponent::VUpdate(float elapsedSeconds) {
  // Placement waits for a running level and for the root that VBuildSceneNode makes.
  if (!gameplay::IsLevelRunning() || !m_root) return;
  const std::shared_ptr<Actor> owner = GetOwner();
  const auto transform = gameplay::ComponentOf<TransformComponent>(owner);
  const auto orientation = gameplay::ComponentOf<OrientationRelationComponent>(owner);
  const auto stats = gameplay::ComponentOf<CharacterStatsComponent>(owner);
  if (!transform || !orientation || !stats || g_engine == nullptr) return;
  const std::shared_ptr<HumanView> view = g_engine->FindHumanView();
  const std::shared_ptr<CameraNode> camera = view ? view->VGetCamera() : nullptr;
  if (!camera) return;

  const XMVECTOR c = XMVectorSetW(camera->GetPositionVector(), 0.0f);
  const XMVECTOR p = XMVectorSetW(transform->GetPositionVector(), 0.0f);
  const XMVECTOR u = XMVectorSetW(orientation->VGetUpVector(), 0.0f);
  // d is the unit direction from the camera to the actor; W is cleared on each vector so that only
  // xyz takes part.
  const XMVECTOR d = XMVector3Normalize(XMVectorSubtract(p, c));

  XMVECTOR r;
  XMVECTOR f;
  // |u·d| is 1 when the view runs along the up vector, either upward or downward.
  const float alignment = std::abs(XMVectorGetX(XMVector3Dot(u, d)));
  if (std::abs(alignment - 1.0f) <= kAlongUpEpsilon) {
    // Seen along the up vector, the cross products vanish: the actor's own axes serve.
    f = XMVectorSetW(orientation->VGetAtVector(), 0.0f);
    r = XMVectorSetW(orientation->VGetRightVector(), 0.0f);
  } else {
    // With u = (0,1,0) and d = (0,0,1), r = (1,0,0) and f = (1,0,0) × (0,1,0) = (0,0,1): f is the
    // viewing direction flattened across u.
    r = XMVector3Cross(u, d);
    f = XMVector3Cross(r, u);
  }
  XMMATRIX rotation;
  // As rows, local x maps to r, y to u and z to f, under DirectXMath's row-vector convention.
  rotation.r[0] = XMVectorSetW(r, 0.0f);
  rotation.r[1] = u;
  rotation.r[2] = XMVectorSetW(f, 0.0f);
  rotation.r[3] = XMVectorSet(0.0f, 0.0f, 0.0f, 1.0f);
  // Rotates first, then moves to p + u * m_height: with p = (5,0,0), u = (0,1,0) and a height of 2
  // the root sits at (5,2,0).
  const XMMATRIX placement = rotation * XMMatrixTranslationFromVector(XMVectorAdd(p, XMVectorScale(u, m_height)));
  // Kept for GetPlacementInverse, which inverts this same matrix.
  XMStoreFloat4x4(&m_placement, placement);
  m_root->VSetNodeTransform(placement, XMMatrixIdentity(), true);

  if (m_statsType == "BasicHealth") {
    // Only the cells built with the tree exist: a larger total shows no more of them.
    const int cells = std::min(stats->GetTotalHealth(), static_cast<int>(m_fullHearts.size()));
    for (int i = 0; i < cells; ++i) {
      // The health is read again on each pass, so a change appears in the frame that follows it.
      const bool isFull = i < stats->GetHealth();
      m_fullHearts[static_cast<std::size_t>(i)]->SetVisible(isFull);
      m_emptyHearts[static_cast<std::size_t>(i)]->SetVisible(!isFull);
    }
  } else if (m_statsType == "BasicDanger" && m_dangerNode) {
    // The mark shows exactly while the stats report danger.
    m_dangerNode->SetVisible(stats->GetDanger());
  }
}
