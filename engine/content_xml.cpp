#include "engine/content_xml.h"

#include <tinyxml.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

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

// `label` names the setting, built only for a notice.
template <typename Label>
bool StoreFinite(const TiXmlElement* element, const char* text, float& value, Label label) {
  const std::optional<float> read = LeadingFloat(text);
  if (!read) return false;
  if (!std::isfinite(*read)) {
    Notice(element, label() + " is not a finite number", "it stays " + Text(value));
    return false;
  }
  value = *read;
  return true;
}

bool Store(const char* text, int& value) {
  const std::optional<int> read = LeadingInt(text);
  if (!read) return false;
  value = *read;
  return true;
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
  if (text == nullptr) return std::nullopt;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text) return std::nullopt;
  // strtol saturates at the long range; the int range may be narrower.
  return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

bool ReadChildFloat(const TiXmlElement* parent, const char* child, float& value) {
  return StoreFinite(parent, ChildText(parent, child), value, [&] { return ChildLabel(parent, child); });
}

bool ReadChildInt(const TiXmlElement* parent, const char* child, int& value) {
  return Store(ChildText(parent, child), value);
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
  return Store(element->Attribute(name), value);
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

void Notice(const TiXmlElement* element, const std::string& what, const std::string& done) {
  ContentNotice(InQuotes(XmlFile::NameOf(element)) + ": " + what + "; " + done);
}

}  // namespace content_xml
