#include "components/render/component_xml.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace component_xml {

const char* ChildText(const TiXmlElement* parent, const char* child) {
  const TiXmlElement* element = parent->FirstChildElement(child);
  return element != nullptr ? element->GetText() : nullptr;
}

void ReadFloatAttribute(const TiXmlElement* element, const char* name, float& value) {
  double read = 0.0;
  if (element->QueryDoubleAttribute(name, &read) == TIXML_SUCCESS) value = static_cast<float>(read);
}

void ReadFloat(const char* text, float& value) {
  char* end = nullptr;
  const float number = std::strtof(text, &end);
  if (end != text) value = number;
}

void ReadInt(const char* text, int& value) {
  char* end = nullptr;
  const long number = std::strtol(text, &end, 10);
  if (end != text) value = static_cast<int>(std::clamp<long>(number, INT32_MIN, INT32_MAX));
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
