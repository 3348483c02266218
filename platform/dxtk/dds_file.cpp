/*
 * Turns a DDS byte range into a DdsImage. It reads the magic word and the 124-byte header through
 * a ByteReader, then either the DX10 extension header or the legacy pixel format, and from that
 * settles the format, array size and whether the image is a cube. After checking the sizes and the
 * mip count, it lays out every subresource as an offset and size into the same bytes. Failures
 * come back in three kinds: kEndOfFile when a field or texel range runs past the end, kInvalidData
 * when a field breaks the format, and kNotSupported, with a reason through the notSupported
 * lambda, for a file of a kind this reader does not take. BlockBytes and TexelBytes are the only
 * list of accepted formats, and both the format check and the subresource layout go through them.
 */
#include "platform/dxtk/dds_file.h"

#include <algorithm>
#include <string>

#include "platform/dxtk/byte_reader.h"

namespace {

constexpr std::uint32_t kMagic = 0x20534444u;  // "DDS "
constexpr std::uint32_t kHeaderSize = 124;
constexpr std::uint32_t kPixelFormatSize = 32;

// Named so kEndOfFile can be built with HRESULT_FROM_WIN32 the same way as the other two failure
// codes.
constexpr DWORD kErrorHandleEof = 38;
constexpr HRESULT kInvalidData = HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
constexpr HRESULT kEndOfFile = HRESULT_FROM_WIN32(kErrorHandleEof);
constexpr HRESULT kNotSupported = HRESULT_FROM_WIN32(ERROR_NOT_SUPPORTED);

// Header flags.
constexpr std::uint32_t kFlagDepth = 0x800000;
// Pixel-format flags.
constexpr std::uint32_t kPixelFourCC = 0x4;
constexpr std::uint32_t kPixelRgb = 0x40;
// Second caps word.
constexpr std::uint32_t kCapsCubeMap = 0x200;
constexpr std::uint32_t kCapsAllFaces = 0xFC00;
constexpr std::uint32_t kCapsVolume = 0x200000;
// DX10 header.
constexpr std::uint32_t kDimensionTexture1D = 2;
constexpr std::uint32_t kDimensionTexture2D = 3;
constexpr std::uint32_t kDimensionTexture3D = 4;
constexpr std::uint32_t kMiscTextureCube = 0x4;

// Packs the first character into the lowest byte, which is how a FourCC looks once ReadU32 has
// read it little-endian, so the result compares directly with pixelFormat.fourCC.
constexpr std::uint32_t FourCC(char a, char b, char c, char d) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(a)) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b)) << 8) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(c)) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(d)) << 24);
}

struct PixelFormat {
  std::uint32_t size, flags, fourCC, bitCount, rMask, gMask, bMask, aMask;
};

struct Header {
  std::uint32_t size, flags, height, width, pitchOrLinearSize, depth, mipMapCount;
  PixelFormat pixelFormat;
  std::uint32_t caps, caps2;
};

// Reads the fields in file order, and the && chain stops at the first field that runs out. The
// seven leading words, 11 skipped words, the 8-word pixel format, two caps words and 3 skipped
// words add up to 28 + 44 + 32 + 8 + 12 = 124 bytes, the value Parse then requires in h.size.
bool ReadHeader(ByteReader& reader, Header& h) {
  bool ok = reader.ReadU32(h.size) && reader.ReadU32(h.flags) && reader.ReadU32(h.height) && reader.ReadU32(h.width) &&
            reader.ReadU32(h.pitchOrLinearSize) && reader.ReadU32(h.depth) && reader.ReadU32(h.mipMapCount) &&
            reader.Skip(11 * 4);
  PixelFormat& p = h.pixelFormat;
  ok = ok && reader.ReadU32(p.size) && reader.ReadU32(p.flags) && reader.ReadU32(p.fourCC) &&
       reader.ReadU32(p.bitCount) && reader.ReadU32(p.rMask) && reader.ReadU32(p.gMask) && reader.ReadU32(p.bMask) &&
       reader.ReadU32(p.aMask);
  return ok && reader.ReadU32(h.caps) && reader.ReadU32(h.caps2) && reader.Skip(3 * 4);
}

