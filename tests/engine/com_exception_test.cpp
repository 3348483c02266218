/*
 * Checks the text that COMException::what() builds: five newline-separated lines, with no trailing
 * newline, giving the message, the system text for the HRESULT, the file, the function and the
 * line. COM_ERROR_IF_FAILED is checked to throw only for failing results, and to record the
 * calling function and the result code.
 */
#include "engine/com_exception.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// getline drops each separator and makes no empty last line for a trailing newline, which is why
// the first test checks text.back() on its own.
std::vector<std::wstring> Lines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  std::wstringstream stream(text);
  for (std::wstring line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

TEST(COMExceptionTest, TextHasFiveLines) {
  const COMException error(E_INVALIDARG, "Failed to create vertex buffer", "nodes/d3d_11_sky_pipeline.cpp",
                           "D3D11SkyPipeline::D3D11SkyPipeline", 42);
  const std::wstring text = error.what();
  EXPECT_NE(text.back(), L'\n');
  const auto lines = Lines(text);
  ASSERT_EQ(lines.size(), 5u) << std::string(text.begin(), text.end());
  EXPECT_EQ(lines[0], L"Msg: Failed to create vertex buffer");
  EXPECT_EQ(lines[1], L"The parameter is incorrect.");
  EXPECT_EQ(lines[2], L"File: nodes/d3d_11_sky_pipeline.cpp");
  EXPECT_EQ(lines[3], L"Function: D3D11SkyPipeline::D3D11SkyPipeline");
  EXPECT_EQ(lines[4], L"Line: 42");
  EXPECT_EQ(error.GetResult(), E_INVALIDARG);
}

TEST(COMExceptionTest, UnknownCodeUsesTheFallbackLine) {
  // The system has no message text for this code, so the second line falls back to the code in
  // hexadecimal.
  const COMException error(static_cast<HRESULT>(0x80031234u), "m", "f", "g", 1);
  EXPECT_EQ(Lines(error.what())[1], L"Unknown error 0x80031234");
}

HRESULT Fails() { return E_OUTOFMEMORY; }

TEST(COMExceptionTest, MacroThrowsOnlyOnFailure) {
  // S_FALSE is a success code despite its name, so the macro must not throw.
  EXPECT_NO_THROW(COM_ERROR_IF_FAILED(S_FALSE, "not thrown"));
  try {
    COM_ERROR_IF_FAILED(Fails(), "Failed to map");
    FAIL() << "no exception";
  } catch (const COMException& error) {
    const auto lines = Lines(error.what());
    EXPECT_EQ(lines[0], L"Msg: Failed to map");
    // Under gtest the enclosing function is the generated TestBody, so the function line must
    // contain that name.
    EXPECT_NE(lines[3].find(L"TestBody"), std::wstring::npos);
    EXPECT_EQ(error.GetResult(), E_OUTOFMEMORY);
  }
}

}  // namespace
