/*
 * Declares the part of Direct3D 11 that the layer serves. It holds limit constants, flag and value
 * enums, descriptor structs, abstract interfaces and two creation functions. A caller gets a
 * device from D3D11CreateDevice or D3D11CreateDeviceAndSwapChain. It fills descriptor structs to
 * create objects through ID3D11Device, then binds them and draws through ID3D11DeviceContext.
 * Every interface derives from IUnknown, so objects are reference counted. Interfaces below
 * ID3D11DeviceChild can also name the device that made them. Flag enums are combined with bitwise
 * OR into plain UINT fields of the descriptors.
 */
#pragma once
// Direct3D 11 as the engine uses it: the device that creates resources, views,
// states, shaders and input layouts, and the immediate context that binds them
// and draws. Implemented over OpenGL 4.5 (see shader_conventions.h for the rules
// every shader follows).
#include <cfloat>

#include "platform/d3d11/d3dcommon.h"
#include "platform/d3d11/dxgi.h"

// D3D11CreateDevice and D3D11CreateDeviceAndSwapChain reject any other sdkVersion with
// E_INVALIDARG.
constexpr UINT D3D11_SDK_VERSION = 7;

// These are per-stage limits on the number of constant buffer, shader resource and sampler slots a
// shader stage exposes.
constexpr UINT D3D11_COMMONSHADER_CONSTANT_BUFFER_API_SLOT_COUNT = 14;
constexpr UINT D3D11_COMMONSHADER_INPUT_RESOURCE_SLOT_COUNT = 128;
constexpr UINT D3D11_COMMONSHADER_SAMPLER_SLOT_COUNT = 16;
// These give the number of vertex buffer slots and the number of elements an input layout can
// describe.
constexpr UINT D3D11_IA_VERTEX_INPUT_RESOURCE_SLOT_COUNT = 32;
constexpr UINT D3D11_IA_VERTEX_INPUT_STRUCTURE_ELEMENT_COUNT = 32;
// This matches the eight entries of D3D11_BLEND_DESC::RenderTarget.
constexpr UINT D3D11_SIMULTANEOUS_RENDER_TARGET_COUNT = 8;
constexpr UINT D3D11_VIEWPORT_AND_SCISSORRECT_OBJECT_COUNT_PER_PIPELINE = 16;
// CheckSwapChainDesc rejects a back buffer wider or taller than this with DXGI_ERROR_INVALID_CALL.
constexpr UINT D3D11_REQ_TEXTURE2D_U_OR_V_DIMENSION = 16384;
constexpr UINT D3D11_REQ_TEXTURE2D_ARRAY_AXIS_DIMENSION = 2048;
constexpr UINT D3D11_REQ_TEXTURECUBE_DIMENSION = 16384;
// Halving 16384 down to 1 takes 14 steps, which gives 15 levels in all.
constexpr UINT D3D11_REQ_MIP_LEVELS = 15;
constexpr UINT D3D11_REQ_CONSTANT_BUFFER_ELEMENT_COUNT = 4096;
constexpr UINT D3D11_REQ_MAXANISOTROPY = 16;
// 0xff covers all eight bits of the UINT8 stencil masks in D3D11_DEPTH_STENCIL_DESC.
constexpr UINT D3D11_DEFAULT_STENCIL_READ_MASK = 0xff;
constexpr UINT D3D11_DEFAULT_STENCIL_WRITE_MASK = 0xff;
// This is the all-ones UINT value, used as an AlignedByteOffset in place of a real byte offset.
constexpr UINT D3D11_APPEND_ALIGNED_ELEMENT = 0xffffffff;
constexpr float D3D11_FLOAT32_MAX = FLT_MAX;

// These are bit flags ORed into the `flags` argument of the creation functions;
// D3D11_CREATE_DEVICE_DEBUG asks them for a debug GL context.
enum D3D11_CREATE_DEVICE_FLAG : unsigned int {
  D3D11_CREATE_DEVICE_SINGLETHREADED = 0x1,
  D3D11_CREATE_DEVICE_DEBUG = 0x2,
  D3D11_CREATE_DEVICE_SWITCH_TO_REF = 0x4,
  D3D11_CREATE_DEVICE_PREVENT_INTERNAL_THREADING_OPTIMIZATIONS = 0x8,
  D3D11_CREATE_DEVICE_BGRA_SUPPORT = 0x20,
};

// ---------------------------------------------------------------------------
// Resources

