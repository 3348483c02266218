#pragma once
// Reads an XML file of the game's content (options, levels, actors) into a
// TinyXML document, refusing what the parser must never see: anything but a
// regular file (a folder would be "read" as a file of absurd size), a file too
// large to be content, and elements nested so deep that the parser's recursion
// would overflow the stack. A document with a parse error is refused whole:
// TinyXML keeps what it read before the error, and a part of a level is no level.
#include <cstddef>
#include <string>

class TiXmlDocument;
class TiXmlNode;

class XmlFile {
 public:
  // No content file of this game comes near these.
  static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;
  static constexpr int kMaxDepth = 256;

  // True when `document` holds the whole, well-formed file. Otherwise false,
  // and `error` (when given) says why, with the line and column of a parse error.
  static bool Load(TiXmlDocument& document, const std::string& path, std::string* error = nullptr);

  // The file the node's document was loaded from by Load; empty when unknown
  // (a document parsed from text).
  static std::string NameOf(const TiXmlNode* node);

  // The deepest element nesting of `text`, counting no further than `limit + 1`.
  // Comments, declarations, CDATA and quoted attribute values are skipped.
  static int NestingDepth(const std::string& text, int limit);
};
