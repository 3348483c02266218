/*
 * Reads the drop's one setting: a DropType child's text replaces the default "Basic", and an
 * absent or empty child leaves it.
 */
#include "components/gameplay/drop_component.h"

#include <tinyxml.h>

#include "components/gameplay/gameplay_xml.h"

const std::string DropComponent::g_Name = "DropComponent";
const std::vector<std::string> DropComponent::g_SettingElements = {"DropType"};

bool DropComponent::VReadXml(TiXmlElement* element) {
  gameplay_xml::ReadText(element, "DropType", m_dropType);
  return true;
}
