#pragma once
// The image texture loader: PNG, JPEG, BMP, TGA (and the other formats stb_image
// reads) into 8-bit RGBA textures.
#include <cstddef>
#include <cstdint>

#include "platform/d3d11/d3d11.h"

namespace DirectX {

enum WIC_LOADER_FLAGS : std::uint32_t {
  WIC_LOADER_DEFAULT = 0,
  WIC_LOADER_FORCE_SRGB = 0x1,
};

// Decodes `wicData` into a single-level shader-resource texture. `maxsize` 0 means
// the device's limit; a larger image is refused.
HRESULT CreateWICTextureFromMemory(ID3D11Device* device, const std::uint8_t* wicData, std::size_t wicDataSize,
                                   ID3D11Resource** texture, ID3D11ShaderResourceView** textureView,
                                   std::size_t maxsize = 0) noexcept;

// Loads `fileName` as the DDS loader does, with the flags asked for; with a context
// and D3D11_RESOURCE_MISC_GENERATE_MIPS the texture gets its full mip chain.
HRESULT CreateWICTextureFromFileEx(ID3D11Device* device, ID3D11DeviceContext* context, const wchar_t* fileName,
                                   std::size_t maxsize, D3D11_USAGE usage, unsigned int bindFlags,
                                   unsigned int cpuAccessFlags, unsigned int miscFlags, WIC_LOADER_FLAGS loadFlags,
                                   ID3D11Resource** texture, ID3D11ShaderResourceView** textureView) noexcept;

}  // namespace DirectX
