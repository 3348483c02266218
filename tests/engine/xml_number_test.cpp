/*
 * Tests the xml_number readers, which take the leading number of a child element's text or of an
 * attribute and store it only when one is found, leaving the caller's value untouched otherwise.
 * Integers beyond the int range are held to INT_MIN or INT_MAX. A float that is NaN, infinite or
 * out of float range is refused and reported to stderr, with the document name, the element and
 * the text.
 */
#include "engine/xml_number.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <climits>
#include <string>

#include "tests/engine/fresh_content_notices.h"

namespace {

class XmlNumberTest : public FreshContentNotices<> {
 protected:
  // A document as XmlFile::Load leaves it: named after its file.
  const TiXmlElement* Read(const char* xml) {
    // Clear drops the previous case's document before the next parse reuses the member.
    m_document.Clear();
    m_document.Parse(xml);
    // The document value is set to a file path because the notices quote it as the file name.
    m_document.SetValue("data/actors/a.xml");
    return m_document.RootElement();
  }

 private:
  TiXmlDocument m_document;
};

TEST_F(XmlNumberTest, IntegerTextTakesTheLeadingNumberHeldToTheIntRange) {
  struct Case {
    const char* xml;
    bool read;
    int value;
  };
  const Case cases[] = {
      {"<E><N>42</N></E>", true, 42},
      {"<E><N>-7 cells</N></E>", true, -7},
      {"<E><N> 3</N></E>", true, 3},
      {"<E><N>x3</N></E>", false, 99},
      {"<E><N/></E>", false, 99},
      {"<E/>", false, 99},
      {"<E><N>99999999999999</N></E>", true, INT_MAX},
      {"<E><N>-99999999999999</N></E>", true, INT_MIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    // 99 marks an untouched value, and every case that reads nothing expects it back.
    int value = 99;
    EXPECT_EQ(xml_number::ReadChildInt(Read(c.xml), "N", value), c.read);
    EXPECT_EQ(value, c.value);
  }
}

TEST_F(XmlNumberTest, AttributesTakeTheLeadingNumber) {
  const TiXmlElement* e = Read("<E a=\"2.5\" b=\"\" c=\"7\" d=\"seven\" f=\"0x10\"/>");
  float f = -1.0f;
  EXPECT_TRUE(xml_number::ReadAttributeFloat(e, "a", f));
  EXPECT_EQ(f, 2.5f);
  EXPECT_FALSE(xml_number::ReadAttributeFloat(e, "b", f));
  EXPECT_FALSE(xml_number::ReadAttributeFloat(e, "missing", f));
  EXPECT_EQ(f, 2.5f);
  // The text 0x10 is read as hexadecimal, giving 16.
  EXPECT_TRUE(xml_number::ReadAttributeFloat(e, "f", f));
  EXPECT_EQ(f, 16.0f);
  int i = -1;
  EXPECT_TRUE(xml_number::ReadAttributeInt(e, "c", i));
  EXPECT_EQ(i, 7);
  EXPECT_FALSE(xml_number::ReadAttributeInt(e, "d", i));
  EXPECT_EQ(i, 7);
}

// Whatever the text after the number, only a finite number is taken; anything
// else keeps the value and is said once with the file, the element and the text.
TEST_F(XmlNumberTest, ANumberThatIsNotFiniteKeepsTheValueAndIsSaid) {
  struct Case {
    const char* xml;
    bool attribute;
    bool read;
    float value;
    const char* said;
  };
  // 1e39 is beyond the float range, so it counts as not finite. The 43-character text in the long
  // case is cut to its first 40 characters followed by ... in the notice.
  const Case cases[] = {
      {"<E><N>0.25 m</N></E>", false, true, 0.25f, ""},
      {"<E><N>-1e30</N></E>", false, true, -1e30f, ""},
      {"<E><N>nan</N></E>", false, false, 3.0f,
       "\"data/actors/a.xml\": <N> \"nan\" is not a finite number; it stays 3\n"},
      {"<E><N>-INF</N></E>", false, false, 3.0f,
       "\"data/actors/a.xml\": <N> \"-INF\" is not a finite number; it stays 3\n"},
      {"<E><N>1e39</N></E>", false, false, 3.0f,
       "\"data/actors/a.xml\": <N> \"1e39\" is not a finite number; it stays 3\n"},
      {"<E><N>nan0123456789012345678901234567890123456789</N></E>", false, false, 3.0f,
       "\"data/actors/a.xml\": <N> \"nan0123456789012345678901234567890123456...\" is not a finite number; "
       "it stays 3\n"},
      {"<E N=\"NaN\"/>", true, false, 3.0f,
       "\"data/actors/a.xml\": <E> N=\"NaN\" is not a finite number; it stays 3\n"},
      {"<E N=\"infinity\"/>", true, false, 3.0f,
       "\"data/actors/a.xml\": <E> N=\"infinity\" is not a finite number; it stays 3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    // Notices already given are forgotten, so each case can expect its own line again.
    ForgetContentNotices();
    const TiXmlElement* element = Read(c.xml);
    float value = 3.0f;
    ::testing::internal::CaptureStderr();
    const bool read = c.attribute ? xml_number::ReadAttributeFloat(element, "N", value)
                                  : xml_number::ReadChildFloat(element, "N", value);
    // Met again, as by every actor that uses the file: said once.
    c.attribute ? xml_number::ReadAttributeFloat(element, "N", value) : xml_number::ReadChildFloat(element, "N", value);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said);
    EXPECT_EQ(read, c.read);
    EXPECT_EQ(value, c.value);
  }
}

}  // namespace
