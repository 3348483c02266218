#include "platform/win32/message_box.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/win32/sdl_video.h"
#include "platform/win32/utf8.h"

namespace {

MessageBoxHook& Hook() {
  static MessageBoxHook hook;
  return hook;
}

// A display is named and has not refused the program's video.
bool CanShowBox() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const bool hasDisplay = (display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0');
  return hasDisplay && SdlVideoFailure().empty() && std::getenv("OSTREL_UNDER_TEST") == nullptr;
}

Uint32 SdlFlags(UINT type) {
  switch (type & 0xF0u) {
    case MB_ICONERROR: return SDL_MESSAGEBOX_ERROR;
    case MB_ICONWARNING: return SDL_MESSAGEBOX_WARNING;
    default: return SDL_MESSAGEBOX_INFORMATION;
  }
}

}  // namespace

void SetMessageBoxHook(MessageBoxHook hook) { Hook() = std::move(hook); }

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  MessageBoxRecord record{owner, text != nullptr ? text : L"", caption != nullptr ? caption : L"Error", type};
  const std::string narrowCaption = WideToUtf8(record.caption);
  const std::string narrowText = WideToUtf8(record.text);
  std::fprintf(stderr, "[%s] %s\n", narrowCaption.c_str(), narrowText.c_str());
  std::fflush(stderr);

  if (Hook()) return Hook()(record);
  // SDL draws the box itself on X11 (in a child process, with the server's core
  // fonts), and falls back to zenity, whose error is the one left when both fail.
  if (CanShowBox() &&
      SDL_ShowSimpleMessageBox(SdlFlags(type), narrowCaption.c_str(), narrowText.c_str(), nullptr) != 0) {
    std::fprintf(stderr,
                 "The message box could not be shown (%s); the X server may lack the core fonts of the "
                 "xfonts-base package.\n",
                 SDL_GetError());
    std::fflush(stderr);
  }
  return IDOK;
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  const std::wstring wideText = Utf8ToWide(text != nullptr ? text : "");
  const std::wstring wideCaption = Utf8ToWide(caption != nullptr ? caption : "Error");
  return MessageBoxW(owner, wideText.c_str(), wideCaption.c_str(), type);
}
