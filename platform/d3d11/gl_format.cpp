/*
 * Maps DXGI formats to the GL descriptions the back end needs: texture storage with its upload
 * format and type, vertex attribute formats, index types and primitive modes. Each lookup is a
 * switch that returns a pointer to a function-local static, so a returned pointer stays valid for
 * the rest of the program and can be kept or compared. Formats outside the tables give nullptr, 0
 * or kNoPrimitive, and the caller decides what to do with them.
 */
#include "platform/d3d11/gl_format.h"

#include <epoxy/gl.h>

#include "platform/d3d11/draw_state.h"

namespace gl_backend {

const GlTextureFormat* GlTextureFormatOf(DXGI_FORMAT format) {
  // Textures are uploaded top row first and read back the same way; the GL's
  // bottom-up convention never applies because every target is drawn with row
  // 0 at the top.
  static const GlTextureFormat kRgba32F{GL_RGBA32F, GL_RGBA, GL_FLOAT, 16, false, false};
  static const GlTextureFormat kR32F{GL_R32F, GL_RED, GL_FLOAT, 4, false, false};
  static const GlTextureFormat kRgba16F{GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT, 8, false, false};
  static const GlTextureFormat kRgba8{GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, false, false};
  static const GlTextureFormat kSrgba8{GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE, 4, false, false};
  // The BGRA entries reuse the RGBA internal formats; only pixelFormat says GL_BGRA, so GL
  // reorders the channels on upload and on readback and the texture itself holds RGBA.
  static const GlTextureFormat kBgra8{GL_RGBA8, GL_BGRA, GL_UNSIGNED_BYTE, 4, false, false};
  static const GlTextureFormat kSbgra8{GL_SRGB8_ALPHA8, GL_BGRA, GL_UNSIGNED_BYTE, 4, false, false};
  // The texture is stored as GL_RGB8, so the X byte is dropped on upload and sampled alpha reads
  // as 1, while memory still takes 4 bytes per pixel.
  static const GlTextureFormat kBgrx8{GL_RGB8, GL_BGRA, GL_UNSIGNED_BYTE, 4, false, false};
  static const GlTextureFormat kRg8{GL_RG8, GL_RG, GL_UNSIGNED_BYTE, 2, false, false};
  static const GlTextureFormat kR8{GL_R8, GL_RED, GL_UNSIGNED_BYTE, 1, false, false};
  // Compressed entries leave pixelFormat and pixelType at 0, and bytesPerBlock counts a 4x4 block:
  // a 64x64 BC1 level is 16 by 16 blocks of 8 bytes, 2048 bytes.
  static const GlTextureFormat kBc1{GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0, 0, 8, true, false};
  static const GlTextureFormat kBc1Srgb{GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT1_EXT, 0, 0, 8, true, false};
  static const GlTextureFormat kBc2{GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0, 0, 16, true, false};
  static const GlTextureFormat kBc2Srgb{GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT, 0, 0, 16, true, false};
  static const GlTextureFormat kBc3{GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0, 0, 16, true, false};
  static const GlTextureFormat kBc3Srgb{GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT, 0, 0, 16, true, false};
  // A single GL_DEPTH24_STENCIL8 entry serves the depth-stencil format and both typeless forms, so
  // a resource created typeless and viewed as depth or as readable R24 gets the same storage.
  static const GlTextureFormat kDepth{GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, 4, false, true};

  switch (format) {
    case DXGI_FORMAT_R32G32B32A32_FLOAT: return &kRgba32F;
    case DXGI_FORMAT_R32_FLOAT: return &kR32F;
    case DXGI_FORMAT_R16G16B16A16_FLOAT: return &kRgba16F;
    case DXGI_FORMAT_R8G8B8A8_UNORM: return &kRgba8;
    case DXGI_FORMAT_R8G8B8A8_UNORM_SRGB: return &kSrgba8;
    case DXGI_FORMAT_B8G8R8A8_UNORM: return &kBgra8;
    case DXGI_FORMAT_B8G8R8A8_UNORM_SRGB: return &kSbgra8;
    case DXGI_FORMAT_B8G8R8X8_UNORM: return &kBgrx8;
    case DXGI_FORMAT_R8G8_UNORM: return &kRg8;
    case DXGI_FORMAT_R8_UNORM: return &kR8;
    case DXGI_FORMAT_BC1_UNORM: return &kBc1;
    case DXGI_FORMAT_BC1_UNORM_SRGB: return &kBc1Srgb;
    case DXGI_FORMAT_BC2_UNORM: return &kBc2;
    case DXGI_FORMAT_BC2_UNORM_SRGB: return &kBc2Srgb;
    case DXGI_FORMAT_BC3_UNORM: return &kBc3;
    case DXGI_FORMAT_BC3_UNORM_SRGB: return &kBc3Srgb;
    // The three names share one entry, so the lookup gives the same pointer whichever of them a
    // resource or view uses.
    case DXGI_FORMAT_D24_UNORM_S8_UINT:
    case DXGI_FORMAT_R24G8_TYPELESS:
    case DXGI_FORMAT_R24_UNORM_X8_TYPELESS: return &kDepth;
    default: return nullptr;
  }
}

const GlVertexFormat* GlVertexFormatOf(DXGI_FORMAT format) {
  static const GlVertexFormat kFloat4{4, GL_FLOAT, false, false};
  static const GlVertexFormat kFloat3{3, GL_FLOAT, false, false};
  static const GlVertexFormat kFloat2{2, GL_FLOAT, false, false};
  static const GlVertexFormat kFloat1{1, GL_FLOAT, false, false};
  static const GlVertexFormat kUint4{4, GL_UNSIGNED_INT, false, true};
  static const GlVertexFormat kUint2{2, GL_UNSIGNED_INT, false, true};
  static const GlVertexFormat kUint1{1, GL_UNSIGNED_INT, false, true};
  // The only byte format is normalized: a component of 128 reaches the shader as 128/255, about
  // 0.502, not as the integer 128.
  static const GlVertexFormat kUnorm8x4{4, GL_UNSIGNED_BYTE, true, false};

  switch (format) {
    case DXGI_FORMAT_R32G32B32A32_FLOAT: return &kFloat4;
    case DXGI_FORMAT_R32G32B32_FLOAT: return &kFloat3;
    case DXGI_FORMAT_R32G32_FLOAT: return &kFloat2;
    case DXGI_FORMAT_R32_FLOAT: return &kFloat1;
    case DXGI_FORMAT_R32G32B32A32_UINT: return &kUint4;
    case DXGI_FORMAT_R32G32_UINT: return &kUint2;
    case DXGI_FORMAT_R32_UINT: return &kUint1;
    case DXGI_FORMAT_R8G8B8A8_UNORM: return &kUnorm8x4;
    default: return nullptr;
  }
}

// Only 16- and 32-bit unsigned indices map; R8_UINT or any other format gives 0.
GlEnum GlIndexTypeOf(DXGI_FORMAT format) {
  switch (format) {
    case DXGI_FORMAT_R32_UINT: return GL_UNSIGNED_INT;
    case DXGI_FORMAT_R16_UINT: return GL_UNSIGNED_SHORT;
    default: return 0;
  }
}

// Byte size of one index: 10 indices of GL_UNSIGNED_SHORT span 20 bytes. Any other value, 0
// included, gives 4.
std::uint32_t GlIndexSize(GlEnum indexType) { return indexType == GL_UNSIGNED_SHORT ? 2 : 4; }

}  // namespace gl_backend

namespace gl_backend {

// Only point, line and triangle lists and strips map; adjacency, patch-list and undefined
// topologies all fall to kNoPrimitive.
GlEnum GlPrimitiveModeOf(D3D_PRIMITIVE_TOPOLOGY topology) {
  switch (topology) {
    case D3D_PRIMITIVE_TOPOLOGY_POINTLIST: return GL_POINTS;
    case D3D_PRIMITIVE_TOPOLOGY_LINELIST: return GL_LINES;
    case D3D_PRIMITIVE_TOPOLOGY_LINESTRIP: return GL_LINE_STRIP;
    case D3D_PRIMITIVE_TOPOLOGY_TRIANGLELIST: return GL_TRIANGLES;
    case D3D_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
    default: return kNoPrimitive;
  }
}

}  // namespace gl_backend
