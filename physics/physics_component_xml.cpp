/*
 * Finds the first child with the given name and copies its text, storing a missing text as an
 * empty string.
 */
#include "physics/physics_component_xml.h"

#include <tinyxml.h>

namespace physics_xml {

bool ReadText(const TiXmlElement* parent, const char* child, std::string& text) {
  const TiXmlElement* element = parent->FirstChildElement(child);
  if (element == nullptr) return false;
  const char* read = element->GetText();
  // GetText gives null when the child has no leading text node, which is stored here as an empty
  // string.
  text = read != nullptr ? read : "";
  return true;
}

}  // namespace physics_xml
