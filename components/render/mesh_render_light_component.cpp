/*
 * Imports the model of an actor's MeshComponent as a tree of lit drawing nodes, one
 * D3D11LightPipeline for each model mesh. The XML reader sets the shader names, the radius mode,
 * alpha blending and fog. VBuildSceneNode checks the actor, its model and the renderer device,
 * creates a root node on the actor's transform, and walks the model tree. During that walk,
 * ProcessMesh stores each mesh's vertices, indices, textures and colours under a fresh id, and the
 * drawing node looks its data up through that id.
 */
#include "components/render/mesh_render_light_component.h"

#include <assimp/scene.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstring>

#include "actors/actor.h"
#include "actors/transform_component.h"
#include "bindable/vertex_input_layout.h"
#include "components/render/component_xml.h"
#include "components/render/d3d11_light_pipeline.h"
#include "components/render/mesh_component.h"
#include "components/render/model_import.h"
#include "engine/content_xml.h"
#include "engine/d3d_renderer11/d3d_renderer11.h"
#include "engine/engine.h"
#include "engine/lock_weak.h"
#include "graphics/gather_material_textures.h"
#include "physics/particle_component.h"

using namespace DirectX;

const std::string MeshRenderLightComponent::g_Name = "MeshRenderLightComponent";
const std::vector<std::string> MeshRenderLightComponent::g_SettingElements =
    BaseRenderComponent::WithBaseSettingElements(
        {"VertexShader", "PixelShader", "Radius", "AlphaBlend", "FogStart", "FogRange", "FogColor"});

namespace {

// Shared by every MeshRenderLightComponent of the run: ids never repeat.
int g_lastMeshId = 0;

bool IsAutoWord(const char* text) {
  // Only these three spellings count; any other Radius text is read as a number.
  return std::strcmp(text, "auto") == 0 || std::strcmp(text, "Auto") == 0 || std::strcmp(text, "AUTO") == 0;
}

bool IsTrueWord(const char* text) {
  // AlphaBlend can only switch blending on; a later read with other text does not turn it off.
  return std::strcmp(text, "true") == 0 || std::strcmp(text, "1") == 0 || std::strcmp(text, "TRUE") == 0;
}

ID3D11Device* RendererDevice() {
  if (g_engine == nullptr) return nullptr;
  auto* renderer = dynamic_cast<D3DRenderer11*>(g_engine->GetRenderer());
  // A renderer that is not a D3DRenderer11 yields null, just as a missing engine does.
  return renderer != nullptr ? renderer->GetDevice() : nullptr;
}

}  // namespace

MeshRenderLightComponent::MeshRenderLightComponent() = default;

MeshRenderLightComponent::~MeshRenderLightComponent() = default;

MeshData* MeshRenderLightComponent::FindMeshData(int meshId) {
  const auto found = m_meshData.find(meshId);
  return found != m_meshData.end() ? &found->second : nullptr;
}

bool MeshRenderLightComponent::VReadSubclassXml(TiXmlElement* element) {
  if (const char* text = content_xml::ChildText(element, "PixelShader")) m_pixelShaderName = text;
  if (const char* text = content_xml::ChildText(element, "VertexShader")) m_vertexShaderName = text;
  if (const char* text = content_xml::ChildText(element, "Radius")) {
    if (IsAutoWord(text)) {
      m_automaticRadius = true;
    } else {
      content_xml::ReadChildFloat(element, "Radius", m_radius);
    }
  }
  if (const char* text = content_xml::ChildText(element, "AlphaBlend")) {
    if (IsTrueWord(text)) m_alphaBlend = true;
  }
  content_xml::ReadChildFloat(element, "FogStart", m_fogStart);
  content_xml::ReadChildFloat(element, "FogRange", m_fogRange);
  if (const TiXmlElement* fogColor = element->FirstChildElement("FogColor")) m_fogColor = ReadColorElement(fogColor);
  // The layout is set again on every read, whatever the XML contains.
  m_inputLayout = VertexInputLayout();
  return true;
}

std::shared_ptr<SceneNode> MeshRenderLightComponent::VBuildSceneNode() {
  const std::shared_ptr<Actor> owner = GetOwner();
  if (!owner) return nullptr;
  const auto transform = LockWeak(owner->GetComponentByName<TransformComponent>(TransformComponent::g_Name));
  const auto mesh = LockWeak(owner->GetComponentByName<MeshComponent>(MeshComponent::g_Name));
  if (!transform || !mesh) return nullptr;
  // "NoObj" or nothing imported: there is no model to walk.
  const aiScene* scene = mesh->GetScene();
  if (scene == nullptr || scene->mRootNode == nullptr) return nullptr;
  // The drawing nodes make their buffers and textures on the renderer's device.
  if (RendererDevice() == nullptr) return nullptr;

  const XMFLOAT3 scale = transform->GetScale();
  // The largest scale axis feeds the automatic radius: a scale of (1, 3, 2) gives 3.
  m_largestScale = std::max({scale.x, scale.y, scale.z});

  auto root = std::make_shared<SceneNode>(this, RenderPass_Actor, transform->GetTransform(), nullptr);
  ProcessNode(scene->mRootNode, scene, mesh->GetFileName(), root);

  // With an automatic radius, each drawing node sets its own radius, and the root's is not taken
  // from the particle.
  if (!m_automaticRadius) {
    if (const auto particle = LockWeak(owner->GetComponentByName<ParticleComponent>(ParticleComponent::g_Name))) {
      root->SetRadius(particle->VGetParticle()->GetRadius());
    }
  }
  return root;
}

void MeshRenderLightComponent::ProcessNode(const aiNode* node, const aiScene* scene, const std::string& modelFile,
                                           const std::shared_ptr<SceneNode>& parent) {
  // The lambda holds modelFile by reference, so it must not be kept after this call returns.
  model_import::AttachNodeTree(*node, *scene, parent, [this, scene, &modelFile](const aiMesh* mesh, FXMMATRIX matrix) {
    return ProcessMesh(mesh, scene, modelFile, matrix);
  });
}

std::shared_ptr<D3D11LightPipeline> MeshRenderLightComponent::ProcessMesh(const aiMesh* mesh, const aiScene* scene,
                                                                          const std::string& modelFile,
                                                                          FXMMATRIX matrix) {
  model_import::Extent extent;
  std::vector<Vertex> vertices = model_import::ImportVertices(*mesh, extent);
  std::vector<DWORD> indices = model_import::ImportIndices(*mesh);
  // An out-of-range material index gives a null material, which the texture and colour readers
  // then receive.
  aiMaterial* material = mesh->mMaterialIndex < scene->mNumMaterials ? scene->mMaterials[mesh->mMaterialIndex] : nullptr;
  MeshTextureMap textures = GatherMaterialTextures(RendererDevice(), material, scene, modelFile);

  // Each mesh gets a new id, even when the same model is built again, so stored data is never
  // overwritten.
  const int meshId = ++g_lastMeshId;
  m_meshData.insert_or_assign(meshId, MeshData(std::move(vertices), std::move(indices), std::move(textures),
                                               model_import::ReadMaterialColors(material)));

  const XMMATRIX identity = XMMatrixIdentity();
  auto drawing = std::make_shared<D3D11LightPipeline>(meshId, this, matrix, identity, true);
  // The node takes its alpha from the component colour as it stands at build time.
  drawing->SetAlpha(m_color.w);
  if (m_automaticRadius) drawing->SetRadius(model_import::AutomaticRadius(extent, m_largestScale));
  return drawing;
}
