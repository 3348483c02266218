/*
 * Turns content_xml's child text into a string copy and a case-insensitive flag test.
 */
#include "components/gameplay/gameplay_xml.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>

#include "engine/content_xml.h"

namespace gameplay_xml {

bool ReadText(const TiXmlElement* parent, const char* child, std::string& text) {
  const char* read = content_xml::ChildText(parent, child);
  if (read == nullptr) return false;
  text = read;
  return true;
}

bool IsTrueText(std::string text) {
  // Each byte goes through unsigned char because toupper on a negative char is undefined; "true",
  // "True" and "1" all match.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text == "TRUE" || text == "1";
}

}  // namespace gameplay_xml