// A format counts as supported exactly when one of the two size tables has an entry for it, so
// Parse never accepts a format whose subresources it cannot measure.
bool IsSupportedFormat(DXGI_FORMAT format) {
  return DdsFile::BlockBytes(format) != 0 || DdsFile::TexelBytes(format) != 0;
}

// The DXGI format a legacy pixel format describes, or UNKNOWN when it is not one we take.
DXGI_FORMAT LegacyFormat(const PixelFormat& p) {
  // With the FourCC flag set, only the FourCC decides. DXT2 shares BC2 with DXT3, and DXT4 shares
  // BC3 with DXT5. Any other code gives UNKNOWN here; Parse deals with the DX10 code before it
  // calls this.
  if ((p.flags & kPixelFourCC) != 0) {
    if (p.fourCC == FourCC('D', 'X', 'T', '1')) return DXGI_FORMAT_BC1_UNORM;
    if (p.fourCC == FourCC('D', 'X', 'T', '2') || p.fourCC == FourCC('D', 'X', 'T', '3')) return DXGI_FORMAT_BC2_UNORM;
    if (p.fourCC == FourCC('D', 'X', 'T', '4') || p.fourCC == FourCC('D', 'X', 'T', '5')) return DXGI_FORMAT_BC3_UNORM;
    return DXGI_FORMAT_UNKNOWN;
  }
  // Without the FourCC flag, only 32-bit RGB layouts are taken, and the channel masks tell them
  // apart. Red in the low byte is RGBA order. Red in the third byte is BGRA, or BGRX when the
  // alpha mask is 0.
  if ((p.flags & kPixelRgb) == 0 || p.bitCount != 32) return DXGI_FORMAT_UNKNOWN;
  if (p.rMask == 0x000000FFu && p.gMask == 0x0000FF00u && p.bMask == 0x00FF0000u && p.aMask == 0xFF000000u) {
    return DXGI_FORMAT_R8G8B8A8_UNORM;
  }
  if (p.rMask == 0x00FF0000u && p.gMask == 0x0000FF00u && p.bMask == 0x000000FFu) {
    if (p.aMask == 0xFF000000u) return DXGI_FORMAT_B8G8R8A8_UNORM;
    if (p.aMask == 0) return DXGI_FORMAT_B8G8R8X8_UNORM;
  }
  return DXGI_FORMAT_UNKNOWN;
}

// Counts the halvings of the longer side down to 1, plus one for the full size. Example: for 256 x
// 64 the loop sees 256, 128, 64, 32, 16, 8, 4, 2 and stops at 1, giving 9 levels; for 16384 it
// gives 15.
std::uint32_t MaxMipLevels(std::uint32_t width, std::uint32_t height) {
  std::uint32_t levels = 1;
  for (std::uint32_t size = std::max(width, height); size > 1; size >>= 1) ++levels;
  return levels;
}

}  // namespace

std::uint32_t DdsFile::BlockBytes(DXGI_FORMAT format) {
  switch (format) {
    case DXGI_FORMAT_BC1_TYPELESS:
    case DXGI_FORMAT_BC1_UNORM:
    case DXGI_FORMAT_BC1_UNORM_SRGB: return 8;
    case DXGI_FORMAT_BC2_TYPELESS:
    case DXGI_FORMAT_BC2_UNORM:
    case DXGI_FORMAT_BC2_UNORM_SRGB:
    case DXGI_FORMAT_BC3_TYPELESS:
    case DXGI_FORMAT_BC3_UNORM:
    case DXGI_FORMAT_BC3_UNORM_SRGB: return 16;
    // Returning 0 instead of failing lets the result serve both as a size and as the is-compressed
    // test in Parse.
    default: return 0;
  }
}

