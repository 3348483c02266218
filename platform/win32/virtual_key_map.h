#pragma once
// SDL keys to Windows virtual-key codes. Letters and digits follow the key's
// meaning in the active layout (as Windows does); every other key follows its
// position, as on a US keyboard.
#include <cstdint>

#include "platform/win32/win_types.h"

// 0 for a key that has no virtual-key code.
UINT VirtualKeyFromSdl(std::int32_t keycode, int scancode);
// Keys that Windows marks with the extended bit (24) of the key message's lParam.
bool IsExtendedSdlKey(int scancode);
