#pragma once
// DXGI formats as GL sees them: texture internal formats with the format and
// type of their pixels in memory, vertex attribute formats, index types.
#include <cstdint>

#include "platform/d3d11/dxgi.h"
#include "platform/d3d11/gl_types.h"

namespace gl_backend {

struct GlTextureFormat {
  GlEnum internalFormat;
  GlEnum pixelFormat;  // 0 for compressed formats
  GlEnum pixelType;
  std::uint32_t bytesPerBlock;  // per pixel, or per 4x4 block
  bool compressed;
  bool depthStencil;  // stored as GL_DEPTH24_STENCIL8; memory holds Direct3D's packing
};

struct GlVertexFormat {
  int componentCount;
  GlEnum componentType;
  bool normalized;
  bool integer;  // read as integers rather than converted to floats
};

// nullptr for formats the back end does not handle.
const GlTextureFormat* GlTextureFormatOf(DXGI_FORMAT format);
const GlVertexFormat* GlVertexFormatOf(DXGI_FORMAT format);
// GL_UNSIGNED_INT or GL_UNSIGNED_SHORT; 0 for anything else.
GlEnum GlIndexTypeOf(DXGI_FORMAT format);
std::uint32_t GlIndexSize(GlEnum indexType);

}  // namespace gl_backend

namespace gl_backend {

// GL_TRIANGLES and so on; kNoPrimitive (draw_state.h) for an undefined topology.
GlEnum GlPrimitiveModeOf(D3D_PRIMITIVE_TOPOLOGY topology);

}  // namespace gl_backend
