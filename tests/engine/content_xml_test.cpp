/*
 * Checks the content_xml readers that take numbers from child-element text and from attributes of
 * a parsed TinyXML document. Each reader takes the leading number of the text. When the entry is
 * absent, empty or unusable, it leaves the output as it was and returns false. Unusable or
 * out-of-range text also writes a notice to stderr that names the document's file, the element and
 * the text. Notices pass through the once-per-run record, so each test that captures output clears
 * that record first. The level case also checks that a notice from inside a level's actor entry
 * names the actor.
 */
#include "engine/content_xml.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <climits>
#include <string>

#include "tests/engine/fresh_content_notices.h"

namespace {

class ContentXmlTest : public FreshContentNotices<> {
 protected:
  // A document as XmlFile::Load leaves it: named after its file.
  const TiXmlElement* Read(const char* xml) {
    // Clear discards the previous parse, so any element an earlier Read returned no longer points
    // into a live tree.
    m_document.Clear();
    m_document.Parse(xml);
    // Every expected notice text below begins with this path.
    m_document.SetValue("data/actors/a.xml");
    return m_document.RootElement();
  }

 private:
  // Elements that Read returns point into this document and stay valid only until the next Read.
  TiXmlDocument m_document;
};

TEST_F(ContentXmlTest, IntegerTextTakesTheLeadingNumberHeldToTheIntRange) {
  struct Case {
    const char* xml;
    bool read;
    int value;
  };
  // Cases with read false keep the sentinel 99: a non-numeric start, empty text and a missing
  // child. Overflow clamps rather than failing, so 99999999999999 gives INT_MAX and still returns
  // true.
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
    int value = 99;
    EXPECT_EQ(content_xml::ReadChildInt(Read(c.xml), "N", value), c.read);
    EXPECT_EQ(value, c.value);
  }
}

TEST_F(ContentXmlTest, AttributesTakeTheLeadingNumber) {
  const TiXmlElement* e = Read("<E a=\"2.5\" b=\"\" c=\"7\" d=\"seven\" f=\"0x10\"/>");
  float f = -1.0f;
  EXPECT_TRUE(content_xml::ReadAttributeFloat(e, "a", f));
  EXPECT_EQ(f, 2.5f);
  // An empty attribute returns false just as a missing one does, and neither touches f, which
  // still holds 2.5 afterwards.
  EXPECT_FALSE(content_xml::ReadAttributeFloat(e, "b", f));
  EXPECT_FALSE(content_xml::ReadAttributeFloat(e, "missing", f));
  EXPECT_EQ(f, 2.5f);
  // The float reader accepts the hexadecimal form, so "0x10" gives 16.
  EXPECT_TRUE(content_xml::ReadAttributeFloat(e, "f", f));
  EXPECT_EQ(f, 16.0f);
  int i = -1;
  EXPECT_TRUE(content_xml::ReadAttributeInt(e, "c", i));
  EXPECT_EQ(i, 7);
  // A word fails and keeps the earlier 7.
  EXPECT_FALSE(content_xml::ReadAttributeInt(e, "d", i));
  EXPECT_EQ(i, 7);
}

// Whatever the text after the number, only a finite number is taken; anything
// else keeps the value and is said once with the file, the element and the text.
TEST_F(ContentXmlTest, ANumberThatIsNotFiniteKeepsTheValueAndIsSaid) {
  struct Case {
    const char* xml;
    bool attribute;
    bool read;
    float value;
    const char* said;
  };
  // Text after a finite number is ignored ("0.25 m"), while 1e39 is past the float range and is
  // rejected like an infinity. The long nan text shows the quoted text being cut: its 43
  // characters appear as the first 40 followed by "...".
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
    // Each case starts with an empty record, so its first read is the one that speaks and the
    // second read, an exact repeat, stays silent.
    ForgetContentNotices();
    const TiXmlElement* element = Read(c.xml);
    // 3 is the kept value that the expected notices report.
    float value = 3.0f;
    ::testing::internal::CaptureStderr();
    const bool read = c.attribute ? content_xml::ReadAttributeFloat(element, "N", value)
                                  : content_xml::ReadChildFloat(element, "N", value);
    // Met again, as by every actor that uses the file: said once.
    c.attribute ? content_xml::ReadAttributeFloat(element, "N", value) : content_xml::ReadChildFloat(element, "N", value);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said);
    EXPECT_EQ(read, c.read);
    EXPECT_EQ(value, c.value);
  }
}