std::uint32_t DdsFile::TexelBytes(DXGI_FORMAT format) {
  switch (format) {
    case DXGI_FORMAT_R8G8B8A8_TYPELESS:
    case DXGI_FORMAT_R8G8B8A8_UNORM:
    case DXGI_FORMAT_R8G8B8A8_UNORM_SRGB:
    case DXGI_FORMAT_B8G8R8A8_TYPELESS:
    case DXGI_FORMAT_B8G8R8A8_UNORM:
    case DXGI_FORMAT_B8G8R8A8_UNORM_SRGB:
    case DXGI_FORMAT_B8G8R8X8_TYPELESS:
    case DXGI_FORMAT_B8G8R8X8_UNORM:
    case DXGI_FORMAT_B8G8R8X8_UNORM_SRGB: return 4;
    default: return 0;
  }
}

HRESULT DdsFile::Parse(const std::uint8_t* bytes, std::size_t size, DdsImage& image, std::string* why) {
  // Clearing first means every early return leaves an empty description, never one left over from
  // an earlier call.
  image = DdsImage{};
  // The reason is stored only when the caller passed `why`; the other two failure kinds leave
  // `why` untouched.
  const auto notSupported = [why](std::string reason) {
    if (why != nullptr) *why = std::move(reason);
    return kNotSupported;
  };
  // A null pointer with size 0 goes on to the reader, whose first read fails, so it reports
  // kEndOfFile.
  if (bytes == nullptr && size != 0) return E_POINTER;
  ByteReader reader(bytes, size);
  std::uint32_t magic = 0;
  if (!reader.ReadU32(magic)) return kEndOfFile;
  if (magic != kMagic) return kInvalidData;
  Header header{};
  if (!ReadHeader(reader, header)) return kEndOfFile;
  // These checks come after the whole header has been read, so a short file is reported as end of
  // file even when its sizes are also wrong.
  if (header.size != kHeaderSize || header.pixelFormat.size != kPixelFormatSize) return kInvalidData;

  DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN;
  std::uint32_t arraySize = 1;
  bool cube = false;
  const bool hasDx10Header =
      (header.pixelFormat.flags & kPixelFourCC) != 0 && header.pixelFormat.fourCC == FourCC('D', 'X', '1', '0');
  // Only a DX10 header adds five more words after the 124-byte header, which moves the texel data
  // from byte 128 to byte 148.
  if (hasDx10Header) {
    std::uint32_t dxgiFormat = 0, dimension = 0, miscFlag = 0, miscFlags2 = 0;
    if (!reader.ReadU32(dxgiFormat) || !reader.ReadU32(dimension) || !reader.ReadU32(miscFlag) ||
        !reader.ReadU32(arraySize) || !reader.ReadU32(miscFlags2)) {
      return kEndOfFile;
    }
    if (dxgiFormat == DXGI_FORMAT_UNKNOWN || arraySize == 0) return kInvalidData;
    if (dimension == kDimensionTexture1D || dimension == kDimensionTexture3D) {
      return notSupported(dimension == kDimensionTexture1D ? "a 1D texture, which the loader does not read"
                                                           : "a volume texture, which the loader does not read");
    }
    if (dimension != kDimensionTexture2D) return kInvalidData;
    format = static_cast<DXGI_FORMAT>(dxgiFormat);
    if (!IsSupportedFormat(format)) {
      return notSupported("DXGI format " + std::to_string(dxgiFormat) + " is not one the loader reads");
    }
    // Bounding arraySize before the cube multiply keeps it at most 2048 * 6 = 12288 slices, which
    // fits the 32-bit count and bounds the subresource list.
    if (arraySize > kMaxArraySize) {
      return notSupported("an array of " + std::to_string(arraySize) + " textures, more than " +
                          std::to_string(kMaxArraySize));
    }
    // In this header arraySize counts cubes, so a cube flag with arraySize 2 becomes 12 slices,
    // six faces per cube.
    cube = (miscFlag & kMiscTextureCube) != 0;
    if (cube) arraySize *= 6;
  } else {
    // A legacy volume shows either in caps2 or as the depth flag with a depth above 1; a depth of
    // 1 with the flag set is read as a plain 2D texture.
    if ((header.caps2 & kCapsVolume) != 0 || ((header.flags & kFlagDepth) != 0 && header.depth > 1)) {
      return notSupported("a volume texture, which the loader does not read");
    }
    format = LegacyFormat(header.pixelFormat);
    if (format == DXGI_FORMAT_UNKNOWN) return notSupported("its pixel format is not one the loader reads");
    if ((header.caps2 & kCapsCubeMap) != 0) {
      // A cube map missing faces cannot be a Direct3D 11 cube texture.
      if ((header.caps2 & kCapsAllFaces) != kCapsAllFaces) return notSupported("a cube map without all six faces");
      cube = true;
      arraySize = 6;
    }
  }

  if (header.width == 0 || header.height == 0) return kInvalidData;
  if (header.width > kMaxDimension || header.height > kMaxDimension) {
    return notSupported(std::to_string(header.width) + " x " + std::to_string(header.height) +
                        " texels, larger than " + std::to_string(kMaxDimension) + " a side");
  }
  // Cube faces must be square, whichever header declared the cube.
  if (cube && header.width != header.height) return kInvalidData;
  // A mipMapCount of 0 is taken as one level. A count above the full chain for the size is
  // refused, which also caps the count at 15 levels.
  const std::uint32_t mipLevels = header.mipMapCount == 0 ? 1 : header.mipMapCount;
  if (mipLevels > MaxMipLevels(header.width, header.height)) return kInvalidData;

  image.format = format;
  image.width = header.width;
  image.height = header.height;
  image.mipLevels = mipLevels;
  image.arraySize = arraySize;
  image.isCubeMap = cube;

  const std::uint32_t blockBytes = BlockBytes(format);
  const std::uint32_t texelBytes = TexelBytes(format);
  // Subresources follow one another from where the reader stopped (byte 128, or 148 with a DX10
  // header), in slice-major order, each one directly after the one before.
  std::size_t offset = reader.Offset();
  image.subresources.reserve(std::size_t{arraySize} * mipLevels);
  for (std::uint32_t slice = 0; slice < arraySize; ++slice) {
    for (std::uint32_t level = 0; level < mipLevels; ++level) {
      DdsSubresource sub;
      // Each level halves both sides, never going below 1. Example: a 10 x 6 BC1 image has 3
      // blocks per row at level 0, so rowPitch is 24, rows is 2 and size is 48. At level 3 the
      // image is 1 x 1, which is one 8-byte block.
      sub.width = std::max(1u, header.width >> level);
      sub.height = std::max(1u, header.height >> level);
      std::uint32_t rows = sub.height;
      if (blockBytes != 0) {
        sub.rowPitch = std::max(1u, (sub.width + 3) / 4) * blockBytes;
        rows = std::max(1u, (sub.height + 3) / 4);
      } else {
        // Uncompressed rows are counted in texels. Example: 300 x 200 RGBA gives a rowPitch of
        // 1200 and a size of 240000.
        sub.rowPitch = sub.width * texelBytes;
      }
      // Both factors are bounded by the dimension limit, so this cannot overflow.
      sub.size = std::size_t{sub.rowPitch} * rows;
      // offset only ever grows by sizes already checked here, so it never passes size and the
      // subtraction cannot wrap. On failure the image is cleared again, which drops the
      // subresources already pushed.
      if (sub.size > size - offset) {
        image = DdsImage{};
        return kEndOfFile;
      }
      sub.offset = offset;
      offset += sub.size;
      image.subresources.push_back(sub);
    }
  }
  return S_OK;
}
