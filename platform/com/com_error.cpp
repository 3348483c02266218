/*
 * Turns an HRESULT into readable text. A fixed table of messages is searched first. Codes missing
 * from it get a formatted fallback, numbered within the IDispatch range or printed in hex
 * otherwise. _com_error builds the text on its first ErrorMessage call and keeps it in a mutable
 * string, so later calls return the same pointer.
 */
#include "platform/com/com_error.h"

#include <array>
#include <cstdint>
#include <cwchar>
#include <utility>

namespace {

// One table row: the code as its 32-bit pattern and the message returned for it.
struct MessageEntry {
  std::uint32_t code;
  const wchar_t* text;
};

// The entries for the codes this system produces or receives. Win32 codes
// appear both raw (as GetLastError gives them) and in their HRESULT form.
constexpr std::array kMessages{
    MessageEntry{0x00000000u, L"The operation completed successfully."},
    MessageEntry{0x00000001u, L"Incorrect function."},
    MessageEntry{0x00000002u, L"The system cannot find the file specified."},
    MessageEntry{0x00000003u, L"The system cannot find the path specified."},
    MessageEntry{0x00000005u, L"Access is denied."},
    MessageEntry{0x00000006u, L"The handle is invalid."},
    MessageEntry{0x00000008u, L"Not enough memory resources are available to process this command."},
    MessageEntry{0x0000000Du, L"The data is invalid."},
    MessageEntry{0x00000032u, L"The request is not supported."},
    MessageEntry{0x00000057u, L"The parameter is incorrect."},
    MessageEntry{0x00000078u, L"This function is not supported on this system."},
    MessageEntry{0x000000B7u, L"Cannot create a file when that file already exists."},
    MessageEntry{0x00000578u, L"Invalid window handle."},
    MessageEntry{0x0000057Fu, L"Cannot find window class."},
    MessageEntry{0x00000582u, L"Class already exists."},
    MessageEntry{0x00000583u, L"Class does not exist."},
    MessageEntry{0x00000584u, L"Class still has open windows."},
    MessageEntry{0x80004001u, L"Not implemented"},
    MessageEntry{0x80004002u, L"No such interface supported"},
    MessageEntry{0x80004003u, L"Invalid pointer"},
    MessageEntry{0x80004004u, L"Operation aborted"},
    MessageEntry{0x80004005u, L"Unspecified error"},
    MessageEntry{0x8000FFFFu, L"Catastrophic failure"},
    MessageEntry{0x80010106u, L"Cannot change thread mode after it is set."},
    MessageEntry{0x800401F0u, L"CoInitialize has not been called."},
    MessageEntry{0x80070002u, L"The system cannot find the file specified."},
    MessageEntry{0x80070003u, L"The system cannot find the path specified."},
    MessageEntry{0x80070005u, L"Access is denied."},
    MessageEntry{0x80070006u, L"The handle is invalid."},
    MessageEntry{0x80070008u, L"Not enough memory resources are available to process this command."},
    MessageEntry{0x8007000Du, L"The data is invalid."},
    MessageEntry{0x8007000Eu, L"Not enough memory resources are available to complete this operation."},
    MessageEntry{0x80070032u, L"The request is not supported."},
    MessageEntry{0x80070057u, L"The parameter is incorrect."},
    MessageEntry{0x80070078u, L"This function is not supported on this system."},
    MessageEntry{0x80070578u, L"Invalid window handle."},
    MessageEntry{0x8007057Fu, L"Cannot find window class."},
    MessageEntry{0x80070582u, L"Class already exists."},
    MessageEntry{0x80070583u, L"Class does not exist."},
    MessageEntry{0x887A0001u,
                 L"The application made a call that is invalid. Either the parameters of the call or the state "
                 L"of some object was incorrect.\r\nEnable the D3D debug layer in order to see details via debug "
                 L"messages."},
    MessageEntry{0x887A0002u, L"The object was not found. If calling IDXGIFactory::EnumAdapters, there is no "
                              L"adapter with the specified ordinal."},
    MessageEntry{0x887A0003u, L"The caller did not supply a sufficiently large buffer."},
    MessageEntry{0x887A0004u, L"The specified device interface or feature level is not supported on this system."},
    MessageEntry{0x887A0005u,
                 L"The GPU device instance has been suspended. Use GetDeviceRemovedReason to determine the "
                 L"appropriate action."},
    MessageEntry{0x887A0007u, L"The GPU will not respond to more commands, most likely because some other "
                              L"application submitted invalid commands.\r\nThe calling application should "
                              L"re-create the device and continue."},
    MessageEntry{0x887A000Au, L"The GPU was busy at the moment when the call was made, and the call was neither "
                              L"executed nor scheduled."},
    MessageEntry{0x887A0022u, L"The resource or request is not currently available, but it might become "
                              L"available later."},
    MessageEntry{0x887C0001u, L"There are too many unique instances of a particular type of state object."},
    MessageEntry{0x887C0002u, L"The file was not found."},
    MessageEntry{0x88982F50u, L"The component cannot be found."},
    MessageEntry{0x88982F61u, L"The image header is unrecognized."},
};

// The COM support library reports codes of the IDispatch range by number.
constexpr std::uint32_t kDispatchFirst = 0x80040200u;
// Inclusive bounds; a code in this range reports its offset from kDispatchFirst.
constexpr std::uint32_t kDispatchLast = 0x8004FFFFu;

}  // namespace

std::wstring SystemMessageForCode(HRESULT result) {
  // The cast lets negative HRESULTs match the unsigned table: E_FAIL, negative as a signed value,
  // becomes 0x80004005 and finds Unspecified error.
  const auto code = static_cast<std::uint32_t>(result);
  // Linear search that returns the first match; HRESULT_FROM_WIN32(5) and a raw 5 both yield
  // Access is denied.
  for (const auto& entry : kMessages) {
    if (entry.code == code) return entry.text;
  }
  // An empty string means no entry, and ErrorMessage then falls back to formatting.
  return {};
}

const wchar_t* _com_error::ErrorMessage() const {
  // A message set by an earlier call is reused, so every call after the first returns the same
  // text without searching again.
  if (!m_message.empty()) return m_message.c_str();
  m_message = SystemMessageForCode(m_result);
  if (!m_message.empty()) return m_message.c_str();

  // Zero-filled and big enough for both fallback forms, the longest being Unknown error 0x
  // followed by eight hex digits.
  wchar_t buffer[64] = {};
  const auto code = static_cast<std::uint32_t>(m_result);
  if (code >= kDispatchFirst && code <= kDispatchLast) {
    // For 0x80040205 the offset is 5, giving IDispatch error #5.
    std::swprintf(buffer, std::size(buffer), L"IDispatch error #%d", static_cast<int>(code - kDispatchFirst));
  } else {
    // With no width the 0 flag pads nothing: 0x1234 prints as Unknown error 0x1234, and 0x80000000
    // as Unknown error 0x80000000.
    std::swprintf(buffer, std::size(buffer), L"Unknown error 0x%0lX", static_cast<unsigned long>(code));
  }
  // Cached like a table message, so the fallback is formatted only once.
  m_message = buffer;
  return m_message.c_str();
}
