/*
 * Writes the texture tests' image files into a folder under the system temporary directory. The
 * folder is named by the process id and a per-process counter, is recreated empty on construction
 * and is removed with the object. PngOf and DdsOf encode a 2x2 image of a single colour, which
 * callers pass to Write.
 */
#include "tests/graphics/texture_files.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "tests/platform/dxtk/dds_builder.h"
#include "tests/platform/dxtk/image_files.h"

namespace {

// The counter is atomic, so folders constructed at the same time in one process still get
// different numbers.
std::atomic<int> s_folderCount{0};

}  // namespace

TextureFiles::TextureFiles() {
  m_folder = std::filesystem::temp_directory_path() /
             ("ostrel_textures_" + std::to_string(::getpid()) + "_" + std::to_string(s_folderCount++));
  // Clears a leftover folder of the same name, such as one left by an earlier process that had the
  // same id.
  std::filesystem::remove_all(m_folder);
  std::filesystem::create_directories(m_folder);
}

TextureFiles::~TextureFiles() {
  // The error_code overload keeps the destructor from throwing if removal fails.
  std::error_code ignored;
  std::filesystem::remove_all(m_folder, ignored);
}

std::string TextureFiles::Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
  const std::filesystem::path path = m_folder / name;
  // Creating the parent folder lets `name` contain subfolders.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

std::vector<std::uint8_t> PngOf(gpu_test::Rgba color) {
  std::vector<std::uint8_t> texels;
  // Four RGBA texels make the 2x2 image.
  for (int i = 0; i < 4; ++i) texels.insert(texels.end(), {color.r, color.g, color.b, color.a});
  return EncodeImage(ImageFileKind::Png, 2, 2, 4, texels);
}

std::vector<std::uint8_t> DdsOf(gpu_test::Rgba color) {
  // The fill lambda captures nothing, so the colour reaches it through this static, which is set
  // just before Build runs.
  static gpu_test::Rgba s_color;
  s_color = color;
  DdsBuilder builder;
  builder.width = 2;
  builder.height = 2;
  builder.format = DXGI_FORMAT_R8G8B8A8_UNORM;
  builder.fill = [](std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {
    // Packs r into the highest byte, followed by g, b and then a.
    return (std::uint32_t(s_color.r) << 24) | (std::uint32_t(s_color.g) << 16) | (std::uint32_t(s_color.b) << 8) |
           std::uint32_t(s_color.a);
  };
  return builder.Build();
}
