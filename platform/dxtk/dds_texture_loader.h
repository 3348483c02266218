#pragma once
// The DDS texture loader: 2D textures and cube maps with their mip chains, in
// 32-bit RGBA/BGRA or BC1-BC3 (where the GL driver has S3TC), legacy or DX10 header.
#include <cstddef>

#include "platform/d3d11/d3d11.h"

namespace DirectX {

// Loads `fileName` into a new texture and a view of all its levels. `maxsize` 0
// means the device's limit; a larger image is refused. With a context and
// D3D11_RESOURCE_MISC_GENERATE_MIPS a single-level 32-bit image gets its full mip
// chain. Fails with an HRESULT (and leaves both outputs null) for a missing file,
// a file that is not a valid DDS, or one the device cannot hold. A file of a kind
// it does not read leaves what it is in LastTextureLoadLog (texture_load_log.h).
HRESULT CreateDDSTextureFromFileEx(ID3D11Device* device, ID3D11DeviceContext* context, const wchar_t* fileName,
                                   std::size_t maxsize, D3D11_USAGE usage, unsigned int bindFlags,
                                   unsigned int cpuAccessFlags, unsigned int miscFlags, bool forceSRGB,
                                   ID3D11Resource** texture, ID3D11ShaderResourceView** textureView) noexcept;

}  // namespace DirectX
