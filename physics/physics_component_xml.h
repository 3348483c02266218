#pragma once
// Reading the physics components' XML: a child element's text as a word
// (numbers are read by engine/content_xml.h).
#include <string>

class TiXmlElement;

namespace physics_xml {

// The child's text unchanged; an empty child gives an empty text. False, and
// text untouched, when the child is absent.
bool ReadText(const TiXmlElement* parent, const char* child, std::string& text);

}  // namespace physics_xml
