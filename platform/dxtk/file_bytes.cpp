/*
 * Reads a file whole. The wide path is converted to UTF-8 for std::filesystem, and a missing,
 * non-regular or oversized file is refused from its metadata before anything is read. `bytes` is
 * cleared first, so any failure leaves it empty.
 */
#include "platform/dxtk/file_bytes.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/win32/utf8.h"

HRESULT FileBytes::Read(const wchar_t* path, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  if (path == nullptr || *path == L'\0') return E_INVALIDARG;
  const std::filesystem::path file(WideToUtf8(path));
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return E_FAIL;
  // The size is checked before the resize, so the vector never grows past kMaxSize.
  if (size > kMaxSize) return HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED);
  std::ifstream in(file, std::ios::binary);
  if (!in) return E_FAIL;
  bytes.resize(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  // A file that shrank under us is read as far as it goes.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return S_OK;
}
