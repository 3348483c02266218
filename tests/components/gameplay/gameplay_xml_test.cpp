/*
 * Checks the gameplay XML helpers. ReadText copies a child's text and returns true, but for an
 * empty element it returns false and keeps the old value. IsTrueText accepts only a
 * case-insensitive "true" or exactly "1".
 */
#include "components/gameplay/gameplay_xml.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

namespace {

TEST(GameplayXmlTest, Words) {
  TiXmlDocument document;
  document.Parse("<E><W>Some Name</W><Empty/></E>");
  const TiXmlElement* e = document.RootElement();
  std::string word = "kept";
  EXPECT_TRUE(gameplay_xml::ReadText(e, "W", word));
  EXPECT_EQ(word, "Some Name");
  EXPECT_FALSE(gameplay_xml::ReadText(e, "Empty", word));
  EXPECT_EQ(word, "Some Name");

  for (const char* yes : {"TRUE", "true", "tRuE", "1"}) EXPECT_TRUE(gameplay_xml::IsTrueText(yes)) << yes;
  for (const char* no : {"yes", "0", "", "true ", "11"}) EXPECT_FALSE(gameplay_xml::IsTrueText(no)) << no;
}

}  // namespace
