/*
 * Checks that ContentNotice writes each distinct text to stderr once per run, keyed on the whole
 * text, and that ForgetContentNotices clears the record so that FirstContentNotice reports a text
 * as new again.
 */
#include "engine/content_notice.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/fresh_content_notices.h"

namespace {

class ContentNoticeTest : public FreshContentNotices<> {};

TEST_F(ContentNoticeTest, TheSameTextIsSaidOncePerRun) {
  ::testing::internal::CaptureStderr();
  ContentNotice("\"a.xml\": <Scale> 0 is not above 0; 1 is kept");
  ContentNotice("\"a.xml\": <Scale> 0 is not above 0; 1 is kept");
  // This text differs from the first only in its file name, so it counts as a new text and is
  // written.
  ContentNotice("\"b.xml\": <Scale> 0 is not above 0; 1 is kept");
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said,
            "\"a.xml\": <Scale> 0 is not above 0; 1 is kept\n"
            "\"b.xml\": <Scale> 0 is not above 0; 1 is kept\n");
}

TEST_F(ContentNoticeTest, ForgettingLetsEveryTextBeSaidAgain) {
  EXPECT_TRUE(FirstContentNotice("one"));
  EXPECT_FALSE(FirstContentNotice("one"));
  ForgetContentNotices();
  EXPECT_TRUE(FirstContentNotice("one"));
}

}  // namespace
