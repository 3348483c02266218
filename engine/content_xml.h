#pragma once
// Reading the content's XML files (options, levels, actor files): the text and
// the numbers of their settings, and the notices said about them.
//
// Numbers are read as the C library reads them: white space, then the longest
// number (sign, digits, fraction, exponent; also hexadecimal, "inf" and "nan");
// the rest of the text is ignored. A setting whose number is not finite would
// put NaN into positions, radii and timings, so it is refused and said once,
// naming the file, the element and the text.
#include <optional>
#include <string>
#include <string_view>

class TiXmlElement;

namespace content_xml {

// The text of the child element; null when the child is absent or has no
// text, so that an element written empty counts as absent.
const char* ChildText(const TiXmlElement* parent, const char* child);

// Nothing for a null text or one that does not start with a number.
std::optional<float> LeadingFloat(const char* text);
// The leading decimal integer, held to the int range.
std::optional<int> LeadingInt(const char* text);

// The number the child element's text (or the attribute) starts with, into
// `value`. False, and `value` as it was, when the entry is absent, empty or no
// number, or when the number is not finite (NaN, infinite, or past float's range).
bool ReadChildFloat(const TiXmlElement* parent, const char* child, float& value);
bool ReadChildInt(const TiXmlElement* parent, const char* child, int& value);
// As ReadChildInt, for a count of at least `least` (atlas columns, sphere
// slices): a smaller one counts as `least`, said once.
bool ReadChildCount(const TiXmlElement* parent, const char* child, int least, int& value);
bool ReadAttributeFloat(const TiXmlElement* element, const char* name, float& value);
bool ReadAttributeInt(const TiXmlElement* element, const char* name, int& value);

// The number as the notices write it: "0.5", "1e+06", "nan".
std::string Text(double value);
// The text between double quotes, as notices quote file names and words.
std::string InQuotes(std::string_view text);
// The name notices give a setting: <Child>, or <Element> name="text".
std::string ChildLabel(const TiXmlElement* parent, const char* child);
std::string AttributeLabel(const TiXmlElement* element, const char* name);
// Says once, for the file `element` was read from: "<what>; <done>".
void Notice(const TiXmlElement* element, const std::string& what, const std::string& done);

}  // namespace content_xml
