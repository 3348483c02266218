/*
 * Holds the part every render component shares. It reads "Active" and "Color" before handing the
 * element to the subclass. It builds the scene node through VBuildSceneNode and caches it. Once
 * the actor is built it announces the node, and it later announces changes through the current
 * event manager. Writing emits the colour before the subclass's children.
 */
#include "components/render/base_render_component.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>

#include "components/render/component_xml.h"
#include "events/evt_data_modified_render_component.h"
#include "events/evt_data_new_render_component.h"
#include "events/i_event_manager.h"
#include "nodes/scene_node.h"

namespace {

std::string UpperCase(std::string text) {
  // Each byte goes through unsigned char, so toupper is never given a negative value.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

BaseRenderComponent::~BaseRenderComponent() = default;

std::vector<std::string> BaseRenderComponent::WithBaseSettingElements(std::initializer_list<std::string> own) {
  std::vector<std::string> elements{"Active", "Color"};
  elements.insert(elements.end(), own);
  return elements;
}

bool BaseRenderComponent::VReadXml(TiXmlElement* element) {
  // Reset first, so a missing "Active" means active even when an element is read a second time.
  m_active = true;
  if (const TiXmlElement* active = element->FirstChildElement("Active")) {
    // Written without text it reads as the empty word, which is not "TRUE".
    const char* text = active->GetText();
    const std::string word = UpperCase(text != nullptr ? text : "");
    // "true", "True" and "1" are active; "yes", "0" and any other word are inactive.
    m_active = word == "TRUE" || word == "1";
  }
  // A missing "Color" keeps the current colour; a present one resets any missing channel to 1.0.
  if (const TiXmlElement* color = element->FirstChildElement("Color")) m_color = ReadColorElement(color);
  // The subclass's answer is the whole result.
  return VReadSubclassXml(element);
}

std::shared_ptr<SceneNode> BaseRenderComponent::VGetSceneNode() {
  // An empty result is not stored, so each later call tries to build again until one succeeds.
  if (!m_sceneNode) m_sceneNode = VBuildSceneNode();
  return m_sceneNode;
}

void BaseRenderComponent::VAfterBuild() {
  std::shared_ptr<SceneNode> node = VGetSceneNode();
  // The scenes expect a node with every announcement: without one there is nothing to announce.
  if (!node) return;
  // Without an event manager the node is built but nothing is announced.
  if (IEventManager* events = CurrentEventManager()) {
    events->VDispatchNow(std::make_shared<EvtData_New_Render_Component>(GetOwnerId(), VGetComponentId(), node));
  }
}

void BaseRenderComponent::VNotifyChanged() {
  if (IEventManager* events = CurrentEventManager()) {
    events->VDispatchNow(std::make_shared<EvtData_Modified_Render_Component>(GetOwnerId(), VGetComponentId()));
  }
}

// The default element carries the component's name and nothing else.
TiXmlElement* BaseRenderComponent::VMakeComponentElement() { return new TiXmlElement(VGetComponentName().c_str()); }

TiXmlElement* BaseRenderComponent::VWriteXml() {
  TiXmlElement* element = VMakeComponentElement();
  auto* color = new TiXmlElement("Color");
  // Each channel is written with six decimals, e.g. 0.5 as "0.500000". No "Active" element is
  // written, so reading the result back gives an active component.
  color->SetAttribute("r", component_xml::FixedText(m_color.x).c_str());
  color->SetAttribute("g", component_xml::FixedText(m_color.y).c_str());
  color->SetAttribute("b", component_xml::FixedText(m_color.z).c_str());
  color->SetAttribute("a", component_xml::FixedText(m_color.w).c_str());
  element->LinkEndChild(color);
  // The subclass's children follow "Color".
  VWriteSubclassXml(element);
  return element;
}
