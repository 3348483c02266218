#include "components/render/component_xml.h"

#include <tinyxml.h>

#include <cstdio>

#include "engine/xml_number.h"

namespace component_xml {

std::string FixedText(double value) {
  char text[64];
  std::snprintf(text, sizeof(text), "%f", value);
  return text;
}

}  // namespace component_xml

DirectX::XMFLOAT4 ReadColorElement(const TiXmlElement* element) {
  DirectX::XMFLOAT4 color(1.0f, 1.0f, 1.0f, 1.0f);
  xml_number::ReadAttributeFloat(element, "r", color.x);
  xml_number::ReadAttributeFloat(element, "g", color.y);
  xml_number::ReadAttributeFloat(element, "b", color.z);
  xml_number::ReadAttributeFloat(element, "a", color.w);
  return color;
}
