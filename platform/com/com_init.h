#pragma once
// COM apartment set-up. Nothing here needs an apartment, but callers keep their
// initialise/uninitialise pairing, so the count is kept honestly.
#include "platform/com/hresult.h"

using LPVOID = void*;

constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;
constexpr DWORD COINIT_MULTITHREADED = 0x0;

// S_OK on the first call of a thread, S_FALSE when already initialised.
HRESULT CoInitialize(LPVOID reserved);
HRESULT CoInitializeEx(LPVOID reserved, DWORD coInit);
void CoUninitialize();
// How many initialisations of this thread are still open.
int CoInitializeCount();
