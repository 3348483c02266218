/*
 * Formats numbers for the render components' XML and reads a colour element whose missing channels
 * default to 1.0.
 */
#include "components/render/component_xml.h"

#include <tinyxml.h>

#include <cstdio>

#include "engine/content_xml.h"

namespace component_xml {

std::string FixedText(double value) {
  char text[64];
  // snprintf always ends the text within the buffer.
  std::snprintf(text, sizeof(text), "%f", value);
  return text;
}

}  // namespace component_xml

DirectX::XMFLOAT4 ReadColorElement(const TiXmlElement* element) {
  // Starts opaque white, so an element with only r="0" reads as (0, 1, 1, 1).
  DirectX::XMFLOAT4 color(1.0f, 1.0f, 1.0f, 1.0f);
  content_xml::ReadAttributeFloat(element, "r", color.x);
  content_xml::ReadAttributeFloat(element, "g", color.y);
  content_xml::ReadAttributeFloat(element, "b", color.z);
  content_xml::ReadAttributeFloat(element, "a", color.w);
  return color;
}
