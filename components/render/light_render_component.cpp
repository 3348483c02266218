/*
 * Reads, stores and writes the light record of an actor's light component, and builds the scene
 * node that carries it. The reader starts from the constructor's zeroed record and overwrites only
 * the fields whose elements and attributes are present. The type name and the lantern flag are the
 * exceptions: the type is always set and the lantern flag is always rewritten. Building a node
 * needs a live owner with a TransformComponent and the Direct3D 11 renderer kind. The node gets a
 * copy of the record taken at build time and refreshes it from this component on its own updates.
 */
#include "components/render/light_render_component.h"

#include <tinyxml.h>

#include <cstring>
#include <optional>

#include "actors/actor.h"
#include "actors/transform_component.h"
#include "components/render/component_xml.h"
#include "components/render/d3d_light_node11.h"
#include "engine/content_notice.h"
#include "engine/content_xml.h"
#include "engine/engine.h"
#include "engine/lock_weak.h"

using namespace DirectX;

const std::string LightRenderComponent::g_Name = "LightRenderComponent";
const std::vector<std::string> LightRenderComponent::g_SettingElements = BaseRenderComponent::WithBaseSettingElements(
    {"Light", "Light/Attenuation", "Light/Ambient", "Light/Diffuse", "Light/Specular", "Light/Shape"});

namespace {

constexpr int kDirect3D11Renderer = 2;

// A missing element leaves the colour as it is, and each absent channel attribute keeps its own
// value.
void ReadColor(const TiXmlElement* light, const char* name, XMFLOAT4& color) {
  const TiXmlElement* element = light->FirstChildElement(name);
  if (element == nullptr) return;
  content_xml::ReadAttributeFloat(element, "r", color.x);
  content_xml::ReadAttributeFloat(element, "g", color.y);
  content_xml::ReadAttributeFloat(element, "b", color.z);
  content_xml::ReadAttributeFloat(element, "a", color.w);
}

// The light type a "type" attribute names; none for a name that is none of the three.
std::optional<std::int32_t> LightTypeFromText(const char* text) {
  // The comparison is exact and case-sensitive, so "pointlight" matches none of the three names.
  if (std::strcmp(text, "PointLight") == 0) return LightType_Point;
  if (std::strcmp(text, "SpotLight") == 0) return LightType_Spot;
  if (std::strcmp(text, "DirectionalLight") == 0) return LightType_Directional;
  return std::nullopt;
}

// A setting of the light's shape that has no sense below 0: it is said, and the
// value stays as it was.
void ReadNotBelowZero(const TiXmlElement* shape, const char* name, float& value) {
  // Starting from the current value means an absent attribute leaves the value unchanged. For
  // example, with a value of 5, "-1" is reported and 5 stays, while "0" is accepted.
  float read = value;
  if (!content_xml::ReadAttributeFloat(shape, name, read)) return;
  if (read < 0.0f) {
    content_xml::Notice(shape, content_xml::AttributeLabel(shape, name) + " is below 0",
                        "it stays " + content_xml::Text(value));
    return;
  }
  value = read;
}

bool IsTrueWord(const char* text) {
  // Null, which is what an absent attribute gives, counts as false.
  return text != nullptr &&
         (std::strcmp(text, "true") == 0 || std::strcmp(text, "1") == 0 || std::strcmp(text, "TRUE") == 0);
}

}  // namespace

LightRenderComponent::LightRenderComponent() {
  m_lightProperties.m_LightType = LightType_Directional;
  m_lightProperties.m_Lantern = false;
  m_lightProperties.m_Ambient = XMFLOAT4(0.0f, 0.0f, 0.0f, 0.0f);
  m_lightProperties.m_Diffuse = XMFLOAT4(0.0f, 0.0f, 0.0f, 0.0f);
  m_lightProperties.m_Specular = XMFLOAT4(0.0f, 0.0f, 0.0f, 0.0f);
  m_lightProperties.m_Attenuation = XMFLOAT3(0.0f, 0.0f, 0.0f);
  m_lightProperties.m_Range = 0.0f;
  m_lightProperties.m_Spot = 0.0f;
}

