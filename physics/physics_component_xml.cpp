#include "physics/physics_component_xml.h"

#include <tinyxml.h>

#include "engine/content_xml.h"

namespace physics_xml {

bool ReadText(const TiXmlElement* parent, const char* child, std::string& text) {
  const TiXmlElement* element = parent->FirstChildElement(child);
  if (element == nullptr) return false;
  const char* read = element->GetText();
  text = read != nullptr ? read : "";
  return true;
}

float ReadFloatAttribute(const TiXmlElement* element, const char* name) {
  float value = 0.0f;
  content_xml::ReadAttributeFloat(element, name, value);
  return value;
}

DirectX::XMFLOAT3 ReadFloat3Attributes(const TiXmlElement* element, const char* x, const char* y, const char* z) {
  // In their order, so that what is said about them comes in that order.
  const float first = ReadFloatAttribute(element, x);
  const float second = ReadFloatAttribute(element, y);
  return DirectX::XMFLOAT3(first, second, ReadFloatAttribute(element, z));
}

}  // namespace physics_xml
