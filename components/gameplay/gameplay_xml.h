#pragma once
// Reading the gameplay components' XML: a child element's text as a word or a
// flag (numbers are read by engine/content_xml.h). An absent or empty entry
// leaves the value alone and answers false, so it keeps what the component
// already had.
#include <string>

class TiXmlElement;

namespace gameplay_xml {

// The child's text unchanged; false for an absent child or one without text.
bool ReadText(const TiXmlElement* parent, const char* child, std::string& text);
// "TRUE" or "1" once upper-cased letter by letter.
bool IsTrueText(std::string text);

}  // namespace gameplay_xml
