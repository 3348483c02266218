/*
 * Reads a whole file, named by a UTF-16 path, into a new blob, and turns each way that fails into
 * the HRESULT Direct3D would give.
 */
#include "platform/d3d11/d3dcompiler.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/d3d11/blob.h"
#include "platform/win32/utf8.h"

HRESULT D3DReadFileToBlob(LPCWSTR fileName, ID3DBlob** contents) {
  if (contents == nullptr) return E_INVALIDARG;
  *contents = nullptr;
  // The out pointer is already null here, so every failure from this point on leaves it null.
  if (fileName == nullptr) return E_INVALIDARG;
  const std::optional<std::string> narrow = WideToUtf8Strict(fileName);
  // A name that fails the strict conversion, or converts to nothing, is refused before the file
  // system is asked.
  if (!narrow || narrow->empty()) return E_INVALIDARG;

  const std::filesystem::path path(*narrow);
  std::error_code error;
  // The error_code form does not throw; a path that cannot be found gives a status for which
  // exists() is false.
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) {
    const std::filesystem::path folder = path.parent_path();
    // A bare name has an empty parent and counts as a folder that exists: "a.cso" gives
    // file-not-found, while "x/a.cso" with no folder x gives path-not-found.
    const bool folderExists = folder.empty() || std::filesystem::is_directory(folder, error);
    return HRESULT_FROM_WIN32(folderExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
  }
  // Only a regular file has an end: a device or a pipe named by content could
  // be read for ever.
  if (!std::filesystem::is_regular_file(status)) return E_ACCESSDENIED;

  std::ifstream file(path, std::ios::binary);
  if (!file) return E_ACCESSDENIED;
  // The extra parentheses stop the declaration from parsing as a function; the iterators copy
  // every byte up to the end of the file.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return E_FAIL;
  *contents = new d3d11_layer::Blob(std::move(bytes));
  return S_OK;
}
