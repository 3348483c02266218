/*
 * Checks Color's constructors, packing, setters and self-assignment, and the two named colours;
 * alpha becomes 255 only when three channels are given, and the default colour is all zero.
 */
#include "engine/color.h"

#include <gtest/gtest.h>

TEST(ColorTest, ChannelsAndEquality) {
  EXPECT_EQ(Color(10, 20, 30), Color(10, 20, 30, 255));
  EXPECT_NE(Color(10, 20, 30), Color(10, 20, 30, 254));
  EXPECT_EQ(Color(), Color(0, 0, 0, 0));

  // Red lands in the lowest byte and alpha in the highest, so 0x44332211 gives red 0x11 and alpha
  // 0x44.
  const Color packed(0x44332211u);
  EXPECT_EQ(packed.GetR(), 0x11);
  EXPECT_EQ(packed.GetG(), 0x22);
  EXPECT_EQ(packed.GetB(), 0x33);
  EXPECT_EQ(packed.GetA(), 0x44);
  EXPECT_EQ(packed.Packed(), 0x44332211u);

  Color c(1, 2, 3, 4);
  c.SetR(9);
  c.SetA(8);
  EXPECT_EQ(c, Color(9, 2, 3, 8));
  Color& alias = c;
  // Self-assignment through a reference must leave every channel as it was.
  c = alias;
  EXPECT_EQ(c, Color(9, 2, 3, 8));
}

TEST(ColorTest, NamedColours) {
  EXPECT_EQ(MissingFileColor, Color(100, 100, 100, 255));
  EXPECT_EQ(NoTextureColor, Color(255, 0, 255, 255));
}
