#pragma once
// Reading the gameplay components' XML: a child element's text as a number, a
// word or a flag, and attributes as numbers. Every reader leaves the value alone
// and answers false when the entry is absent, empty or not a number, so an
// unreadable entry keeps what the component already had.
#include <string>

class TiXmlElement;

namespace gameplay_xml {

// The leading decimal integer of the child's text, held to the int range.
bool ReadIntText(const TiXmlElement* parent, const char* child, int& value);
// The leading number of the child's text.
bool ReadFloatText(const TiXmlElement* parent, const char* child, float& value);
// The child's text unchanged; false for an absent child or one without text.
bool ReadText(const TiXmlElement* parent, const char* child, std::string& text);
// The attribute's leading decimal integer, held to the int range.
bool ReadIntAttribute(const TiXmlElement* element, const char* name, int& value);
// The attribute's leading number.
bool ReadFloatAttribute(const TiXmlElement* element, const char* name, float& value);
// "TRUE" or "1" once upper-cased letter by letter.
bool IsTrueText(std::string text);

}  // namespace gameplay_xml
