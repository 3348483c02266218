#pragma once
// Raw input registration. A registered mouse adds a WM_INPUT message before
// each mouse move; nothing here reads raw packets.
#include "platform/win32/win_types.h"

constexpr USHORT HID_USAGE_PAGE_GENERIC = 0x01;
constexpr USHORT HID_USAGE_GENERIC_MOUSE = 0x02;
constexpr USHORT HID_USAGE_GENERIC_KEYBOARD = 0x06;
constexpr DWORD RIDEV_REMOVE = 0x00000001u;

struct RAWINPUTDEVICE {
  USHORT usUsagePage;
  USHORT usUsage;
  DWORD dwFlags;
  HWND hwndTarget;
};
using PCRAWINPUTDEVICE = const RAWINPUTDEVICE*;

BOOL RegisterRawInputDevices(PCRAWINPUTDEVICE devices, UINT count, UINT size);
