#include "engine/content_xml.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/content_notice.h"
#include "engine/xml_file.h"

namespace content_xml {

const char* ChildText(const TiXmlElement* parent, const char* child) {
  const TiXmlElement* element = parent->FirstChildElement(child);
  return element != nullptr ? element->GetText() : nullptr;
}

namespace {

// A setting's text as notices quote it: a long one is cut, since only its start
// was read as the number.
std::string Quoted(const char* text) {
  constexpr std::size_t kMostShown = 40;
  const std::string_view whole = text != nullptr ? text : "";
  if (whole.size() <= kMostShown) return InQuotes(whole);
  std::string shown(whole.substr(0, kMostShown));
  shown += "...";
  return InQuotes(shown);
}

// White space alone is an empty entry, which keeps the value without a word.
bool IsBlank(const char* text) {
  if (text == nullptr) return true;
  const std::string_view whole = text;
  return std::all_of(whole.begin(), whole.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// `label` names the setting, built only for a notice.
template <typename Label>
bool StoreFinite(const TiXmlElement* element, const char* text, float& value, Label label) {
  if (IsBlank(text)) return false;
  const std::optional<float> read = LeadingFloat(text);
  if (!read || !std::isfinite(*read)) {
    Notice(element, label() + " is not a finite number", "it stays " + Text(value));
    return false;
  }
  value = *read;
  return true;
}

// The leading decimal integer as strtol reads it, held to the long range.
std::optional<long> LeadingLong(const char* text) {
  if (text == nullptr) return std::nullopt;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text) return std::nullopt;
  return value;
}

template <typename Label>
bool StoreWhole(const TiXmlElement* element, const char* text, int& value, Label label) {
  if (IsBlank(text)) return false;
  const std::optional<long> read = LeadingLong(text);
  if (!read) {
    Notice(element, label() + " is not a whole number", "it stays " + std::to_string(value));
    return false;
  }
  // Held at the int range's end, a count still counts in the right direction;
  // a miscount of that size is the author's to see.
  value = static_cast<int>(std::clamp<long>(*read, INT_MIN, INT_MAX));
  if (value != *read) {
    Notice(element, label() + " is past the whole numbers a setting holds", std::to_string(value) + " is used");
  }
  return true;
}

// The actor a level's entry places (every child of its <Actors> is one), as
// notices name it; empty for an element outside such an entry.
std::string ActorEntryOf(const TiXmlElement* element) {
  for (const TiXmlNode* node = element; node != nullptr; node = node->Parent()) {
    const TiXmlElement* entry = node->ToElement();
    const TiXmlNode* above = entry != nullptr ? entry->Parent() : nullptr;
    const TiXmlElement* list = above != nullptr ? above->ToElement() : nullptr;
    if (list == nullptr || list->ValueStr() != "Actors") continue;
    if (const char* name = entry->Attribute("name")) return "actor " + InQuotes(name);
    if (const char* resource = entry->Attribute("resource")) return "the actor of " + InQuotes(resource);
    return "an actor without a name";
  }
  return {};
}

}  // namespace

std::optional<float> LeadingFloat(const char* text) {
  if (text == nullptr) return std::nullopt;
  char* end = nullptr;
  const float value = std::strtof(text, &end);
  if (end == text) return std::nullopt;
  return value;
}

std::optional<int> LeadingInt(const char* text) {
  const std::optional<long> value = LeadingLong(text);
  if (!value) return std::nullopt;
  // strtol saturates at the long range; the int range may be narrower.
  return static_cast<int>(std::clamp<long>(*value, INT_MIN, INT_MAX));
}

bool ReadChildFloat(const TiXmlElement* parent, const char* child, float& value) {
  return StoreFinite(parent, ChildText(parent, child), value, [&] { return ChildLabel(parent, child); });
}

bool ReadChildInt(const TiXmlElement* parent, const char* child, int& value) {
  return StoreWhole(parent, ChildText(parent, child), value, [&] { return ChildLabel(parent, child); });
}

bool ReadChildCount(const TiXmlElement* parent, const char* child, int least, int& value) {
  if (!ReadChildInt(parent, child, value)) return false;
  if (value < least) {
    Notice(parent, ChildLabel(parent, child) + " is below " + std::to_string(least),
           std::to_string(least) + " is used");
    value = least;
  }
  return true;
}

bool ReadAttributeFloat(const TiXmlElement* element, const char* name, float& value) {
  return StoreFinite(element, element->Attribute(name), value, [&] { return AttributeLabel(element, name); });
}

bool ReadAttributeInt(const TiXmlElement* element, const char* name, int& value) {
  return StoreWhole(element, element->Attribute(name), value, [&] { return AttributeLabel(element, name); });
}

float AttributeOrZero(const TiXmlElement* element, const char* name) {
  float value = 0.0f;
  ReadAttributeFloat(element, name, value);
  return value;
}

DirectX::XMFLOAT3 ReadXyz(const TiXmlElement* element, float (*read)(const TiXmlElement*, const char*)) {
  const float x = read(element, "x");
  const float y = read(element, "y");
  return DirectX::XMFLOAT3(x, y, read(element, "z"));
}

std::string Text(double value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%g", value);
  return text;
}

std::string InQuotes(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  quoted += text;
  quoted += '"';
  return quoted;
}

std::string ChildLabel(const TiXmlElement* parent, const char* child) {
  std::string label = "<";
  label += child;
  return label + "> " + Quoted(ChildText(parent, child));
}

std::string AttributeLabel(const TiXmlElement* element, const char* name) {
  return "<" + element->ValueStr() + "> " + name + "=" + Quoted(element->Attribute(name));
}

std::string Where(const TiXmlElement* element) {
  std::string where = InQuotes(XmlFile::NameOf(element));
  const std::string actor = ActorEntryOf(element);
  if (!actor.empty()) where += ", " + actor;
  return where;
}

std::string FileAndActor(const TiXmlElement* element) {
  std::string file = ActorEntryOf(element).empty() ? "Actor file " : "Level ";
  return file + Where(element);
}

void Notice(const TiXmlElement* element, const std::string& what, const std::string& done) {
  ContentNotice(Where(element) + ": " + what + "; " + done);
}

}  // namespace content_xml
