/*
 * Checks the texts that `_com_error::ErrorMessage` gives for system, DXGI and unregistered
 * HRESULTs, and how the `SUCCEEDED`, `FAILED` and `HRESULT_FROM_WIN32` macros treat codes.
 */
#include "platform/com/com_error.h"

#include <gtest/gtest.h>

TEST(ComErrorTest, KnownCodesGiveTheSystemMessage) {
  struct Case {
    HRESULT code;
    const wchar_t* text;
  };
  // Each case pairs a code with the exact expected text, so any change in lookup or trimming fails
  // here.
  const Case cases[] = {
      {S_OK, L"The operation completed successfully."},
      {E_FAIL, L"Unspecified error"},
      {E_INVALIDARG, L"The parameter is incorrect."},
      {E_NOTIMPL, L"Not implemented"},
      {HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), L"The system cannot find the file specified."},
      {static_cast<HRESULT>(ERROR_INVALID_PARAMETER), L"The parameter is incorrect."},
  };
  // On a mismatch the failing code is printed in hex, matching how HRESULTs are usually written.
  for (const auto& c : cases) EXPECT_STREQ(_com_error(c.code).ErrorMessage(), c.text) << std::hex << c.code;
}

// System message texts end in a line break; the trimmed result must end in neither `\n` nor `\r`,
// and must not be empty.
TEST(ComErrorTest, MessagesCarryNoTrailingLineBreak) {
  for (HRESULT code : {S_OK, E_FAIL, E_OUTOFMEMORY, DXGI_ERROR_NOT_FOUND, DXGI_ERROR_INVALID_CALL}) {
    const std::wstring text = _com_error(code).ErrorMessage();
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.back(), L'\n');
    EXPECT_NE(text.back(), L'\r');
  }
}

TEST(ComErrorTest, UnknownCodesFallBackToTheLibraryTexts) {
  // The number after the hash is the code minus 0x80040200, so 0x8004FFFF gives 0xFDFF, which is
  // 65023.
  EXPECT_STREQ(_com_error(static_cast<HRESULT>(0x80040200u)).ErrorMessage(), L"IDispatch error #0");
  EXPECT_STREQ(_com_error(static_cast<HRESULT>(0x80040205u)).ErrorMessage(), L"IDispatch error #5");
  EXPECT_STREQ(_com_error(static_cast<HRESULT>(0x8004FFFFu)).ErrorMessage(), L"IDispatch error #65023");
  // 0x80040100 lies below that range and falls to the generic text, with the code in upper-case
  // hex.
  EXPECT_STREQ(_com_error(static_cast<HRESULT>(0x80040100u)).ErrorMessage(), L"Unknown error 0x80040100");
  EXPECT_STREQ(_com_error(static_cast<HRESULT>(0x1234ABCDu)).ErrorMessage(), L"Unknown error 0x1234ABCD");
}

TEST(ComErrorTest, SuccessAndFailureFollowTheSignBit) {
  EXPECT_TRUE(SUCCEEDED(S_OK));
  EXPECT_TRUE(SUCCEEDED(S_FALSE));
  EXPECT_TRUE(FAILED(E_FAIL));
  EXPECT_TRUE(FAILED(DXGI_ERROR_NOT_FOUND));
  EXPECT_EQ(static_cast<std::uint32_t>(DXGI_ERROR_NOT_FOUND), 0x887A0002u);
  EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_INVALID_PARAMETER), E_INVALIDARG);
  // Win32 code 0 gives `S_OK` itself, not a failure code.
  EXPECT_EQ(HRESULT_FROM_WIN32(0), S_OK);
}
