#pragma once
// Creates a 2D texture (or cube map) and a view of all its levels from texels the
// loaders have read, honouring the usage, bind, CPU-access and misc flags asked
// for. With a context and GENERATE_MIPS, a single-level image of a renderable
// format gets its full mip chain built on the GPU.
#include <cstdint>
#include <vector>

#include "platform/d3d11/d3d11.h"

struct TextureImage {
  DXGI_FORMAT format = DXGI_FORMAT_UNKNOWN;
  UINT width = 0;
  UINT height = 0;
  UINT mipLevels = 1;
  UINT arraySize = 1;  // 6 for a cube map
  bool isCubeMap = false;
  std::vector<D3D11_SUBRESOURCE_DATA> subresources;  // slice-major: slice 0 levels 0..n-1, ...
};

struct TextureRequest {
  D3D11_USAGE usage = D3D11_USAGE_DEFAULT;
  UINT bindFlags = D3D11_BIND_SHADER_RESOURCE;
  UINT cpuAccessFlags = 0;
  UINT miscFlags = 0;
  bool forceSrgb = false;
};

class TextureBuilder {
 public:
  // E_INVALIDARG when neither output is asked for; otherwise the device's answer.
  static HRESULT Create(ID3D11Device* device, ID3D11DeviceContext* context, const TextureImage& image,
                        const TextureRequest& request, ID3D11Resource** texture, ID3D11ShaderResourceView** view);

  // Whether the GPU can render into the format, hence build its mip chain.
  static bool CanGenerateMips(DXGI_FORMAT format);
  static UINT FullMipCount(UINT width, UINT height);
};