enum D3D11_USAGE : unsigned int {
  // Buffer keeps a CPU copy only for DYNAMIC and STAGING; its Map refuses DEFAULT and IMMUTABLE.
  D3D11_USAGE_DEFAULT = 0,
  D3D11_USAGE_IMMUTABLE = 1,
  D3D11_USAGE_DYNAMIC = 2,
  D3D11_USAGE_STAGING = 3,
};

enum D3D11_BIND_FLAG : unsigned int {
  // These are single bits, so one resource can carry several bindings; for example, 0x8 | 0x20 is
  // a shader-readable render target.
  D3D11_BIND_VERTEX_BUFFER = 0x1,
  D3D11_BIND_INDEX_BUFFER = 0x2,
  D3D11_BIND_CONSTANT_BUFFER = 0x4,
  D3D11_BIND_SHADER_RESOURCE = 0x8,
  D3D11_BIND_STREAM_OUTPUT = 0x10,
  D3D11_BIND_RENDER_TARGET = 0x20,
  D3D11_BIND_DEPTH_STENCIL = 0x40,
  D3D11_BIND_UNORDERED_ACCESS = 0x80,
};

enum D3D11_CPU_ACCESS_FLAG : unsigned int {
  // These bits go in CPUAccessFlags; a staging Buffer's Map checks READ and WRITE against the map
  // type it is asked for.
  D3D11_CPU_ACCESS_WRITE = 0x10000,
  D3D11_CPU_ACCESS_READ = 0x20000,
};

enum D3D11_RESOURCE_MISC_FLAG : unsigned int {
  // These bits go in MiscFlags of the buffer and texture descriptors.
  D3D11_RESOURCE_MISC_GENERATE_MIPS = 0x1,
  D3D11_RESOURCE_MISC_SHARED = 0x2,
  D3D11_RESOURCE_MISC_TEXTURECUBE = 0x4,
};

enum D3D11_RESOURCE_DIMENSION : unsigned int {
  // Buffer::GetType always reports D3D11_RESOURCE_DIMENSION_BUFFER.
  D3D11_RESOURCE_DIMENSION_UNKNOWN = 0,
  D3D11_RESOURCE_DIMENSION_BUFFER = 1,
  D3D11_RESOURCE_DIMENSION_TEXTURE1D = 2,
  D3D11_RESOURCE_DIMENSION_TEXTURE2D = 3,
  D3D11_RESOURCE_DIMENSION_TEXTURE3D = 4,
};

struct D3D11_BUFFER_DESC {
  // This is the size in bytes; for dynamic and staging buffers it also sizes the CPU copy and both
  // mapped pitches.
  UINT ByteWidth;
  D3D11_USAGE Usage;
  // Buffer::Map refuses a NO_OVERWRITE map when D3D11_BIND_CONSTANT_BUFFER is set here.
  UINT BindFlags;
  // Staging maps require D3D11_CPU_ACCESS_READ for a read and D3D11_CPU_ACCESS_WRITE for a write.
  UINT CPUAccessFlags;
  UINT MiscFlags;
  UINT StructureByteStride;
};

struct D3D11_TEXTURE2D_DESC {
  // The swap chain's back buffer uses MipLevels 1, ArraySize 1, a sample count of 1 and DEFAULT
  // usage.
  UINT Width;
  UINT Height;
  UINT MipLevels;
  UINT ArraySize;
  DXGI_FORMAT Format;
  // D3D11CreateDeviceAndSwapChain refuses any swap chain whose sample count is not 1 with quality
  // 0, returning E_NOTIMPL.
  DXGI_SAMPLE_DESC SampleDesc;
  D3D11_USAGE Usage;
  UINT BindFlags;
  UINT CPUAccessFlags;
  UINT MiscFlags;
};

struct D3D11_SUBRESOURCE_DATA {
  // Buffer reads ByteWidth bytes from the pointed-to memory; the pitches are row and slice strides
  // in bytes.
  const void* pSysMem;
  UINT SysMemPitch;
  UINT SysMemSlicePitch;
};

enum D3D11_MAP : unsigned int {
  // READ_WRITE is READ | WRITE (1 | 2 = 3); a staging Map treats it as both a read and a write.
  D3D11_MAP_READ = 1,
  D3D11_MAP_WRITE = 2,
  D3D11_MAP_READ_WRITE = 3,
  // DISCARD and NO_OVERWRITE are accepted only on dynamic buffers.
  D3D11_MAP_WRITE_DISCARD = 4,
  D3D11_MAP_WRITE_NO_OVERWRITE = 5,
};

