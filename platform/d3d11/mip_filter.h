#pragma once
// The next level of a mip chain of 8-bit RGBA texels, computed on the CPU.
// Each texel of the new level samples the level above bilinearly at its own
// centre, which is the average of a 2x2 block wherever a side halves evenly;
// sRGB colour is averaged as light (decoded, filtered, encoded), alpha as is.
#include <cstdint>
#include <vector>

namespace gl_backend {

// `source` holds `layers` images of `width` x `height` texels of 4 bytes, one
// after the other; the result holds the same layers at half of each side
// (at least 1).
std::vector<std::uint8_t> NextMipLevelRgba8(const std::vector<std::uint8_t>& source, std::uint32_t width,
                                            std::uint32_t height, std::uint32_t layers, bool srgb);

}  // namespace gl_backend