LightRenderComponent::~LightRenderComponent() = default;

bool LightRenderComponent::VReadSubclassXml(TiXmlElement* element) {
  const TiXmlElement* light = element->FirstChildElement("Light");
  if (light == nullptr) return true;

  const char* type = light->Attribute("type");
  // Without the attribute, or with a type of no other name, the light is directional.
  const std::optional<std::int32_t> named =
      type != nullptr ? LightTypeFromText(type) : std::optional<std::int32_t>(LightType_Directional);
  m_lightProperties.m_LightType = named.value_or(LightType_Directional);
  if (!named) {
    ContentNotice(content_xml::FileAndActor(light) + ": light type " + content_xml::InQuotes(type) +
                  " is none of DirectionalLight, PointLight, SpotLight; the light is directional");
  }
  // Unlike the other settings, the lantern flag is reset on every read: without the attribute it
  // becomes false.
  m_lightProperties.m_Lantern = IsTrueWord(light->Attribute("lantern"));
  if (const TiXmlElement* attenuation = light->FirstChildElement("Attenuation")) {
    content_xml::ReadAttributeFloat(attenuation, "const", m_lightProperties.m_Attenuation.x);
    content_xml::ReadAttributeFloat(attenuation, "linear", m_lightProperties.m_Attenuation.y);
    content_xml::ReadAttributeFloat(attenuation, "exp", m_lightProperties.m_Attenuation.z);
  }
  ReadColor(light, "Ambient", m_lightProperties.m_Ambient);
  ReadColor(light, "Diffuse", m_lightProperties.m_Diffuse);
  ReadColor(light, "Specular", m_lightProperties.m_Specular);
  if (const TiXmlElement* shape = light->FirstChildElement("Shape")) {
    ReadNotBelowZero(shape, "range", m_lightProperties.m_Range);
    // The spot is the exponent of the cone's falloff (cosine to the power spot):
    // below 0 the light would grow without bound toward the cone's rim.
    ReadNotBelowZero(shape, "spot", m_lightProperties.m_Spot);
  }
  return true;
}

std::shared_ptr<SceneNode> LightRenderComponent::VBuildSceneNode() {
  const std::shared_ptr<Actor> owner = GetOwner();
  if (!owner) return nullptr;
  const auto transform = LockWeak(owner->GetComponentByName<TransformComponent>(TransformComponent::g_Name));
  // Without the Direct3D 11 renderer kind, the light gets no node.
  if (!transform || g_engine == nullptr || g_engine->GetRendererKind() != kDirect3D11Renderer) return nullptr;
  // The node receives a copy of the record as it is now, with the transform as toWorld and its
  // inverse computed by the base class.
  return std::make_shared<D3DLightNode11>(this, m_lightProperties, *transform->GetTransform(), nullptr, true);
}

void LightRenderComponent::VWriteSubclassXml(TiXmlElement* componentElement) {
  auto* light = new TiXmlElement("Light");
  auto* attenuation = new TiXmlElement("Attenuation");
  attenuation->SetAttribute("const", component_xml::FixedText(m_lightProperties.m_Attenuation.x).c_str());
  attenuation->SetAttribute("linear", component_xml::FixedText(m_lightProperties.m_Attenuation.y).c_str());
  attenuation->SetAttribute("exp", component_xml::FixedText(m_lightProperties.m_Attenuation.z).c_str());
  // LinkEndChild hands ownership of each new element to its TinyXML parent, so none of them is
  // deleted here.
  light->LinkEndChild(attenuation);
  auto* shape = new TiXmlElement("Shape");
  shape->SetAttribute("range", component_xml::FixedText(m_lightProperties.m_Range).c_str());
  shape->SetAttribute("falloff", component_xml::FixedText(m_lightProperties.m_Spot).c_str());
  light->LinkEndChild(shape);
  componentElement->LinkEndChild(light);
}
