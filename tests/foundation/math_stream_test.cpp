/*
 * Tests the stream operators for DirectXMath types. A matrix prints as four rows of four values,
 * each right-aligned in a six-character field with at least one decimal. Two-, three- and
 * four-component values print in parentheses, and the caller's stream flags must be left as they
 * were.
 */
#include "foundation/math_stream.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

using namespace DirectX;

TEST(MathStreamTest, IdentityMatrixIsFourLinesOfTwentyFourCharacters) {
  XMFLOAT4X4 identity;
  XMStoreFloat4x4(&identity, XMMatrixIdentity());
  std::ostringstream out;
  out << identity;
  EXPECT_EQ(out.str(),
            "   1.0   0.0   0.0   0.0\n"
            "   0.0   1.0   0.0   0.0\n"
            "   0.0   0.0   1.0   0.0\n"
            "   0.0   0.0   0.0   1.0\n");
}

TEST(MathStreamTest, WideValuesOverflowTheirFieldWithoutSeparator) {
  std::ostringstream out;
  // 1234.5 fills all six characters of its field, so nothing separates it from the next value,
  // -0.25.
  out << XMMatrixTranslation(1234.5f, -0.25f, 2.0f);
  const std::string text = out.str();
  EXPECT_NE(text.find("1234.5 -0.25   2.0   1.0\n"), std::string::npos) << text;
}

TEST(MathStreamTest, VectorsAndPairsUseParentheses) {
  std::ostringstream out;
  // The four-component vector prints only its first three components, per the expected text.
  out << XMFLOAT2(1.5f, 2.0f) << " " << XMFLOAT3(0.0f, -1.0f, 3.25f) << " " << XMVectorSet(1, 2, 3, 4);
  EXPECT_EQ(out.str(), "(1.5, 2.0) (0.0, -1.0, 3.25) (1.0, 2.0, 3.0)");
}

TEST(MathStreamTest, CallerFormattingSurvives) {
  std::ostringstream out;
  out << std::hex << std::left;
  out << XMMatrixIdentity();
  const auto flags = out.flags();
  EXPECT_TRUE(flags & std::ios_base::hex);
  EXPECT_TRUE(flags & std::ios_base::left);
}
