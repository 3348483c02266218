/*
 * Checks that MessageBoxW and MessageBoxA go through the hook set with SetMessageBoxHook, which
 * sees caption, text and flags as wide strings. The narrow call's text is converted from UTF-8,
 * the text is also printed to standard error, and without a hook the call returns IDOK at once.
 * The fixture installs a recording hook before each test and removes it after.
 */
#include "platform/win32/message_box.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hook records each call and answers IDOK, as if the box had been clicked.
    SetMessageBoxHook([this](const MessageBoxRecord& record) {
      records.push_back(record);
      return IDOK;
    });
  }
  // Removing the hook keeps it from outliving the fixture whose `records` it captures.
  void TearDown() override { SetMessageBoxHook(nullptr); }

  std::vector<MessageBoxRecord> records;
};

TEST_F(MessageBoxTest, HookSeesCaptionTextAndFlags) {
  EXPECT_EQ(MessageBoxW(nullptr, L"w\u00e9 text", L"Title", MB_ICONERROR), IDOK);
  // The narrow text holds UTF-8 bytes, and the record must hold the matching single wide
  // character.
  EXPECT_EQ(MessageBoxA(nullptr, "narrow \xc3\xa9", "Caption", MB_OK), IDOK);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].text, L"w\u00e9 text");
  EXPECT_EQ(records[0].caption, L"Title");
  EXPECT_EQ(records[0].type, MB_ICONERROR);
  EXPECT_EQ(records[1].text, L"narrow \u00e9");
  EXPECT_EQ(records[1].caption, L"Caption");
}

TEST_F(MessageBoxTest, TextAlsoGoesToStandardError) {
  testing::internal::CaptureStderr();
  MessageBoxA(nullptr, "something broke", "Error", MB_ICONERROR);
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("Error"), std::string::npos);
  EXPECT_NE(printed.find("something broke"), std::string::npos);
}

TEST(MessageBoxWithoutHookTest, NeverBlocksUnderTest) {
  // Every test program sets OSTREL_UNDER_TEST in its main, however it is
  // started: no box may wait for a click.
  testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBoxA(nullptr, "headless", "Error", MB_ICONERROR), IDOK);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("headless"), std::string::npos);
}

}  // namespace
