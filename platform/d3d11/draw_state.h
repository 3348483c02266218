#pragma once
// Everything a draw needs, as the immediate context has bound it: plain
// pointers to back-end objects (kept alive by the context's references) and
// values. The context keeps one of these up to date as calls come in; a draw
// hands it to the back end as it is.
#include <array>
#include <cstdint>

#include "platform/d3d11/framebuffer_cache.h"
#include "platform/d3d11/gl_input_layout.h"
#include "platform/d3d11/gl_types.h"
#include "platform/d3d11/shader_conventions.h"

namespace gl_backend {

class GlBuffer;
class GlProgram;
class GlShaderResource;
class GlSampler;
class GlBlendState;
class GlDepthStencilState;
class GlRasterizerState;

constexpr std::size_t kViewportCount = 16;
// GL_POINTS is 0, so an unset topology needs a value of its own.
constexpr GlEnum kNoPrimitive = ~GlEnum{0};

struct BoundVertexBuffer {
  const GlBuffer* buffer = nullptr;
  std::uint32_t stride = 0;
  std::uint32_t offset = 0;
};

struct GlViewport {
  float x = 0, y = 0, width = 0, height = 0, minDepth = 0, maxDepth = 0;
  bool operator==(const GlViewport&) const = default;
};

struct GlScissor {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const GlScissor&) const = default;
};

struct DrawState {
  const GlProgram* vertexShader = nullptr;
  const GlProgram* geometryShader = nullptr;
  const GlProgram* pixelShader = nullptr;

  const GlInputLayout* inputLayout = nullptr;
  std::array<BoundVertexBuffer, kVertexBufferSlotCount> vertexBuffers{};
  const GlBuffer* indexBuffer = nullptr;
  GlEnum indexType = 0;
  std::uint32_t indexOffset = 0;
  GlEnum primitiveMode = kNoPrimitive;  // nothing is drawn until a topology is set

  std::array<const GlBuffer*, kConstantBufferBindingCount> constantBuffers{};
  std::array<const GlShaderResource*, kShaderResourceSlotCount> shaderResources{};
  std::array<const GlSampler*, kSamplerSlotCount> samplers{};  // never null

  const GlBlendState* blend = nullptr;  // never null
  std::array<float, 4> blendFactor{};
  const GlDepthStencilState* depthStencil = nullptr;  // never null
  std::uint32_t stencilReference = 0;
  const GlRasterizerState* rasterizer = nullptr;  // never null

  std::uint32_t viewportCount = 0;
  std::array<GlViewport, kViewportCount> viewports{};
  std::uint32_t scissorCount = 0;
  std::array<GlScissor, kViewportCount> scissors{};

  FramebufferKey targets{};
};

}  // namespace gl_backend
