#pragma once
// The system's description of an HRESULT, as the COM support library words it.
#include <string>

#include "platform/com/hresult.h"

class _com_error {
 public:
  explicit _com_error(HRESULT result) noexcept : m_result(result) {}

  HRESULT Error() const noexcept { return m_result; }
  // The system message for the code without its trailing line break, or the
  // library's fallback text when the system has none.
  const wchar_t* ErrorMessage() const;

 private:
  HRESULT m_result;
  mutable std::wstring m_message;
};

// Looks up the system message table; empty when the code has no entry.
std::wstring SystemMessageForCode(HRESULT result);
