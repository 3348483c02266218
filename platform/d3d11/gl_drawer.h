#pragma once
// Brings GL to a DrawState and issues the draw, changing only what differs
// from the state GL was last brought to; also the clears, which must ignore
// the write masks and scissor that draws obey.
#include <array>
#include <cstdint>

#include "platform/d3d11/draw_state.h"

namespace gl_backend {

class GlContext;
struct VertexArray;

class GlDrawer {
 public:
  explicit GlDrawer(GlContext& context);

  void Draw(const DrawState& state, std::uint32_t vertexCount, std::uint32_t startVertex);
  void DrawIndexed(const DrawState& state, std::uint32_t indexCount, std::uint32_t startIndex, std::int32_t baseVertex);

  // `bound` is what the context has bound: a target among its views is
  // cleared in the framebuffer the next draw uses, so the GL need not switch
  // framebuffers for the clear (a software rasterizer pays dearly for that).
  void ClearColor(const DrawState& bound, const GlAttachment& target, const std::array<float, 4>& color);
  void ClearDepthStencil(const DrawState& bound, const GlAttachment& target, bool depth, bool stencil, float depthValue,
                         std::uint8_t stencilValue);

  // Someone else used the context (a blit, the UI overlay): forget what GL holds.
  void Invalidate();

 private:
  static constexpr std::uint64_t kUnknown = ~std::uint64_t{0};

  bool Apply(const DrawState& state, bool indexed);
  bool ApplyTargets(const DrawState& state);
  bool BindTargets(const FramebufferKey& targets);
  void ApplyPrograms(const DrawState& state);
  void ApplyVertexInput(const DrawState& state, bool indexed);
  void ApplyResources(const DrawState& state);
  void ApplyBlend(const DrawState& state);
  void ApplyDepthStencil(const DrawState& state);
  void ApplyRasterizer(const DrawState& state);
  void ApplyViewports(const DrawState& state);

  GlContext& m_context;

  // What GL currently holds, by object serial; kUnknown forces the next apply.
  FramebufferKey m_targets{};
  std::uint64_t m_framebufferGeneration = kUnknown;
  std::uint64_t m_vertexShader = kUnknown;
  std::uint64_t m_geometryShader = kUnknown;
  std::uint64_t m_pixelShader = kUnknown;
  VertexArray* m_vertexArray = nullptr;
  std::uint64_t m_layout = kUnknown;
  std::uint64_t m_vertexArrayGeneration = kUnknown;
  std::array<std::uint64_t, kConstantBufferBindingCount> m_constantBuffers{};
  std::array<std::uint64_t, kShaderResourceSlotCount> m_shaderResources{};
  std::array<std::uint64_t, kSamplerSlotCount> m_samplers{};
  std::uint64_t m_blend = kUnknown;
  bool m_colorWritesOff = false;
  std::array<float, 4> m_blendFactor{};
  bool m_blendFactorKnown = false;
  std::uint64_t m_depthStencil = kUnknown;
  std::uint32_t m_stencilReference = 0;
  std::uint64_t m_rasterizer = kUnknown;
  std::uint32_t m_viewportCount = ~0u;
  std::array<GlViewport, kViewportCount> m_viewports{};
  std::uint32_t m_scissorCount = ~0u;
  std::array<GlScissor, kViewportCount> m_scissors{};
};

}  // namespace gl_backend
