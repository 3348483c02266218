#pragma once
// Encodes small images in memory with stb_image_write, for the loader tests.
#include <cstdint>
#include <vector>

enum class ImageFileKind { Png, Bmp, Tga, Jpeg };

// `texels` are width * height * channels bytes, top row first.
std::vector<std::uint8_t> EncodeImage(ImageFileKind kind, int width, int height, int channels,
                                      const std::vector<std::uint8_t>& texels);
