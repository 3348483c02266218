#pragma once
// Where a back end delivers the messages made from native events.
#include <string_view>

#include "platform/win32/win_types.h"

class WindowMessageSink {
 public:
  virtual ~WindowMessageSink() = default;

  // Appends an input message; cursor is the pointer's screen position at the event.
  virtual void PostInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam, POINT cursor) = 0;
  // Characters typed with the latest key-down; TranslateMessage turns them into WM_CHAR.
  virtual void PostCharacters(HWND window, std::wstring_view characters) = 0;
  // Moves the keyboard focus; the windows get WM_KILLFOCUS and WM_SETFOCUS.
  virtual void FocusChanged(HWND window, bool focused) = 0;
  virtual bool RawMouseRegistered() const = 0;
};
