#pragma once
// Message boxes: the text always goes to standard error; a real box appears only
// when there is a display that has not refused the program's video and the
// process is not a test, so nothing ever blocks headless. Tests install a hook that records each box instead.
#include <functional>
#include <string>

#include "platform/win32/win_types.h"

constexpr UINT MB_OK = 0x00000000u;
constexpr UINT MB_OKCANCEL = 0x00000001u;
constexpr UINT MB_YESNO = 0x00000004u;
constexpr UINT MB_ICONERROR = 0x00000010u;
constexpr UINT MB_ICONHAND = MB_ICONERROR;
constexpr UINT MB_ICONSTOP = MB_ICONERROR;
constexpr UINT MB_ICONQUESTION = 0x00000020u;
constexpr UINT MB_ICONWARNING = 0x00000030u;
constexpr UINT MB_ICONINFORMATION = 0x00000040u;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

struct MessageBoxRecord {
  HWND owner;
  std::wstring text;
  std::wstring caption;
  UINT type;
};

using MessageBoxHook = std::function<int(const MessageBoxRecord&)>;

// Replaces the shown box by a call of the hook; an empty hook restores the default.
void SetMessageBoxHook(MessageBoxHook hook);

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
