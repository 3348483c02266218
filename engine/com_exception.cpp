#include "engine/com_exception.h"

#include "foundation/string_helpers.h"
#include "platform/com/com_error.h"
#include "platform/win32/utf8.h"

COMException::COMException(HRESULT result, const std::string& message, const std::string& file,
                           const std::string& function, int line)
    : m_result(result) {
  // Lossy conversion: a report must be built even from a malformed file path.
  m_text = L"Msg: " + Utf8ToWide(message) + L"\n";
  m_text += _com_error(result).ErrorMessage();
  m_text += L"\nFile: " + Utf8ToWide(file);
  m_text += L"\nFunction: " + Utf8ToWide(function);
  m_text += L"\nLine: " + std::to_wstring(line);
}