struct D3D11_MAPPED_SUBRESOURCE {
  // For a buffer, pData points at the buffer's CPU copy, which stays valid until the matching
  // Unmap.
  void* pData;
  UINT RowPitch;
  UINT DepthPitch;
};

// Subresource index of a mip level in an array slice.
constexpr UINT D3D11CalcSubresource(UINT mipSlice, UINT arraySlice, UINT mipLevels) {
  // For example, mip 2 of array slice 1 with 4 mip levels per slice gives 2 + 1 * 4 = 6.
  return mipSlice + arraySlice * mipLevels;
}

// ---------------------------------------------------------------------------
// Views

enum D3D11_RTV_DIMENSION : unsigned int {
  // ViewDimension picks which member of the view descriptor's union is meaningful.
  D3D11_RTV_DIMENSION_UNKNOWN = 0,
  D3D11_RTV_DIMENSION_BUFFER = 1,
  D3D11_RTV_DIMENSION_TEXTURE1D = 2,
  D3D11_RTV_DIMENSION_TEXTURE1DARRAY = 3,
  D3D11_RTV_DIMENSION_TEXTURE2D = 4,
  D3D11_RTV_DIMENSION_TEXTURE2DARRAY = 5,
  D3D11_RTV_DIMENSION_TEXTURE2DMS = 6,
  D3D11_RTV_DIMENSION_TEXTURE2DMSARRAY = 7,
  D3D11_RTV_DIMENSION_TEXTURE3D = 8,
};

enum D3D11_DSV_DIMENSION : unsigned int {
  D3D11_DSV_DIMENSION_UNKNOWN = 0,
  D3D11_DSV_DIMENSION_TEXTURE1D = 1,
  D3D11_DSV_DIMENSION_TEXTURE1DARRAY = 2,
  D3D11_DSV_DIMENSION_TEXTURE2D = 3,
  D3D11_DSV_DIMENSION_TEXTURE2DARRAY = 4,
  D3D11_DSV_DIMENSION_TEXTURE2DMS = 5,
  D3D11_DSV_DIMENSION_TEXTURE2DMSARRAY = 6,
};

enum D3D11_DSV_FLAG : unsigned int {
  // These bits go in D3D11_DEPTH_STENCIL_VIEW_DESC::Flags and can be combined.
  D3D11_DSV_READ_ONLY_DEPTH = 0x1,
  D3D11_DSV_READ_ONLY_STENCIL = 0x2,
};

struct D3D11_TEX2D_RTV {
  UINT MipSlice;
};
struct D3D11_TEX2D_ARRAY_RTV {
  UINT MipSlice;
  UINT FirstArraySlice;
  UINT ArraySize;
};

struct D3D11_RENDER_TARGET_VIEW_DESC {
  DXGI_FORMAT Format;
  D3D11_RTV_DIMENSION ViewDimension;
  // Only the member that matches ViewDimension is read; the other shares its storage.
  union {
    D3D11_TEX2D_RTV Texture2D;
    D3D11_TEX2D_ARRAY_RTV Texture2DArray;
  };
};

struct D3D11_TEX2D_DSV {
  UINT MipSlice;
};
struct D3D11_TEX2D_ARRAY_DSV {
  UINT MipSlice;
  UINT FirstArraySlice;
  UINT ArraySize;
};

struct D3D11_DEPTH_STENCIL_VIEW_DESC {
  DXGI_FORMAT Format;
  D3D11_DSV_DIMENSION ViewDimension;
  UINT Flags;
  // Only the member that matches ViewDimension is read; the other shares its storage.
  union {
    D3D11_TEX2D_DSV Texture2D;
    D3D11_TEX2D_ARRAY_DSV Texture2DArray;
  };
};

struct D3D11_TEX2D_SRV {
  // MostDetailedMip is the first mip level the view exposes, and MipLevels is how many levels
  // follow it.
  UINT MostDetailedMip;
  UINT MipLevels;
};
struct D3D11_TEX2D_ARRAY_SRV {
  UINT MostDetailedMip;
  UINT MipLevels;
  UINT FirstArraySlice;
  UINT ArraySize;
};
struct D3D11_TEXCUBE_SRV {
  UINT MostDetailedMip;
  UINT MipLevels;
};

