/*
 * Tests FloatToString, which prints a given number of decimals and trims trailing zeros down to
 * one, and the UTF-8 to wide conversions ToWide and ToNarrow. These conversions throw
 * std::range_error with the message "bad conversion" on malformed input.
 */
#include "foundation/string_helpers.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(FloatToStringTest, CutsTrailingZerosButKeepsOneDecimal) {
  struct Case {
    float value;
    const char* text;
  };
  // 1234.5678f is stored as the nearest float, which prints as 1234.567749 at six decimals, and
  // 0.0000001f rounds to "0.0".
  const Case cases[] = {
      {1.5f, "1.5"},     {2.0f, "2.0"},           {0.0f, "0.0"},       {-0.25f, "-0.25"},
      {0.000001f, "0.000001"}, {1234.5678f, "1234.567749"}, {100.0f, "100.0"}, {10.10f, "10.1"},
      {-3.0f, "-3.0"},   {0.0000001f, "0.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToString(c.value, 6), c.text) << c.value;
  EXPECT_EQ(FloatToString(2.5f, 2), "2.5");
  // With zero decimals there is no fractional part to keep, so no point is printed.
  EXPECT_EQ(FloatToString(7.0f, 0), "7");
}

TEST(ToWideTest, ConvertsUtf8Text) {
  EXPECT_EQ(ToWide(""), L"");
  EXPECT_EQ(ToWide("plain ascii"), L"plain ascii");
  EXPECT_EQ(ToWide("gr\xc3\xbc\xc3\x9f \xe2\x82\xac"), L"gr\u00fc\u00df \u20ac");
  EXPECT_EQ(ToNarrow(L""), "");
  EXPECT_EQ(ToNarrow(L"data/fonts/\u00e9.sprite"), "data/fonts/\xc3\xa9.sprite");
  EXPECT_EQ(ToNarrow(ToWide("round \xf0\x9f\x98\x80 trip")), "round \xf0\x9f\x98\x80 trip");
}

TEST(ToWideTest, MalformedInputRaisesBadConversion) {
  try {
    // The input ends partway through a multi-byte sequence.
    ToWide("broken \xc3");
    FAIL() << "no exception";
  } catch (const std::range_error& error) {
    EXPECT_STREQ(error.what(), "bad conversion");
  }
  EXPECT_THROW(ToWide("\xff\xfe"), std::range_error);
  // A lone low surrogate cannot be encoded as UTF-8.
  EXPECT_THROW(ToNarrow(std::wstring(1, static_cast<wchar_t>(0xDC00))), std::range_error);
}
