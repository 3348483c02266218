#include "components/render/component_xml.h"

#include <tinyxml.h>

#include <cstdio>

namespace component_xml {

const char* ChildText(const TiXmlElement* parent, const char* child) {
  const TiXmlElement* element = parent->FirstChildElement(child);
  return element != nullptr ? element->GetText() : nullptr;
}

void ReadFloatAttribute(const TiXmlElement* element, const char* name, float& value) {
  double read = 0.0;
  if (element->QueryDoubleAttribute(name, &read) == TIXML_SUCCESS) value = static_cast<float>(read);
}

std::string FixedText(double value) {
  char text[64];
  std::snprintf(text, sizeof(text), "%f", value);
  return text;
}

}  // namespace component_xml

DirectX::XMFLOAT4 ReadColorElement(const TiXmlElement* element) {
  DirectX::XMFLOAT4 color(1.0f, 1.0f, 1.0f, 1.0f);
  component_xml::ReadFloatAttribute(element, "r", color.x);
  component_xml::ReadFloatAttribute(element, "g", color.y);
  component_xml::ReadFloatAttribute(element, "b", color.z);
  component_xml::ReadFloatAttribute(element, "a", color.w);
  return color;
}
