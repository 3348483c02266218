/*
 * Shows an error in a box titled "Error". The message forms put "Error: " first, and the HRESULT
 * forms add the system's description of the code on a new line. The narrow HRESULT form converts
 * its UTF-8 text and passes it to the wide one.
 */
#include "engine/report_error.h"

#include "platform/com/com_error.h"
#include "platform/win32/message_box.h"
#include "platform/win32/utf8.h"

void ReportError(std::string message) {
  const std::string text = "Error: " + message;
  MessageBoxA(nullptr, text.c_str(), "Error", MB_ICONERROR);
}

void ReportError(HRESULT result, std::string message) {
  // Lossy: an error about bad text must still be shown.
  ReportError(result, Utf8ToWide(message));
}

void ReportError(HRESULT result, std::wstring message) {
  const std::wstring text = L"Error: " + message + L"\n" + _com_error(result).ErrorMessage();
  MessageBoxW(nullptr, text.c_str(), L"Error", MB_ICONERROR);
}

void ReportError(const COMException& exception) {
  MessageBoxW(nullptr, exception.what(), L"Error", MB_ICONERROR);
}
