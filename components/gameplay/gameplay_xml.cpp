#include "components/gameplay/gameplay_xml.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace gameplay_xml {

namespace {

bool ParseInt(const char* text, int& value) {
  if (text == nullptr) return false;
  char* end = nullptr;
  errno = 0;
  const long read = std::strtol(text, &end, 10);
  if (end == text) return false;
  // strtol saturates at the long range; the int range may be narrower.
  value = static_cast<int>(std::clamp<long>(read, INT_MIN, INT_MAX));
  return true;
}

bool ParseFloat(const char* text, float& value) {
  if (text == nullptr) return false;
  char* end = nullptr;
  const float read = std::strtof(text, &end);
  if (end == text) return false;
  value = read;
  return true;
}

const char* ChildText(const TiXmlElement* parent, const char* child) {
  const TiXmlElement* element = parent->FirstChildElement(child);
  return element != nullptr ? element->GetText() : nullptr;
}

}  // namespace

bool ReadIntText(const TiXmlElement* parent, const char* child, int& value) {
  return ParseInt(ChildText(parent, child), value);
}

bool ReadFloatText(const TiXmlElement* parent, const char* child, float& value) {
  return ParseFloat(ChildText(parent, child), value);
}

bool ReadText(const TiXmlElement* parent, const char* child, std::string& text) {
  const char* read = ChildText(parent, child);
  if (read == nullptr) return false;
  text = read;
  return true;
}

bool ReadIntAttribute(const TiXmlElement* element, const char* name, int& value) {
  return ParseInt(element->Attribute(name), value);
}

bool ReadFloatAttribute(const TiXmlElement* element, const char* name, float& value) {
  return ParseFloat(element->Attribute(name), value);
}

bool IsTrueText(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text == "TRUE" || text == "1";
}

}  // namespace gameplay_xml
