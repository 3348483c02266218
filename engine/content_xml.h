#pragma once
// Reading the content's XML files (options, levels, actor files): the text and
// the numbers of their settings, and the notices said about them.
//
// Numbers are read as the C library reads them: white space, then the longest
// number (sign, digits, fraction, exponent; also hexadecimal, "inf" and "nan");
// the rest of the text is ignored. A setting whose text is no number, or whose
// number is not finite, would put a made-up value or NaN into positions, radii
// and timings, so it is refused and said once, naming the file (and the actor of
// a level's entry), the element and the text. An absent or empty entry is not
// said: it means "keep what the value is".
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/directx_math.h"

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
// number, or when the number is not finite (NaN, infinite, or past float's
// range); a text that is there but gives no usable number is said.
bool ReadChildFloat(const TiXmlElement* parent, const char* child, float& value);
bool ReadChildInt(const TiXmlElement* parent, const char* child, int& value);
// As ReadChildInt, for a count of at least `least` (atlas columns, sphere
// slices): a smaller one counts as `least`, said once.
bool ReadChildCount(const TiXmlElement* parent, const char* child, int least, int& value);
bool ReadAttributeFloat(const TiXmlElement* element, const char* name, float& value);
bool ReadAttributeInt(const TiXmlElement* element, const char* name, int& value);
// The attribute as ReadAttributeFloat reads it, 0 when it gives no number.
float AttributeOrZero(const TiXmlElement* element, const char* name);
// The attributes x, y and z, each by `read`, in that order, so that what is said
// about them comes in that order too.
DirectX::XMFLOAT3 ReadXyz(const TiXmlElement* element,
                          float (*read)(const TiXmlElement*, const char*) = AttributeOrZero);

// The number as the notices write it: "0.5", "1e+06", "nan".
std::string Text(double value);
// The text between double quotes, as notices quote file names and words.
std::string InQuotes(std::string_view text);
// The name notices give a setting: <Child> "text", or <Element> name="text".
std::string ChildLabel(const TiXmlElement* parent, const char* child);
std::string AttributeLabel(const TiXmlElement* element, const char* name);
// Where the element was read, as notices begin: the file, and, inside an
// actor's entry of a level's <Actors>, that actor by its name (or, without one,
// by its actor file): "World.xml", actor "pers".
std::string Where(const TiXmlElement* element);
// As Where, with the kind of file before it, for the notices that say it:
// Actor file "data/actors/lamp.xml", or Level "World.xml", actor "lamp".
std::string FileAndActor(const TiXmlElement* element);
// Says once: "<where>: <what>; <done>".
void Notice(const TiXmlElement* element, const std::string& what, const std::string& done);

}  // namespace content_xml
