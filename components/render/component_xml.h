#pragma once
// Reading the render components' XML: a child element's text, a colour from
// r/g/b/a attributes, and the "%f" text the writers use.
#include <string>

#include "platform/math/directx_math.h"

class TiXmlElement;

namespace component_xml {

// The text of the child element; null when the child is absent or has no
// text, so that an element written empty counts as absent.
const char* ChildText(const TiXmlElement* parent, const char* child);
// The attribute as a double narrowed to float; `value` is left as it was when
// the attribute is absent or not a number.
void ReadFloatAttribute(const TiXmlElement* element, const char* name, float& value);
// The leading number of the text; text that is no number leaves `value` as it was.
void ReadFloat(const char* text, float& value);
// The leading decimal integer of the text, clamped to int's range; text that is
// no number leaves `value` as it was.
void ReadInt(const char* text, int& value);
// The number as printf's "%f" writes it (six decimals).
std::string FixedText(double value);

}  // namespace component_xml

// The attributes "r", "g", "b", "a" of the element, each 1.0 when absent.
DirectX::XMFLOAT4 ReadColorElement(const TiXmlElement* element);
