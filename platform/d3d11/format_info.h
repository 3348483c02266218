#pragma once
// What the layer knows about each DXGI format it supports: its size in
// memory and what it may be used for. Formats outside this table are refused.
#include "platform/d3d11/dxgi.h"

enum class ComponentType { Float, Uint };

struct FormatInfo {
  DXGI_FORMAT format;
  UINT bytesPerBlock;  // bytes per pixel, or per 4x4 block when block-compressed
  bool blockCompressed;
  bool texture;         // a Texture2D may have this format
  bool shaderResource;  // sampled as is
  bool renderTarget;    // drawn into, and mip levels generated
  bool depthStencil;    // a depth-stencil view format
  bool depthTypeless;   // typeless depth: one texture for the depth view and the shader view
  bool vertexInput;     // an input-layout element format
  UINT componentCount;
  ComponentType componentType;
};

// nullptr for a format the layer does not support.
const FormatInfo* FindFormat(DXGI_FORMAT format);

// Bytes of one row of pixels (or of 4x4 blocks) and the number of such rows.
UINT RowPitchOf(const FormatInfo& info, UINT width);
UINT RowCountOf(const FormatInfo& info, UINT height);

// Size of mip level `level` of a dimension, at least 1.
constexpr UINT MipDimension(UINT size, UINT level) {
  const UINT reduced = level >= 32 ? 0 : size >> level;
  return reduced == 0 ? 1 : reduced;
}

// Number of levels of a full mip chain for a 2D size.
UINT FullMipCount(UINT width, UINT height);
