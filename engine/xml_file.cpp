/*
 * Loads content XML into a TinyXML document in stages. It checks that the path is an existing
 * regular file no larger than kMaxBytes, reads the raw bytes, refuses a UTF-16 byte-order mark,
 * turns line ends into LF, and refuses blank text and nesting deeper than kMaxDepth. Only after
 * all that does it clear and parse the document. Each refusal goes through Fail.
 */
#include "engine/xml_file.h"

#include <tinyxml.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {

// Lets each check end in one return statement; a null error pointer simply drops the reason.
bool Fail(std::string* error, std::string why) {
  if (error != nullptr) *error = std::move(why);
  return false;
}

// The position just past `terminator` at or after `from`, or the end of the text.
std::size_t Past(const std::string& text, std::size_t from, const char* terminator) {
  const std::size_t at = text.find(terminator, from);
  // For example, "a-->b" searched for "-->" from 0 finds it at 1 and returns 4, the index of 'b'.
  // A terminator that never comes jumps to the end of the text, which ends the scan.
  return at == std::string::npos ? text.size() : at + std::char_traits<char>::length(terminator);
}

// Line ends as TinyXML's own file reader leaves them: CR LF and a lone CR become
// LF, so no text value carries a '\r' and parse errors name the right line.
void NormaliseLineEnds(std::string& text) {
  // Compacts the text in place: out never passes in, so each write lands on a character already
  // read. "a\r\nb\rc" becomes "a\nb\nc", one character shorter.
  std::size_t out = 0;
  for (std::size_t in = 0; in < text.size(); ++in) {
    if (text[in] == '\r') {
      text[out++] = '\n';
      if (in + 1 < text.size() && text[in + 1] == '\n') ++in;
    } else {
      text[out++] = text[in];
    }
  }
  text.resize(out);
}

}  // namespace

int XmlFile::NestingDepth(const std::string& text, int limit) {
  int depth = 0;
  int deepest = 0;
  std::size_t at = 0;
  while ((at = text.find('<', at)) != std::string::npos) {
    if (text.compare(at, 4, "<!--") == 0) {
      at = Past(text, at + 4, "-->");
    } else if (text.compare(at, 9, "<![CDATA[") == 0) {
      at = Past(text, at + 9, "]]>");
    } else if (text.compare(at, 2, "<?") == 0 || text.compare(at, 2, "<!") == 0) {
      at = Past(text, at + 2, ">");
    } else if (text.compare(at, 2, "</") == 0) {
      // A stray closing tag never drives the depth below zero.
      if (depth > 0) --depth;
      at = Past(text, at + 2, ">");
    } else {
      // An opening tag: find its end outside quoted attribute values.
      char quote = 0;
      std::size_t end = at + 1;
      for (; end < text.size(); ++end) {
        const char c = text[end];
        if (quote != 0) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          break;
        }
      }
      // A tag ending in "/>" opens no level. A tag still unterminated at the end of the text
      // counts as opening one.
      const bool empty = end < text.size() && text[end - 1] == '/';
      if (!empty && ++depth > deepest) {
        deepest = depth;
        // The scan stops once the depth passes the limit, so for a limit of 256 the result is at
        // most 257.
        if (deepest > limit) return deepest;
      }
      at = end < text.size() ? end + 1 : end;
    }
  }
  return deepest;
}

std::string XmlFile::NameOf(const TiXmlNode* node) {
  const TiXmlDocument* document = node != nullptr ? node->GetDocument() : nullptr;
  return document != nullptr && document->Value() != nullptr ? document->Value() : "";
}

bool XmlFile::Load(TiXmlDocument& document, const std::string& path, std::string* error) {
  std::error_code code;
  const std::filesystem::file_status status = std::filesystem::status(path, code);
  if (!std::filesystem::exists(status)) return Fail(error, "no such file");
  if (!std::filesystem::is_regular_file(status)) return Fail(error, "not a regular file");
  const std::uintmax_t size = std::filesystem::file_size(path, code);
  if (code) return Fail(error, "cannot read the file");
  // kMaxBytes >> 20 gives the limit in MiB: 64 << 20 shifted back is 64.
  if (size > kMaxBytes) return Fail(error, "larger than " + std::to_string(kMaxBytes >> 20) + " MiB");

  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(error, "cannot open the file");
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return Fail(error, "cannot read the file");
  // The parser would read the first character as an empty document.
  if (text.rfind("\xFF\xFE", 0) == 0 || text.rfind("\xFE\xFF", 0) == 0) {
    return Fail(error, "written in UTF-16, not UTF-8");
  }
  NormaliseLineEnds(text);
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return Fail(error, "the file is empty");
  if (NestingDepth(text, kMaxDepth) > kMaxDepth) {
    return Fail(error, "elements nested deeper than " + std::to_string(kMaxDepth) + " levels");
  }

  // Clearing first keeps nothing of an earlier load. The path set as the document's value is what
  // NameOf reads back.
  document.Clear();
  document.SetValue(path);
  document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
  if (document.Error()) {
    std::string description = document.ErrorDesc();
    if (!description.empty() && description.back() == '.') description.pop_back();
    // The parser knows no place for some errors (a document without elements).
    if (document.ErrorRow() <= 0) return Fail(error, description);
    return Fail(error, description + " at line " + std::to_string(document.ErrorRow()) + ", column " +
                           std::to_string(document.ErrorCol()));
  }
  // This is checked even after a clean parse, so a successful Load always leaves a root element
  // for the caller.
  if (document.RootElement() == nullptr) return Fail(error, "no root element");
  return true;
}
