#pragma once
// Reading the physics components' XML: a child element's text as a word, and
// x/y/z-style attributes as numbers (a child's number is read by
// engine/content_xml.h).
#include <string>

#include "platform/math/directx_math.h"

class TiXmlElement;

namespace physics_xml {

// The child's text unchanged; an empty child gives an empty text. False, and
// text untouched, when the child is absent.
bool ReadText(const TiXmlElement* parent, const char* child, std::string& text);
// The attribute's leading number; 0 when absent, not a number or not finite.
float ReadFloatAttribute(const TiXmlElement* element, const char* name);
// Three attributes, each as ReadFloatAttribute.
DirectX::XMFLOAT3 ReadFloat3Attributes(const TiXmlElement* element, const char* x, const char* y, const char* z);

}  // namespace physics_xml
