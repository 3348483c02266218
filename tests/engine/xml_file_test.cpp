/*
 * Tests XmlFile::Load, which fills a TiXmlDocument from a path or returns false and puts a reason
 * in the error string. It also tests XmlFile::NestingDepth, which counts how deeply real elements
 * nest, up to a limit. Each fixture test writes its input to one file in a fresh temporary folder,
 * so Load sees exactly the bytes given.
 */
#include "engine/xml_file.h"

#include <gtest/gtest.h>
#include <tinyxml.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Builds depth opening <a> tags followed by as many closing ones, so 2 gives <a><a></a></a>: a
// well-formed document nested exactly depth levels.
std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<a>";
  for (int i = 0; i < depth; ++i) text += "</a>";
  return text;
}

class XmlFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps concurrent test processes apart, and any folder left
    // over from an earlier run is removed first.
    folder = fs::temp_directory_path() / ("ostrel_xml_file_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string Write(const std::string& text) {
    const fs::path file = folder / "level.xml";
    // Binary mode writes the bytes as given, so \r\n line ends and the NUL bytes of the UTF-16
    // cases reach the file unchanged.
    std::ofstream(file, std::ios::binary) << text;
    return file.string();
  }

  fs::path folder;
};

TEST_F(XmlFileTest, RefusesWhatThePartsMustNotReadAndSaysWhy) {
  struct Case {
    const char* name;
    std::optional<std::string> text;  // none: the path is a folder
    const char* error;
  };
  const Case cases[] = {
      {"folder", std::nullopt, "not a regular file"},
      {"empty", "", "the file is empty"},
      {"blank", " \n\t\r\n", "the file is empty"},
      {"unclosed", "<Level>\n  <Actors>\n", "Error reading end tag at line 3, column 1"},
      {"garbage after a tag", "<Level>\n<Actors><</Actors></Level>", "line 2"},
      {"text only", "just words", "document empty"},
      {"UTF-16 little-endian", std::string("\xFF\xFE<\0L\0/\0>\0", 10), "written in UTF-16, not UTF-8"},
      {"UTF-16 big-endian", std::string("\xFE\xFF\0<\0L\0/\0>", 10), "written in UTF-16, not UTF-8"},
      {"too deep", Nested(XmlFile::kMaxDepth + 1), "nested deeper than 256 levels"},
      {"far too deep", Nested(40000), "nested deeper than 256 levels"},
  };
  for (const Case& c : cases) {
    // A case without text passes the folder itself, which must be refused as not a regular file.
    const std::string path = c.text ? Write(*c.text) : folder.string();
    TiXmlDocument document;
    std::string error;
    EXPECT_FALSE(XmlFile::Load(document, path, &error)) << c.name;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
  std::string error;
  TiXmlDocument document;
  // A missing path must give exactly this message, not just text that contains it.
  EXPECT_FALSE(XmlFile::Load(document, (folder / "absent.xml").string(), &error));
  EXPECT_EQ(error, "no such file");
}

TEST_F(XmlFileTest, ReadsAWellFormedFileWhole) {
  const std::string path =
      Write("<?xml version=\"1.0\"?>\r\n<!-- <not><an><element> -->\r\n<Level a=\"x>y\">\r\n"
            "  <Actors><Actor resource=\"data/a.xml\"/><![CDATA[<b><c>]]></Actors>\r\n  <Name>menu</Name>\r\n</Level>");
  TiXmlDocument document;
  std::string error;
  ASSERT_TRUE(XmlFile::Load(document, path, &error)) << error;
  const TiXmlElement* root = document.RootElement();
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(root->Value(), "Level");
  ASSERT_NE(root->FirstChildElement("Actors"), nullptr);
  EXPECT_STREQ(root->FirstChildElement("Actors")->FirstChildElement("Actor")->Attribute("resource"), "data/a.xml");
  // Line ends as the parser's own file reader gives them: no '\r' left in text.
  EXPECT_STREQ(root->FirstChildElement("Name")->GetText(), "menu");
  // Exactly kMaxDepth levels is still accepted, while the case above with one more level is
  // refused.
  EXPECT_TRUE(XmlFile::Load(document, Write(Nested(XmlFile::kMaxDepth))));
}

TEST(XmlNestingDepthTest, CountsOnlyRealElements) {
  struct Case {
    const char* text;
    int depth;
  };
  // Only tags that open and later close count, so self-closing tags add nothing. A '/>' or '<c>'
  // inside a quoted attribute is not a tag. The stray closing tags in the last case do not lower
  // the depth counted for the <a></a> after them.
  const Case cases[] = {
      {"<a/>", 0},
      {"<a></a>", 1},
      {"<a><b/><c><d></d></c></a>", 3},
      {"<a x='/>'><b x=\"<c>\"></b></a>", 2},
      {"<!-- <a><b><c> --><a></a>", 1},
      {"<?xml version='1.0'?><!DOCTYPE a><a><![CDATA[<b><c>]]></a>", 1},
      {"</a></a><a></a>", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(XmlFile::NestingDepth(c.text, 100), c.depth) << c.text;
  // The count stops just past the limit.
  EXPECT_EQ(XmlFile::NestingDepth(Nested(1000), 10), 11);
}

}  // namespace
