#include "physics/physics_component_xml.h"

#include <tinyxml.h>

#include <cstdlib>

namespace physics_xml {

bool ReadFloatText(const TiXmlElement* parent, const char* child, float& value) {
  const TiXmlElement* element = parent->FirstChildElement(child);
  if (element == nullptr) return false;
  const char* text = element->GetText();
  if (text == nullptr) return false;
  char* end = nullptr;
  const float read = std::strtof(text, &end);
  if (end == text) return false;
  value = read;
  return true;
}

bool ReadText(const TiXmlElement* parent, const char* child, std::string& text) {
  const TiXmlElement* element = parent->FirstChildElement(child);
  if (element == nullptr) return false;
  const char* read = element->GetText();
  text = read != nullptr ? read : "";
  return true;
}

float ReadFloatAttribute(const TiXmlElement* element, const char* name) {
  double value = 0.0;
  if (element->QueryDoubleAttribute(name, &value) != TIXML_SUCCESS) return 0.0f;
  return static_cast<float>(value);
}

DirectX::XMFLOAT3 ReadFloat3Attributes(const TiXmlElement* element, const char* x, const char* y, const char* z) {
  return DirectX::XMFLOAT3(ReadFloatAttribute(element, x), ReadFloatAttribute(element, y),
                           ReadFloatAttribute(element, z));
}

}  // namespace physics_xml
