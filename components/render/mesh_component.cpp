/*
 * Loads the model named by a component's "Obj" element through the shared importer. A successful
 * read holds the imported scene for the component's lifetime, and a later read drops the old scene
 * before importing the new one.
 */
#include "components/render/mesh_component.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <tinyxml.h>

#include "components/render/model_import.h"
#include "engine/content_xml.h"

const std::string MeshComponent::g_Name = "MeshComponent";
const std::vector<std::string> MeshComponent::g_SettingElements = {"Obj"};

// The header states the flags as a number so that it does not need assimp; this check fails the
// build if that number and the named flags drift apart.
static_assert(MeshComponent::kImportFlags == (aiProcess_CalcTangentSpace | aiProcess_MakeLeftHanded |
                                              aiProcess_Triangulate | aiProcess_FlipUVs |
                                              aiProcess_FlipWindingOrder));

MeshComponent::MeshComponent() = default;

MeshComponent::MeshComponent(TiXmlElement* element) : MeshComponent() { VReadXml(element); }

MeshComponent::~MeshComponent() = default;

bool MeshComponent::VReadXml(TiXmlElement* element) {
  const char* text = content_xml::ChildText(element, "Obj");
  // On failure here the earlier file name and model are kept.
  if (text == nullptr || *text == '\0') return false;
  m_fileName = text;
  // A new read replaces the model: the component lets go of the scene it held.
  m_model.reset();
  // "NoObj" succeeds with a null scene, so a render component that needs a model builds no node.
  if (m_fileName == kNoModel) return true;
  m_model = model_import::ImportModelFile(m_fileName, kImportFlags);
  return m_model != nullptr;
}