struct D3D11_SHADER_RESOURCE_VIEW_DESC {
  DXGI_FORMAT Format;
  D3D11_SRV_DIMENSION ViewDimension;
  union {
    D3D11_TEX2D_SRV Texture2D;
    D3D11_TEX2D_ARRAY_SRV Texture2DArray;
    D3D11_TEXCUBE_SRV TextureCube;
  };
};

// ---------------------------------------------------------------------------
// States

enum D3D11_COMPARISON_FUNC : unsigned int {
  // Numbering starts at 1, so a zero-filled descriptor holds no member of this enum.
  D3D11_COMPARISON_NEVER = 1,
  D3D11_COMPARISON_LESS = 2,
  D3D11_COMPARISON_EQUAL = 3,
  D3D11_COMPARISON_LESS_EQUAL = 4,
  D3D11_COMPARISON_GREATER = 5,
  D3D11_COMPARISON_NOT_EQUAL = 6,
  D3D11_COMPARISON_GREATER_EQUAL = 7,
  D3D11_COMPARISON_ALWAYS = 8,
};

enum D3D11_DEPTH_WRITE_MASK : unsigned int {
  // ZERO turns depth writes off and ALL turns them on; no other value is listed.
  D3D11_DEPTH_WRITE_MASK_ZERO = 0,
  D3D11_DEPTH_WRITE_MASK_ALL = 1,
};

enum D3D11_STENCIL_OP : unsigned int {
  // Like the comparison functions, these start at 1, so zero is not a valid operation.
  D3D11_STENCIL_OP_KEEP = 1,
  D3D11_STENCIL_OP_ZERO = 2,
  D3D11_STENCIL_OP_REPLACE = 3,
  D3D11_STENCIL_OP_INCR_SAT = 4,
  D3D11_STENCIL_OP_DECR_SAT = 5,
  D3D11_STENCIL_OP_INVERT = 6,
  D3D11_STENCIL_OP_INCR = 7,
  D3D11_STENCIL_OP_DECR = 8,
};

struct D3D11_DEPTH_STENCILOP_DESC {
  D3D11_STENCIL_OP StencilFailOp;
  D3D11_STENCIL_OP StencilDepthFailOp;
  D3D11_STENCIL_OP StencilPassOp;
  D3D11_COMPARISON_FUNC StencilFunc;
};

struct D3D11_DEPTH_STENCIL_DESC {
  BOOL DepthEnable;
  D3D11_DEPTH_WRITE_MASK DepthWriteMask;
  D3D11_COMPARISON_FUNC DepthFunc;
  BOOL StencilEnable;
  // These masks are UINT8, so D3D11_DEFAULT_STENCIL_READ_MASK and D3D11_DEFAULT_STENCIL_WRITE_MASK
  // fill them completely.
  UINT8 StencilReadMask;
  UINT8 StencilWriteMask;
  // Front-facing and back-facing triangles each get their own stencil operations and test.
  D3D11_DEPTH_STENCILOP_DESC FrontFace;
  D3D11_DEPTH_STENCILOP_DESC BackFace;
};

enum D3D11_FILL_MODE : unsigned int {
  // The two fill modes are numbered 2 and 3, so zero is not a valid fill mode.
  D3D11_FILL_WIREFRAME = 2,
  D3D11_FILL_SOLID = 3,
};

enum D3D11_CULL_MODE : unsigned int {
  // The cull modes start at 1, so a zero-filled rasterizer descriptor holds no valid cull mode.
  D3D11_CULL_NONE = 1,
  D3D11_CULL_FRONT = 2,
  D3D11_CULL_BACK = 3,
};

struct D3D11_RASTERIZER_DESC {
  D3D11_FILL_MODE FillMode;
  D3D11_CULL_MODE CullMode;
  // This decides which winding counts as front-facing, and so which faces CullMode removes.
  BOOL FrontCounterClockwise;
  INT DepthBias;
  FLOAT DepthBiasClamp;
  FLOAT SlopeScaledDepthBias;
  BOOL DepthClipEnable;
  BOOL ScissorEnable;
  BOOL MultisampleEnable;
  BOOL AntialiasedLineEnable;
};

