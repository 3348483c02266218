#pragma once
// The shader-compiler call the engine makes: reading a shader object file.
#include "platform/d3d11/d3dcommon.h"

// Reads the whole file into a new blob. A missing file gives
// HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), a missing folder
// HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND).
HRESULT D3DReadFileToBlob(LPCWSTR fileName, ID3DBlob** contents);
