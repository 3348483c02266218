/*
 * Emulates per-thread COM initialisation with a counter; the first open call fixes the apartment
 * mode.
 */
#include "platform/com/com_init.h"

namespace {
thread_local int g_initCount = 0;
thread_local DWORD g_mode = COINIT_APARTMENTTHREADED;
}  // namespace

HRESULT CoInitialize(LPVOID reserved) { return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED); }

HRESULT CoInitializeEx(LPVOID, DWORD coInit) {
  // Asking for a different mode while initialised fails without counting.
  if (g_initCount > 0 && coInit != g_mode) return RPC_E_CHANGED_MODE;
  g_mode = coInit;
  return g_initCount++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
  if (g_initCount > 0) --g_initCount;
}

int CoInitializeCount() { return g_initCount; }