enum D3D11_BLEND : unsigned int {
  // These start at 1 and skip some values, so they cannot be used as dense array indexes.
  D3D11_BLEND_ZERO = 1,
  D3D11_BLEND_ONE = 2,
  D3D11_BLEND_SRC_COLOR = 3,
  D3D11_BLEND_INV_SRC_COLOR = 4,
  D3D11_BLEND_SRC_ALPHA = 5,
  D3D11_BLEND_INV_SRC_ALPHA = 6,
  D3D11_BLEND_DEST_ALPHA = 7,
  D3D11_BLEND_INV_DEST_ALPHA = 8,
  D3D11_BLEND_DEST_COLOR = 9,
  D3D11_BLEND_INV_DEST_COLOR = 10,
  D3D11_BLEND_SRC_ALPHA_SAT = 11,
  D3D11_BLEND_BLEND_FACTOR = 14,
  D3D11_BLEND_INV_BLEND_FACTOR = 15,
  // The SRC1 factors refer to a second colour output of the pixel shader.
  D3D11_BLEND_SRC1_COLOR = 16,
  D3D11_BLEND_INV_SRC1_COLOR = 17,
  D3D11_BLEND_SRC1_ALPHA = 18,
  D3D11_BLEND_INV_SRC1_ALPHA = 19,
};

enum D3D11_BLEND_OP : unsigned int {
  D3D11_BLEND_OP_ADD = 1,
  D3D11_BLEND_OP_SUBTRACT = 2,
  D3D11_BLEND_OP_REV_SUBTRACT = 3,
  D3D11_BLEND_OP_MIN = 4,
  D3D11_BLEND_OP_MAX = 5,
};

enum D3D11_COLOR_WRITE_ENABLE : unsigned int {
  // Each channel is one bit, and ALL is 1 | 2 | 4 | 8 = 15.
  D3D11_COLOR_WRITE_ENABLE_RED = 1,
  D3D11_COLOR_WRITE_ENABLE_GREEN = 2,
  D3D11_COLOR_WRITE_ENABLE_BLUE = 4,
  D3D11_COLOR_WRITE_ENABLE_ALPHA = 8,
  D3D11_COLOR_WRITE_ENABLE_ALL = 15,
};

struct D3D11_RENDER_TARGET_BLEND_DESC {
  BOOL BlendEnable;
  D3D11_BLEND SrcBlend;
  D3D11_BLEND DestBlend;
  D3D11_BLEND_OP BlendOp;
  D3D11_BLEND SrcBlendAlpha;
  D3D11_BLEND DestBlendAlpha;
  D3D11_BLEND_OP BlendOpAlpha;
  // This holds D3D11_COLOR_WRITE_ENABLE bits, and only its low four bits have meaning.
  UINT8 RenderTargetWriteMask;
};

struct D3D11_BLEND_DESC {
  BOOL AlphaToCoverageEnable;
  BOOL IndependentBlendEnable;
  // There is one entry per render target slot, up to D3D11_SIMULTANEOUS_RENDER_TARGET_COUNT.
  D3D11_RENDER_TARGET_BLEND_DESC RenderTarget[8];
};

enum D3D11_FILTER : unsigned int {
  // The values are bit fields: 0x1 makes mip filtering linear, 0x4 makes magnification linear and
  // 0x10 makes minification linear. For example, 0x14 is linear min and mag with point mip.
  D3D11_FILTER_MIN_MAG_MIP_POINT = 0,
  D3D11_FILTER_MIN_MAG_POINT_MIP_LINEAR = 0x1,
  D3D11_FILTER_MIN_POINT_MAG_LINEAR_MIP_POINT = 0x4,
  D3D11_FILTER_MIN_POINT_MAG_MIP_LINEAR = 0x5,
  D3D11_FILTER_MIN_LINEAR_MAG_MIP_POINT = 0x10,
  D3D11_FILTER_MIN_LINEAR_MAG_POINT_MIP_LINEAR = 0x11,
  D3D11_FILTER_MIN_MAG_LINEAR_MIP_POINT = 0x14,
  D3D11_FILTER_MIN_MAG_MIP_LINEAR = 0x15,
  // 0x55 sets all three linear bits (0x15) plus 0x40.
  D3D11_FILTER_ANISOTROPIC = 0x55,
  // The comparison filters are the plain filters with 0x80 added; for example, 0x95 is 0x15 |
  // 0x80.
  D3D11_FILTER_COMPARISON_MIN_MAG_MIP_POINT = 0x80,
  D3D11_FILTER_COMPARISON_MIN_MAG_POINT_MIP_LINEAR = 0x81,
  D3D11_FILTER_COMPARISON_MIN_POINT_MAG_LINEAR_MIP_POINT = 0x84,
  D3D11_FILTER_COMPARISON_MIN_POINT_MAG_MIP_LINEAR = 0x85,
  D3D11_FILTER_COMPARISON_MIN_LINEAR_MAG_MIP_POINT = 0x90,
  D3D11_FILTER_COMPARISON_MIN_LINEAR_MAG_POINT_MIP_LINEAR = 0x91,
  D3D11_FILTER_COMPARISON_MIN_MAG_LINEAR_MIP_POINT = 0x94,
  D3D11_FILTER_COMPARISON_MIN_MAG_MIP_LINEAR = 0x95,
  D3D11_FILTER_COMPARISON_ANISOTROPIC = 0xd5,
};

