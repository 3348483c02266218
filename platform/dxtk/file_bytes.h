#pragma once
// Reads a whole file named by a wide path, for the texture loaders.
#include <cstdint>
#include <vector>

#include "platform/com/hresult.h"

class FileBytes {
 public:
  // Larger files are refused: no texture file this system reads comes near it.
  static constexpr std::uintmax_t kMaxSize = std::uintmax_t{1} << 31;

  // S_OK, or HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) when there is no regular file,
  // ERROR_NOT_SUPPORTED when it is larger than kMaxSize, E_FAIL when it cannot be read.
  static HRESULT Read(const wchar_t* path, std::vector<std::uint8_t>& bytes);
};
