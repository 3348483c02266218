#pragma once
// Thrown by value when a graphics call fails inside a constructor or a frame
// step. It carries its whole report; the entry point shows it with ReportError.
#include <string>

#include "platform/com/hresult.h"

class COMException {
 public:
  COMException(HRESULT result, const std::string& message, const std::string& file, const std::string& function,
               int line);

  const wchar_t* what() const noexcept { return m_text.c_str(); }
  HRESULT GetResult() const noexcept { return m_result; }

 private:
  HRESULT m_result;
  std::wstring m_text;
};

// Throws a COMException naming the calling function when `hr` failed.
#define COM_ERROR_IF_FAILED(hr, message)                                       \
  do {                                                                         \
    const HRESULT comErrorResult_ = (hr);                                      \
    if (FAILED(comErrorResult_))                                               \
      throw COMException(comErrorResult_, (message), __FILE__, __func__, __LINE__); \
  } while (false)