enum D3D11_TEXTURE_ADDRESS_MODE : unsigned int {
  // Each axis of the sampler descriptor takes one of these modes; they start at 1.
  D3D11_TEXTURE_ADDRESS_WRAP = 1,
  D3D11_TEXTURE_ADDRESS_MIRROR = 2,
  D3D11_TEXTURE_ADDRESS_CLAMP = 3,
  D3D11_TEXTURE_ADDRESS_BORDER = 4,
  D3D11_TEXTURE_ADDRESS_MIRROR_ONCE = 5,
};

struct D3D11_SAMPLER_DESC {
  D3D11_FILTER Filter;
  D3D11_TEXTURE_ADDRESS_MODE AddressU;
  D3D11_TEXTURE_ADDRESS_MODE AddressV;
  D3D11_TEXTURE_ADDRESS_MODE AddressW;
  FLOAT MipLODBias;
  UINT MaxAnisotropy;
  D3D11_COMPARISON_FUNC ComparisonFunc;
  // These are RGBA colour components, used with D3D11_TEXTURE_ADDRESS_BORDER.
  FLOAT BorderColor[4];
  FLOAT MinLOD;
  FLOAT MaxLOD;
};

// ---------------------------------------------------------------------------
// Input assembler, viewports, clears

enum D3D11_INPUT_CLASSIFICATION : unsigned int {
  // Per-vertex data advances once per vertex; per-instance data advances by InstanceDataStepRate
  // instances.
  D3D11_INPUT_PER_VERTEX_DATA = 0,
  D3D11_INPUT_PER_INSTANCE_DATA = 1,
};

struct D3D11_INPUT_ELEMENT_DESC {
  LPCSTR SemanticName;
  UINT SemanticIndex;
  DXGI_FORMAT Format;
  UINT InputSlot;
  // Either a byte offset into the vertex, or D3D11_APPEND_ALIGNED_ELEMENT to follow the previous
  // element in the same slot.
  UINT AlignedByteOffset;
  D3D11_INPUT_CLASSIFICATION InputSlotClass;
  // This is the number of instances that share one per-instance element.
  UINT InstanceDataStepRate;
};

struct D3D11_VIEWPORT {
  // The origin is the top-left corner in pixels; MinDepth and MaxDepth bound the depth range.
  FLOAT TopLeftX;
  FLOAT TopLeftY;
  FLOAT Width;
  FLOAT Height;
  FLOAT MinDepth;
  FLOAT MaxDepth;
};

using D3D11_RECT = RECT;

// DEPTH and STENCIL can be ORed together to clear both in one ClearDepthStencilView call.
enum D3D11_CLEAR_FLAG : unsigned int {
  D3D11_CLEAR_DEPTH = 0x1,
  D3D11_CLEAR_STENCIL = 0x2,
};

// ---------------------------------------------------------------------------
// Interfaces

struct ID3D11Device;
struct ID3D11ClassLinkage;
struct ID3D11ClassInstance;

// The base of every object a device creates; the caller releases the returned device.
struct ID3D11DeviceChild : IUnknown {
  // The device that made the object, with a new reference.
  virtual void GetDevice(ID3D11Device** device) = 0;
};

// Buffers and textures both implement this, and GetType tells them apart.
struct ID3D11Resource : ID3D11DeviceChild {
  virtual void GetType(D3D11_RESOURCE_DIMENSION* dimension) = 0;
};

struct ID3D11Buffer : ID3D11Resource {
  virtual void GetDesc(D3D11_BUFFER_DESC* desc) = 0;
};

struct ID3D11Texture2D : ID3D11Resource {
  virtual void GetDesc(D3D11_TEXTURE2D_DESC* desc) = 0;
};

// The caller releases the resource returned by GetResource.
struct ID3D11View : ID3D11DeviceChild {
  // The viewed resource, with a new reference.
  virtual void GetResource(ID3D11Resource** resource) = 0;
};

struct ID3D11RenderTargetView : ID3D11View {
  virtual void GetDesc(D3D11_RENDER_TARGET_VIEW_DESC* desc) = 0;
};

