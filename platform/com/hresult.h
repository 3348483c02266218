/*
 * Defines HRESULT and the Win32 and DirectX status values the engine tests, with helpers that
 * build them from raw bits.
 */
#pragma once
// Status codes in the shape the engine was designed around: negative means failure.
#include <cstdint>

using HRESULT = std::int32_t;
using ULONG = std::uint32_t;
using DWORD = std::uint32_t;

// Reinterprets the 32-bit pattern as signed, so codes with the high bit set, such as 0x80004005,
// become negative and count as failures.
constexpr HRESULT MakeHResult(std::uint32_t bits) { return static_cast<HRESULT>(bits); }

// Only the sign matters: S_FALSE, which is 1, succeeds just as S_OK does.
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)

// Win32 error codes turned into HRESULTs live in facility 7.
constexpr HRESULT HRESULT_FROM_WIN32(DWORD code) {
  // Zero and values already negative as signed pass through, so ERROR_SUCCESS gives S_OK.
  // Otherwise the low 16 bits get facility 7 and the failure bit: 5 becomes 0x80070005, equal to
  // E_ACCESSDENIED.
  return static_cast<HRESULT>(code) <= 0 ? static_cast<HRESULT>(code)
                                         : MakeHResult((code & 0x0000FFFFu) | (7u << 16) | 0x80000000u);
}

// S_FALSE is a success code; CoInitializeEx here returns it for a nested call.
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = MakeHResult(0x80004001u);
constexpr HRESULT E_NOINTERFACE = MakeHResult(0x80004002u);
constexpr HRESULT E_POINTER = MakeHResult(0x80004003u);
constexpr HRESULT E_ABORT = MakeHResult(0x80004004u);
constexpr HRESULT E_FAIL = MakeHResult(0x80004005u);
constexpr HRESULT E_UNEXPECTED = MakeHResult(0x8000FFFFu);
constexpr HRESULT E_ACCESSDENIED = MakeHResult(0x80070005u);
constexpr HRESULT E_HANDLE = MakeHResult(0x80070006u);
constexpr HRESULT E_OUTOFMEMORY = MakeHResult(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = MakeHResult(0x80070057u);

// Common Win32 error codes that GetLastError reports.
constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_INVALID_DATA = 13;
constexpr DWORD ERROR_NOT_SUPPORTED = 50;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_CALL_NOT_IMPLEMENTED = 120;
constexpr DWORD ERROR_ALREADY_EXISTS = 183;
// Window-class errors; their HRESULT forms, such as 0x80070578, also appear in the message table.
constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;
constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
constexpr DWORD ERROR_CLASS_DOES_NOT_EXIST = 1411;
constexpr DWORD ERROR_CLASS_HAS_WINDOWS = 1412;

// The same value HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) produces.
constexpr HRESULT HRESULT_FILE_NOT_FOUND = MakeHResult(0x80070002u);

// DXGI and Direct3D codes.
constexpr HRESULT DXGI_ERROR_INVALID_CALL = MakeHResult(0x887A0001u);
constexpr HRESULT DXGI_ERROR_NOT_FOUND = MakeHResult(0x887A0002u);
constexpr HRESULT DXGI_ERROR_MORE_DATA = MakeHResult(0x887A0003u);
constexpr HRESULT DXGI_ERROR_UNSUPPORTED = MakeHResult(0x887A0004u);
constexpr HRESULT DXGI_ERROR_DEVICE_REMOVED = MakeHResult(0x887A0005u);
constexpr HRESULT DXGI_ERROR_DEVICE_RESET = MakeHResult(0x887A0007u);
constexpr HRESULT DXGI_ERROR_WAS_STILL_DRAWING = MakeHResult(0x887A000Au);
constexpr HRESULT DXGI_ERROR_NOT_CURRENTLY_AVAILABLE = MakeHResult(0x887A0022u);
constexpr HRESULT D3D11_ERROR_FILE_NOT_FOUND = MakeHResult(0x887C0002u);
constexpr HRESULT D3D11_ERROR_TOO_MANY_UNIQUE_STATE_OBJECTS = MakeHResult(0x887C0001u);

// COM initialisation answers.
constexpr HRESULT RPC_E_CHANGED_MODE = MakeHResult(0x80010106u);
// Codes of facilities 1 and 4; CoInitializeEx here returns the first when the requested mode
// changes.
constexpr HRESULT CO_E_NOTINITIALIZED = MakeHResult(0x800401F0u);

// Image decoding failures reported by the texture loaders.
constexpr HRESULT WINCODEC_ERR_COMPONENTNOTFOUND = MakeHResult(0x88982F50u);
constexpr HRESULT WINCODEC_ERR_BADHEADER = MakeHResult(0x88982F61u);
