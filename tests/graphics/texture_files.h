#pragma once
// Image files for the texture tests, written under a fresh folder of the
// system's temporary directory that goes with the object.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/graphics/gpu_test_support.h"

class TextureFiles {
 public:
  TextureFiles();
  ~TextureFiles();
  TextureFiles(const TextureFiles&) = delete;
  TextureFiles& operator=(const TextureFiles&) = delete;

  const std::filesystem::path& Folder() const { return m_folder; }
  // Full path (as text) of `name` in the folder.
  std::string Path(const std::string& name) const { return (m_folder / name).string(); }

  // Writes `bytes` to `name` and returns its path.
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

 private:
  std::filesystem::path m_folder;
};

// A 2x2 image of one colour, encoded as PNG or as an uncompressed RGBA DDS file.
std::vector<std::uint8_t> PngOf(gpu_test::Rgba color);
std::vector<std::uint8_t> DdsOf(gpu_test::Rgba color);