struct ID3D11DepthStencilView : ID3D11View {
  virtual void GetDesc(D3D11_DEPTH_STENCIL_VIEW_DESC* desc) = 0;
};

struct ID3D11ShaderResourceView : ID3D11View {
  virtual void GetDesc(D3D11_SHADER_RESOURCE_VIEW_DESC* desc) = 0;
};

struct ID3D11BlendState : ID3D11DeviceChild {
  virtual void GetDesc(D3D11_BLEND_DESC* desc) = 0;
};

struct ID3D11DepthStencilState : ID3D11DeviceChild {
  virtual void GetDesc(D3D11_DEPTH_STENCIL_DESC* desc) = 0;
};

struct ID3D11RasterizerState : ID3D11DeviceChild {
  virtual void GetDesc(D3D11_RASTERIZER_DESC* desc) = 0;
};

struct ID3D11SamplerState : ID3D11DeviceChild {
  virtual void GetDesc(D3D11_SAMPLER_DESC* desc) = 0;
};

// These interfaces add nothing beyond ID3D11DeviceChild; they are only handles passed back to the
// context.
struct ID3D11InputLayout : ID3D11DeviceChild {};
struct ID3D11VertexShader : ID3D11DeviceChild {};
struct ID3D11GeometryShader : ID3D11DeviceChild {};
struct ID3D11PixelShader : ID3D11DeviceChild {};

// The slot setters bind numBuffers, numViews or numSamplers entries starting at startSlot, taking
// them from the caller's array in order.
struct ID3D11DeviceContext : ID3D11DeviceChild {
  virtual void VSSetConstantBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers) = 0;
  virtual void PSSetShaderResources(UINT startSlot, UINT numViews, ID3D11ShaderResourceView* const* views) = 0;
  // Each returned view carries a reference the caller releases; empty slots give null.
  virtual void PSGetShaderResources(UINT startSlot, UINT numViews, ID3D11ShaderResourceView** views) = 0;
  virtual void PSSetShader(ID3D11PixelShader* shader, ID3D11ClassInstance* const* instances, UINT numInstances) = 0;
  virtual void PSSetSamplers(UINT startSlot, UINT numSamplers, ID3D11SamplerState* const* samplers) = 0;
  virtual void VSSetShader(ID3D11VertexShader* shader, ID3D11ClassInstance* const* instances, UINT numInstances) = 0;
  virtual void DrawIndexed(UINT indexCount, UINT startIndexLocation, INT baseVertexLocation) = 0;
  virtual void Draw(UINT vertexCount, UINT startVertexLocation) = 0;
  // The subresource argument is an index of the kind D3D11CalcSubresource produces.
  virtual HRESULT Map(ID3D11Resource* resource, UINT subresource, D3D11_MAP mapType, UINT mapFlags,
                      D3D11_MAPPED_SUBRESOURCE* mapped) = 0;
  virtual void Unmap(ID3D11Resource* resource, UINT subresource) = 0;
  virtual void PSSetConstantBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers) = 0;
  virtual void IASetInputLayout(ID3D11InputLayout* layout) = 0;
  virtual void IASetVertexBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers, const UINT* strides,
                                  const UINT* offsets) = 0;
  virtual void IASetIndexBuffer(ID3D11Buffer* buffer, DXGI_FORMAT format, UINT offset) = 0;
  virtual void GSSetConstantBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers) = 0;
  virtual void GSSetShader(ID3D11GeometryShader* shader, ID3D11ClassInstance* const* instances, UINT numInstances) = 0;
  // The bound geometry shader with a reference the caller releases, null when the stage is empty; no class instances.
  virtual void GSGetShader(ID3D11GeometryShader** shader, ID3D11ClassInstance** instances, UINT* numInstances) = 0;
  virtual void IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY topology) = 0;
  virtual void OMSetRenderTargets(UINT numViews, ID3D11RenderTargetView* const* renderTargetViews,
                                  ID3D11DepthStencilView* depthStencilView) = 0;
  // blendFactor feeds the BLEND_FACTOR and INV_BLEND_FACTOR blend inputs.
  virtual void OMSetBlendState(ID3D11BlendState* state, const FLOAT blendFactor[4], UINT sampleMask) = 0;
  virtual void OMSetDepthStencilState(ID3D11DepthStencilState* state, UINT stencilRef) = 0;
  virtual void RSSetState(ID3D11RasterizerState* state) = 0;
  virtual void RSSetViewports(UINT numViewports, const D3D11_VIEWPORT* viewports) = 0;
  virtual void RSSetScissorRects(UINT numRects, const D3D11_RECT* rects) = 0;
  // With `viewports` null, `*numViewports` receives the number bound; otherwise
  // up to `*numViewports` are copied (the rest of the array zeroed) and
  // `*numViewports` receives the number copied.
  virtual void RSGetViewports(UINT* numViewports, D3D11_VIEWPORT* viewports) = 0;
  virtual void CopyResource(ID3D11Resource* destination, ID3D11Resource* source) = 0;
  virtual void ClearRenderTargetView(ID3D11RenderTargetView* view, const FLOAT color[4]) = 0;
  virtual void ClearDepthStencilView(ID3D11DepthStencilView* view, UINT clearFlags, FLOAT depth, UINT8 stencil) = 0;
  virtual void GenerateMips(ID3D11ShaderResourceView* view) = 0;
  virtual void ClearState() = 0;
};

