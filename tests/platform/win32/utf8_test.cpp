/*
 * Checks the UTF-8 and wide-string converters: the strict forms refuse bad input in either
 * direction, the lossy forms replace it, and well-formed text survives a round trip.
 */
#include "platform/win32/utf8.h"

#include <gtest/gtest.h>

TEST(Utf8Test, StrictFormsRefuseMalformedInput) {
  const char* bad[] = {"\xff",
                       "\xc3",
                       "\xe2\x82",
                       "\xc0\xaf",
                       "\xed\xa0\x80",
                       "\xf4\x90\x80\x80",
                       "a\x80"
                       "b"};
  for (const char* text : bad) EXPECT_FALSE(Utf8ToWideStrict(text).has_value()) << text;
  // A lone surrogate and a value above the largest Unicode code point are refused going from wide
  // to UTF-8, just as malformed bytes are refused going the other way.
  EXPECT_FALSE(WideToUtf8Strict(std::wstring(1, static_cast<wchar_t>(0xD800))).has_value());
  EXPECT_FALSE(WideToUtf8Strict(std::wstring(1, static_cast<wchar_t>(0x110000))).has_value());
}

TEST(Utf8Test, LossyFormsReplaceWhatCannotBeRead) {
  EXPECT_EQ(Utf8ToWide("a\xff"
                       "b"),
            L"a\uFFFDb");
  // The lossy forms put one replacement character where the bad unit was and keep the text around
  // it.
  EXPECT_EQ(WideToUtf8(std::wstring(1, static_cast<wchar_t>(0xD800))), "\xef\xbf\xbd");
}

TEST(Utf8Test, AllEncodedLengthsRoundTrip) {
  // U+0041, U+00E9, U+20AC and U+1F600 need one, two, three and four UTF-8 bytes, so each encoded
  // length is covered.
  const std::wstring wide = L"A\u00e9\u20ac\U0001F600";
  const auto narrow = WideToUtf8Strict(wide);
  ASSERT_TRUE(narrow.has_value());
  EXPECT_EQ(*narrow, "A\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
  EXPECT_EQ(Utf8ToWideStrict(*narrow), wide);
}
