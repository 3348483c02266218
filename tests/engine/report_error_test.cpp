/*
 * Tests the text, caption and icon of the error box that ReportError shows, using a hook that
 * records each box request. The text is "Error: " followed by the message, then, when an HRESULT
 * is given, the system's message for it on a new line.
 */
#include "engine/report_error.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/message_box.h"

namespace {

class ReportErrorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMessageBoxHook([this](const MessageBoxRecord& record) {
      boxes.push_back(record);
      return IDOK;
    });
  }
  // Clearing the hook keeps later tests from writing into this fixture's vector after the fixture
  // is gone.
  void TearDown() override { SetMessageBoxHook(nullptr); }

  const MessageBoxRecord& OnlyBox() {
    // This uses EXPECT rather than ASSERT, so a wrong count is reported but the test goes on.
    EXPECT_EQ(boxes.size(), 1u);
    return boxes.back();
  }

  std::vector<MessageBoxRecord> boxes;
};

TEST_F(ReportErrorTest, NarrowMessage) {
  ReportError(std::string("No IDXGI Adapters found."));
  EXPECT_EQ(OnlyBox().text, L"Error: No IDXGI Adapters found.");
  EXPECT_EQ(OnlyBox().caption, L"Error");
  EXPECT_EQ(OnlyBox().type, MB_ICONERROR);
  EXPECT_EQ(OnlyBox().owner, nullptr);
}

TEST_F(ReportErrorTest, EmptyMessageShowsThePrefixAlone) {
  ReportError(std::string());
  EXPECT_EQ(OnlyBox().text, L"Error: ");
}

TEST_F(ReportErrorTest, HresultWithNarrowMessage) {
  ReportError(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), std::string("Failed to load shader: a.cso"));
  EXPECT_EQ(OnlyBox().text, L"Error: Failed to load shader: a.cso\nThe system cannot find the file specified.");
}

TEST_F(ReportErrorTest, HresultWithWideMessage) {
  ReportError(static_cast<HRESULT>(0x80040201u), std::wstring(L"CreateWindowEx Failed for window: Ostrel Universe"));
  EXPECT_EQ(OnlyBox().text, L"Error: CreateWindowEx Failed for window: Ostrel Universe\nIDispatch error #1");
}

TEST_F(ReportErrorTest, MalformedNarrowTextIsStillShown) {
  ReportError(E_FAIL, std::string("bad \xff byte"));
  // The invalid byte is shown as U+FFFD instead of the message being dropped.
  EXPECT_EQ(OnlyBox().text, L"Error: bad \uFFFD byte\nUnspecified error");
}

TEST_F(ReportErrorTest, ComExceptionShowsItsWholeText) {
  const COMException error(E_FAIL, "Failed to update constant buffer", "file.cpp", "F", 7);
  ReportError(error);
  // The whole what() text becomes the box text, with nothing added around it.
  EXPECT_EQ(OnlyBox().text, std::wstring(error.what()));
  EXPECT_EQ(OnlyBox().caption, L"Error");
}

}  // namespace