// A text where a number belongs is neither an empty entry (which keeps the
// value without a word) nor a number: the value stays and that is said, for
// every kind of number field.
TEST_F(ContentXmlTest, AWordWhereANumberBelongsKeepsTheValueAndIsSaid) {
  enum class Field { ChildFloat, AttributeFloat, ChildInt, AttributeInt, ChildCount };
  struct Case {
    const char* xml;
    Field field;
    const char* said;
  };
  // A word gets "finite number" for float fields and "whole number" for int and count fields.
  // Whitespace-only text counts as empty, so it keeps the value without a notice.
  const Case cases[] = {
      {"<E><N>far</N></E>", Field::ChildFloat, "\"data/actors/a.xml\": <N> \"far\" is not a finite number; it stays 3\n"},
      {"<E N=\"left\"/>", Field::AttributeFloat,
       "\"data/actors/a.xml\": <E> N=\"left\" is not a finite number; it stays 3\n"},
      {"<E N=\"-\"/>", Field::AttributeFloat, "\"data/actors/a.xml\": <E> N=\"-\" is not a finite number; it stays 3\n"},
      {"<E><N>x3</N></E>", Field::ChildInt, "\"data/actors/a.xml\": <N> \"x3\" is not a whole number; it stays 3\n"},
      {"<E N=\"seven\"/>", Field::AttributeInt, "\"data/actors/a.xml\": <E> N=\"seven\" is not a whole number; it stays 3\n"},
      {"<E><N>many</N></E>", Field::ChildCount, "\"data/actors/a.xml\": <N> \"many\" is not a whole number; it stays 3\n"},
      // Absent or empty: keep the value, silently.
      {"<E/>", Field::ChildFloat, ""},
      {"<E><N/></E>", Field::ChildFloat, ""},
      {"<E N=\"\"/>", Field::AttributeFloat, ""},
      {"<E N=\"  \"/>", Field::AttributeInt, ""},
      {"<E><N></N></E>", Field::ChildCount, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    ForgetContentNotices();
    const TiXmlElement* element = Read(c.xml);
    float number = 3.0f;
    int whole = 3;
    ::testing::internal::CaptureStderr();
    // It starts true, so a switch that matched no field would make EXPECT_FALSE fail.
    bool read = true;
    switch (c.field) {
      case Field::ChildFloat: read = content_xml::ReadChildFloat(element, "N", number); break;
      case Field::AttributeFloat: read = content_xml::ReadAttributeFloat(element, "N", number); break;
      case Field::ChildInt: read = content_xml::ReadChildInt(element, "N", whole); break;
      case Field::AttributeInt: read = content_xml::ReadAttributeInt(element, "N", whole); break;
      // The lower bound of 1 plays no part here, since every case fails before any bound is
      // applied.
      case Field::ChildCount: read = content_xml::ReadChildCount(element, "N", 1, whole); break;
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said);
    EXPECT_FALSE(read);
    EXPECT_EQ(number, 3.0f);
    EXPECT_EQ(whole, 3);
  }
}

// A whole number past the int range is held at its end, and each such value of
// an element is said: an atlas of two huge sides names both.
TEST_F(ContentXmlTest, AWholeNumberPastTheIntRangeIsHeldAtItsEndAndEachIsSaid) {
  struct Case {
    const char* xml;
    int width;
    int height;
    const char* said;
  };
  // In the second case clamping and the lower bound both apply in turn: -3000000000 first becomes
  // INT_MIN and is reported, then it is below 1 and reported again, ending at 1. The W and H
  // notices differ in text, so both are written.
  const Case cases[] = {
      {"<E><W>99999999999</W><H>99999999999999999999999</H></E>", 2147483647, 2147483647,
       "\"data/actors/a.xml\": <W> \"99999999999\" is past the whole numbers a setting holds; 2147483647 is used\n"
       "\"data/actors/a.xml\": <H> \"99999999999999999999999\" is past the whole numbers a setting holds; "
       "2147483647 is used\n"},
      {"<E><W>-3000000000</W><H>2147483647</H></E>", 1, 2147483647,
       "\"data/actors/a.xml\": <W> \"-3000000000\" is past the whole numbers a setting holds; -2147483648 is used\n"
       "\"data/actors/a.xml\": <W> \"-3000000000\" is below 1; 1 is used\n"},
      // The int range's own ends are numbers like any other.
      {"<E><W>2147483647</W><H>16</H></E>", 2147483647, 16, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    ForgetContentNotices();
    const TiXmlElement* element = Read(c.xml);
    int width = 4;
    int height = 4;
    ::testing::internal::CaptureStderr();
    // ReadChildCount returns true even when it clamps, since a number was read.
    EXPECT_TRUE(content_xml::ReadChildCount(element, "W", 1, width));
    EXPECT_TRUE(content_xml::ReadChildCount(element, "H", 1, height));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
  }
}

// The first element of that name at or below `element`, in document order.
const TiXmlElement* FirstNamed(const TiXmlElement* element, const std::string& name) {
  // element must not be null, because it is dereferenced without a check; children are only
  // visited while non-null, and a match in one subtree wins before the next sibling is tried.
  if (element->ValueStr() == name) return element;
  for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
    if (const TiXmlElement* found = FirstNamed(child, name)) return found;
  }
  return nullptr;
}

// A level holds many actors' entries: a notice about a setting in one of them
// names that actor with the file; an actor file is itself the actor's name.
// Notices that begin with the kind of file say such an entry as the level's.
TEST_F(ContentXmlTest, ANoticeInsideALevelsActorEntryNamesTheActor) {
  struct Case {
    const char* file;
    const char* xml;
    const char* said;
    const char* fileAndActor;
  };
  // An actor entry with a name attribute is named by that attribute; one without a name is named
  // by its resource path as "the actor of". In an actor file the notice names only the file.
  // FileAndActor labels each kind as Level or Actor file.
  const Case cases[] = {
      {"World.xml",
       "<World><Actors><Actor resource=\"data/actors/pers.xml\" name=\"pers\">"
       "<TransformComponent><Position x=\"nan\"/></TransformComponent></Actor></Actors></World>",
       "\"World.xml\", actor \"pers\": <Position> x=\"nan\" is not a finite number; it stays 0\n",
       "Level \"World.xml\", actor \"pers\""},
      {"World.xml",
       "<World><Actors><Actor resource=\"data/actors/gem.xml\">"
       "<TransformComponent><Position x=\"left\"/></TransformComponent></Actor></Actors></World>",
       "\"World.xml\", the actor of \"data/actors/gem.xml\": <Position> x=\"left\" is not a finite number; "
       "it stays 0\n",
       "Level \"World.xml\", the actor of \"data/actors/gem.xml\""},
      {"data/actors/pers.xml",
       "<Actor type=\"Character\" resource=\"data/actors/pers.xml\">"
       "<TransformComponent><Position x=\"nan\"/></TransformComponent></Actor>",
       "\"data/actors/pers.xml\": <Position> x=\"nan\" is not a finite number; it stays 0\n",
       "Actor file \"data/actors/pers.xml\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    // Each case has its own document because Read always names the file data/actors/a.xml, and
    // these cases need other file names.
    TiXmlDocument document;
    document.Parse(c.xml);
    document.SetValue(c.file);
    const TiXmlElement* position = FirstNamed(document.RootElement(), "Position");
    ASSERT_NE(position, nullptr);
    // 0 is the kept value that the expected notices report.
    float x = 0.0f;
    ::testing::internal::CaptureStderr();
    content_xml::ReadAttributeFloat(position, "x", x);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said);
    EXPECT_EQ(content_xml::FileAndActor(position), c.fileAndActor);
  }
}

TEST_F(ContentXmlTest, AttributeOrZeroAndXyzReadInOrder) {
  const TiXmlElement* element = Read("<P x=\"1.5\" y=\"up\" z=\"nan\"/>");
  ::testing::internal::CaptureStderr();
  // ReadXyz reads x, y and z in that order, so the notices come out in that order, and each
  // unusable axis falls back to 0.
  const DirectX::XMFLOAT3 read = content_xml::ReadXyz(element);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "\"data/actors/a.xml\": <P> y=\"up\" is not a finite number; it stays 0\n"
            "\"data/actors/a.xml\": <P> z=\"nan\" is not a finite number; it stays 0\n");
  EXPECT_EQ(read.x, 1.5f);
  EXPECT_EQ(read.y, 0.0f);
  EXPECT_EQ(read.z, 0.0f);
  // AttributeOrZero gives 0 for a missing attribute and the attribute's number otherwise.
  EXPECT_EQ(content_xml::AttributeOrZero(element, "missing"), 0.0f);
  EXPECT_EQ(content_xml::AttributeOrZero(element, "x"), 1.5f);
}

}  // namespace
