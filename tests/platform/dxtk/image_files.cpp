/*
 * Encodes a texel buffer into PNG, BMP, TGA or JPEG bytes with stb_image_write's callback writers,
 * which pass the encoded data to AppendBytes piece by piece to add to one output vector.
 */
#include "tests/platform/dxtk/image_files.h"

#include <stb_image_write.h>

namespace {

// Callback for the stbi writers; context is the output vector handed to the writer along with this
// function.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> EncodeImage(ImageFileKind kind, int width, int height, int channels,
                                      const std::vector<std::uint8_t>& texels) {
  std::vector<std::uint8_t> out;
  switch (kind) {
    case ImageFileKind::Png:
      // Rows are tightly packed, so the stride is width * channels.
      stbi_write_png_to_func(AppendBytes, &out, width, height, channels, texels.data(), width * channels);
      break;
    case ImageFileKind::Bmp: stbi_write_bmp_to_func(AppendBytes, &out, width, height, channels, texels.data()); break;
    case ImageFileKind::Tga: stbi_write_tga_to_func(AppendBytes, &out, width, height, channels, texels.data()); break;
    case ImageFileKind::Jpeg:
      // JPEG quality 95 on stb's scale of 1 to 100.
      stbi_write_jpg_to_func(AppendBytes, &out, width, height, channels, texels.data(), 95);
      break;
  }
  return out;
}
