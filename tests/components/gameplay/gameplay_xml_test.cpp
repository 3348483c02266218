#include "components/gameplay/gameplay_xml.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <climits>
#include <string>

namespace {

TEST(GameplayXmlTest, IntegerTextTakesTheLeadingNumberHeldToTheIntRange) {
  struct Case {
    const char* xml;
    bool read;
    int value;
  };
  const Case cases[] = {
      {"<E><N>42</N></E>", true, 42},        {"<E><N>-7 cells</N></E>", true, -7},
      {"<E><N> 3</N></E>", true, 3},         {"<E><N>x3</N></E>", false, 99},
      {"<E><N/></E>", false, 99},            {"<E/>", false, 99},
      {"<E><N>99999999999999</N></E>", true, INT_MAX}, {"<E><N>-99999999999999</N></E>", true, INT_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    TiXmlDocument document;
    document.Parse(c.xml);
    int value = 99;
    EXPECT_EQ(gameplay_xml::ReadIntText(document.RootElement(), "N", value), c.read);
    EXPECT_EQ(value, c.value);
  }
}

TEST(GameplayXmlTest, AttributesAndWords) {
  TiXmlDocument document;
  document.Parse("<E a=\"2.5\" b=\"\" c=\"7\" d=\"seven\"><W>Some Name</W><Empty/></E>");
  const TiXmlElement* e = document.RootElement();
  float f = -1.0f;
  EXPECT_TRUE(gameplay_xml::ReadFloatAttribute(e, "a", f));
  EXPECT_EQ(f, 2.5f);
  EXPECT_FALSE(gameplay_xml::ReadFloatAttribute(e, "b", f));
  EXPECT_FALSE(gameplay_xml::ReadFloatAttribute(e, "missing", f));
  EXPECT_EQ(f, 2.5f);
  int i = -1;
  EXPECT_TRUE(gameplay_xml::ReadIntAttribute(e, "c", i));
  EXPECT_EQ(i, 7);
  EXPECT_FALSE(gameplay_xml::ReadIntAttribute(e, "d", i));
  EXPECT_EQ(i, 7);

  std::string word = "kept";
  EXPECT_TRUE(gameplay_xml::ReadText(e, "W", word));
  EXPECT_EQ(word, "Some Name");
  EXPECT_FALSE(gameplay_xml::ReadText(e, "Empty", word));
  EXPECT_EQ(word, "Some Name");

  for (const char* yes : {"TRUE", "true", "tRuE", "1"}) EXPECT_TRUE(gameplay_xml::IsTrueText(yes)) << yes;
  for (const char* no : {"yes", "0", "", "true ", "11"}) EXPECT_FALSE(gameplay_xml::IsTrueText(no)) << no;
}

}  // namespace
