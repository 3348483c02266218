#pragma once
// Reading the render components' XML: a colour from r/g/b/a attributes, and
// the "%f" text the writers use (text and numbers are read by
// engine/content_xml.h).
#include <string>

#include "platform/math/directx_math.h"

class TiXmlElement;

namespace component_xml {

// The number as printf's "%f" writes it (six decimals).
std::string FixedText(double value);

}  // namespace component_xml

// The attributes "r", "g", "b", "a" of the element, each 1.0 when absent.
DirectX::XMFLOAT4 ReadColorElement(const TiXmlElement* element);
