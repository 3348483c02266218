#include "components/render/mesh_component.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <tinyxml.h>

#include "components/render/component_xml.h"
#include "components/render/model_file_check.h"
#include "components/render/model_import.h"
#include "components/render/model_import_cache.h"
#include "engine/content_notice.h"

const std::string MeshComponent::g_Name = "MeshComponent";
const std::vector<std::string> MeshComponent::g_SettingElements = {"Obj"};

static_assert(MeshComponent::kImportFlags == (aiProcess_CalcTangentSpace | aiProcess_MakeLeftHanded |
                                              aiProcess_Triangulate | aiProcess_FlipUVs |
                                              aiProcess_FlipWindingOrder));

MeshComponent::MeshComponent() = default;

MeshComponent::MeshComponent(TiXmlElement* element) : MeshComponent() { VReadXml(element); }

MeshComponent::~MeshComponent() = default;

bool MeshComponent::VReadXml(TiXmlElement* element) {
  const char* text = component_xml::ChildText(element, "Obj");
  if (text == nullptr || *text == '\0') return false;
  m_fileName = text;
  // A new read replaces the model: the component lets go of the scene it held.
  m_model.reset();
  m_scene = nullptr;
  if (m_fileName == kNoModel) return true;
  std::string why;
  std::vector<std::string> notes;
  if (!ModelFileCheck::Acceptable(m_fileName, &why, &notes)) {
    model_import::ReportNotImported(m_fileName, why);
    return false;
  }
  for (const std::string& note : notes) ContentNotice("Model \"" + m_fileName + "\": " + note);
  m_model = ModelImportCache::Import(m_fileName, kImportFlags, &why);
  m_scene = m_model.get();
  if (m_scene == nullptr) {
    model_import::ReportNotImported(m_fileName, why);
  } else if (m_scene->mNumMeshes == 0) {
    ContentNotice("Model \"" + m_fileName + "\" holds no mesh: nothing of it is drawn");
  }
  return m_scene != nullptr;
}