// Each Create method fills its out pointer with a new reference that the caller releases.
struct ID3D11Device : IUnknown {
  virtual HRESULT CreateBuffer(const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
                               ID3D11Buffer** buffer) = 0;
  virtual HRESULT CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
                                  ID3D11Texture2D** texture) = 0;
  virtual HRESULT CreateShaderResourceView(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
                                           ID3D11ShaderResourceView** view) = 0;
  virtual HRESULT CreateRenderTargetView(ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc,
                                         ID3D11RenderTargetView** view) = 0;
  virtual HRESULT CreateDepthStencilView(ID3D11Resource* resource, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc,
                                         ID3D11DepthStencilView** view) = 0;
  virtual HRESULT CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC* elements, UINT numElements,
                                    const void* shaderBytecode, SIZE_T bytecodeLength, ID3D11InputLayout** layout) = 0;
  virtual HRESULT CreateVertexShader(const void* shaderBytecode, SIZE_T bytecodeLength, ID3D11ClassLinkage* linkage,
                                     ID3D11VertexShader** shader) = 0;
  virtual HRESULT CreateGeometryShader(const void* shaderBytecode, SIZE_T bytecodeLength, ID3D11ClassLinkage* linkage,
                                       ID3D11GeometryShader** shader) = 0;
  virtual HRESULT CreatePixelShader(const void* shaderBytecode, SIZE_T bytecodeLength, ID3D11ClassLinkage* linkage,
                                    ID3D11PixelShader** shader) = 0;
  virtual HRESULT CreateBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** state) = 0;
  virtual HRESULT CreateDepthStencilState(const D3D11_DEPTH_STENCIL_DESC* desc, ID3D11DepthStencilState** state) = 0;
  virtual HRESULT CreateRasterizerState(const D3D11_RASTERIZER_DESC* desc, ID3D11RasterizerState** state) = 0;
  virtual HRESULT CreateSamplerState(const D3D11_SAMPLER_DESC* desc, ID3D11SamplerState** state) = 0;
  // This is the level chosen when the device was created, which may be lower than 11_0.
  virtual D3D_FEATURE_LEVEL GetFeatureLevel() = 0;
  // The immediate context, with a new reference.
  virtual void GetImmediateContext(ID3D11DeviceContext** context) = 0;
};

// A device (and its immediate context) on the system's default adapter. Without
// a swap chain the device draws into texture targets only.
HRESULT D3D11CreateDevice(IDXGIAdapter* adapter, D3D_DRIVER_TYPE driverType, HMODULE software, UINT flags,
                          const D3D_FEATURE_LEVEL* featureLevels, UINT numFeatureLevels, UINT sdkVersion,
                          ID3D11Device** device, D3D_FEATURE_LEVEL* featureLevel,
                          ID3D11DeviceContext** immediateContext);

// As D3D11CreateDevice, drawing into the window of `swapChainDesc->OutputWindow`.
HRESULT D3D11CreateDeviceAndSwapChain(IDXGIAdapter* adapter, D3D_DRIVER_TYPE driverType, HMODULE software, UINT flags,
                                      const D3D_FEATURE_LEVEL* featureLevels, UINT numFeatureLevels, UINT sdkVersion,
                                      const DXGI_SWAP_CHAIN_DESC* swapChainDesc, IDXGISwapChain** swapChain,
                                      ID3D11Device** device, D3D_FEATURE_LEVEL* featureLevel,
                                      ID3D11DeviceContext** immediateContext);
