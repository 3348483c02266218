/*
 * Issues draws and clears on one GL context while keeping a record of the GL state it last set, so
 * each draw sends only what changed. Objects are identified by serials: each Apply step compares
 * the serial in the DrawState with the recorded one and makes GL calls only on a difference. Apply
 * runs the steps in a fixed order with targets first, so a draw whose framebuffer is incomplete
 * leaves the rest of GL untouched. Clears change state behind the record and mark the affected
 * records unknown, and Invalidate forgets all of it.
 */
#include "platform/d3d11/gl_drawer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>

#include "platform/d3d11/gl_blend_state.h"
#include "platform/d3d11/gl_buffer.h"
#include "platform/d3d11/gl_context.h"
#include "platform/d3d11/gl_depth_stencil_state.h"
#include "platform/d3d11/gl_format.h"
#include "platform/d3d11/gl_program.h"
#include "platform/d3d11/gl_rasterizer_state.h"
#include "platform/d3d11/gl_sampler.h"
#include "platform/d3d11/gl_shader_resource.h"
#include "platform/d3d11/vertex_array_cache.h"

namespace gl_backend {
namespace {

template <typename T>
std::uint64_t SerialOf(const T* object) {
  // 0 stands for no object; serials are handed out from 1, so 0 never matches a real one.
  return object != nullptr ? object->Serial() : 0;
}

template <typename T>
GLuint NameOf(const T* object) {
  // Name 0 unbinds in every GL bind call used here.
  return object != nullptr ? object->Name() : 0;
}

// A geometry shader reads one kind of primitive; Direct3D leaves a mismatched
// topology undefined, GL raises an error, so such a draw is skipped.
bool TopologyFeedsGeometryShader(GLenum mode, GLenum geometryInput) {
  switch (geometryInput) {
    case GL_POINTS: return mode == GL_POINTS;
    case GL_LINES: return mode == GL_LINES || mode == GL_LINE_STRIP;
    case GL_TRIANGLES: return mode == GL_TRIANGLES || mode == GL_TRIANGLE_STRIP;
    // Any other input type refuses every topology, so the draw is skipped.
    default: return false;
  }
}

}  // namespace

// Starts with every record unknown, so the first draw sends all state.
GlDrawer::GlDrawer(GlContext& context) : m_context(context) { Invalidate(); }

void GlDrawer::Invalidate() {
  // Every record is set so that its next comparison fails and the state is sent again.
  m_targets = FramebufferKey{};
  m_framebufferGeneration = kUnknown;
  m_vertexShader = m_geometryShader = m_pixelShader = kUnknown;
  m_vertexArray = nullptr;
  m_layout = kUnknown;
  m_vertexArrayGeneration = kUnknown;
  m_constantBuffers.fill(kUnknown);
  m_shaderResources.fill(kUnknown);
  m_samplers.fill(kUnknown);
  m_blend = kUnknown;
  m_blendFactorKnown = false;
  m_depthStencil = kUnknown;
  m_rasterizer = kUnknown;
  // ~0u is never a count a draw passes, so viewports and scissors are sent again.
  m_viewportCount = ~0u;
  m_scissorCount = ~0u;
}

void GlDrawer::Draw(const DrawState& state, std::uint32_t vertexCount, std::uint32_t startVertex) {
  // A zero count is dropped before any state is touched.
  if (vertexCount == 0 || !Apply(state, false)) return;
  glDrawArrays(state.primitiveMode, static_cast<GLint>(startVertex), static_cast<GLsizei>(vertexCount));
}

void GlDrawer::DrawIndexed(const DrawState& state, std::uint32_t indexCount, std::uint32_t startIndex,
                           std::int32_t baseVertex) {
  if (indexCount == 0 || state.indexBuffer == nullptr || !Apply(state, true)) return;
  // This is the byte offset into the index buffer: with indexOffset 256, startIndex 10 and 2-byte
  // indices it is 256 + 10 * 2 = 276.
  const std::uintptr_t offset =
      state.indexOffset + static_cast<std::uintptr_t>(startIndex) * GlIndexSize(state.indexType);
  glDrawElementsBaseVertex(state.primitiveMode, static_cast<GLsizei>(indexCount), state.indexType,
                           reinterpret_cast<const void*>(offset), baseVertex);
}

bool GlDrawer::Apply(const DrawState& state, bool indexed) {
  // These draws are dropped before any state is sent.
  if (state.primitiveMode == kNoPrimitive || state.vertexShader == nullptr || state.viewportCount == 0) return false;
  if (state.geometryShader != nullptr &&
      !TopologyFeedsGeometryShader(state.primitiveMode, state.geometryShader->GeometryInputPrimitive())) {
    return false;
  }
  // Measuring the scale draws, which changes GL state behind the records, so every record is
  // forgotten right after. This happens once per context, on the first draw that uses a depth
  // bias.
  if (state.rasterizer->DepthOffset() && !m_context.DepthBiasScaleKnown()) {
    m_context.DepthBiasScale();
    Invalidate();
  }
  // Targets come first: when the framebuffer is incomplete the draw is skipped and no other state
  // changes.
  if (!ApplyTargets(state)) return false;
  ApplyPrograms(state);
  ApplyVertexInput(state, indexed);
  ApplyResources(state);
  ApplyBlend(state);
  ApplyDepthStencil(state);
  ApplyRasterizer(state);
  ApplyViewports(state);
  return true;
}

bool GlDrawer::ApplyTargets(const DrawState& state) { return BindTargets(state.targets); }

bool GlDrawer::BindTargets(const FramebufferKey& targets) {
  FramebufferCache& cache = m_context.Framebuffers();
  // The generation catches an FBO that was deleted and remade under the same key: the name bound
  // earlier may no longer exist even though the key still matches.
  if (targets == m_targets && m_framebufferGeneration == cache.Generation()) return true;
  const GLuint framebuffer = cache.Get(targets);
  if (framebuffer == 0) {
    // Nothing valid is bound now, so the next call must look the framebuffer up again.
    m_framebufferGeneration = kUnknown;
    return false;
  }
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  m_targets = targets;
  m_framebufferGeneration = cache.Generation();
  return true;
}

void GlDrawer::ApplyPrograms(const DrawState& state) {
  const GLuint pipeline = m_context.ProgramPipeline();
  const std::uint64_t vertex = SerialOf(state.vertexShader);
  // Each stage changes only when its shader's serial differs; a null geometry or pixel shader sets
  // program 0 for that stage.
  if (vertex != m_vertexShader) {
    glUseProgramStages(pipeline, GL_VERTEX_SHADER_BIT, NameOf(state.vertexShader));
    m_vertexShader = vertex;
  }
  const std::uint64_t geometry = SerialOf(state.geometryShader);
  if (geometry != m_geometryShader) {
    glUseProgramStages(pipeline, GL_GEOMETRY_SHADER_BIT, NameOf(state.geometryShader));
    m_geometryShader = geometry;
  }
  const std::uint64_t pixel = SerialOf(state.pixelShader);
  if (pixel != m_pixelShader) {
    glUseProgramStages(pipeline, GL_FRAGMENT_SHADER_BIT, NameOf(state.pixelShader));
    m_pixelShader = pixel;
  }
}

void GlDrawer::ApplyVertexInput(const DrawState& state, bool indexed) {
  VertexArrayCache& cache = m_context.VertexArrays();
  const std::uint64_t layout = SerialOf(state.inputLayout);
  // The vertex array is looked up again when the layout changes, when the cache has deleted any
  // array, or before the first draw.
  if (layout != m_layout || m_vertexArrayGeneration != cache.Generation() || m_vertexArray == nullptr) {
    m_vertexArray = &cache.Get(state.inputLayout);
    glBindVertexArray(m_vertexArray->name);
    m_layout = layout;
    m_vertexArrayGeneration = cache.Generation();
  }
  VertexArray& vertexArray = *m_vertexArray;
  // usedSlots is a bit mask, and the loop stops once no higher bit is set: with 0b101 it visits
  // slots 0 and 2 and ends after slot 2.
  std::uint32_t slots = vertexArray.usedSlots;
  for (GLuint slot = 0; slots != 0; ++slot, slots >>= 1) {
    if ((slots & 1u) == 0) continue;
    const BoundVertexBuffer& bound = state.vertexBuffers[slot];
    const VertexArrayBinding binding{SerialOf(bound.buffer), bound.offset, bound.stride};
    // Each vertex array remembers its own buffer bindings, so switching layouts back and forth
    // does not resend them.
    if (binding == vertexArray.buffers[slot]) continue;
    glVertexArrayVertexBuffer(vertexArray.name, slot, NameOf(bound.buffer), static_cast<GLintptr>(bound.offset),
                              static_cast<GLsizei>(bound.stride));
    vertexArray.buffers[slot] = binding;
  }
  // Non-indexed draws leave the element buffer as it was; it is compared only when an index buffer
  // is used.
  if (indexed) {
    const std::uint64_t elements = SerialOf(state.indexBuffer);
    if (elements != vertexArray.elementBufferSerial) {
      glVertexArrayElementBuffer(vertexArray.name, NameOf(state.indexBuffer));
      vertexArray.elementBufferSerial = elements;
    }
  }
}

void GlDrawer::ApplyResources(const DrawState& state) {
  for (GLuint binding = 0; binding < kConstantBufferBindingCount; ++binding) {
    const GlBuffer* buffer = state.constantBuffers[binding];
    const std::uint64_t serial = SerialOf(buffer);
    if (serial == m_constantBuffers[binding]) continue;
    // A null constant buffer binds 0, which leaves the slot empty.
    glBindBufferBase(GL_UNIFORM_BUFFER, binding, NameOf(buffer));
    m_constantBuffers[binding] = serial;
  }
  for (GLuint unit = 0; unit < kShaderResourceSlotCount; ++unit) {
    const GlShaderResource* resource = state.shaderResources[unit];
    const std::uint64_t serial = SerialOf(resource);
    if (serial != m_shaderResources[unit]) {
      // A unit holds one texture per target: a 2D texture left on the unit
      // beside a new cube map would still be what a 2D sampler there reads.
      // Direct3D's slot holds one view, so the unit is emptied first.
      glBindTextureUnit(unit, 0);
      glBindTextureUnit(unit, NameOf(resource));
      m_shaderResources[unit] = serial;
    }
    // Samplers are tracked apart from textures, so changing one does not rebind the other.
    const GlSampler* sampler = state.samplers[unit];
    const std::uint64_t samplerSerial = SerialOf(sampler);
    if (samplerSerial != m_samplers[unit]) {
      glBindSampler(unit, NameOf(sampler));
      m_samplers[unit] = samplerSerial;
    }
  }
}

void GlDrawer::ApplyBlend(const DrawState& state) {
  // Without a pixel shader nothing may reach the colour targets: the pass
  // writes depth only, as Direct3D's does.
  const bool colorWritesOff = state.pixelShader == nullptr;
  // The colour-writes flag is part of the comparison, since the same blend state gives different
  // masks with and without a pixel shader.
  if (state.blend->Serial() != m_blend || colorWritesOff != m_colorWritesOff) {
    const auto& targets = state.blend->Targets();
    for (GLuint i = 0; i < targets.size(); ++i) {
      const GlTargetBlend& target = targets[i];
      // Bits 1, 2, 4 and 8 are red, green, blue and alpha, so a mask of 0x5 writes red and blue
      // only.
      const std::uint8_t mask = colorWritesOff ? 0 : target.writeMask;
      glColorMaski(i, (mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0, (mask & 8) != 0);
      if (target.enabled) {
        glEnablei(GL_BLEND, i);
        glBlendFuncSeparatei(i, target.sourceColor, target.destinationColor, target.sourceAlpha,
                             target.destinationAlpha);
        glBlendEquationSeparatei(i, target.colorOperation, target.alphaOperation);
      } else {
        glDisablei(GL_BLEND, i);
      }
    }
    if (state.blend->AlphaToCoverage()) {
      glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    } else {
      glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    }
    m_blend = state.blend->Serial();
    m_colorWritesOff = colorWritesOff;
  }
  // The blend factor is not part of the state object, so it is compared by value on every draw.
  if (!m_blendFactorKnown || state.blendFactor != m_blendFactor) {
    glBlendColor(state.blendFactor[0], state.blendFactor[1], state.blendFactor[2], state.blendFactor[3]);
    m_blendFactor = state.blendFactor;
    m_blendFactorKnown = true;
  }
}

void GlDrawer::ApplyDepthStencil(const DrawState& state) {
  const GlDepthStencilState& ds = *state.depthStencil;
  // The stencil reference is set together with the stencil functions, so a new reference alone
  // resends the whole state.
  if (ds.Serial() == m_depthStencil && state.stencilReference == m_stencilReference) return;
  if (ds.DepthTest()) {
    glEnable(GL_DEPTH_TEST);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDepthMask(ds.DepthWrite() ? GL_TRUE : GL_FALSE);
  glDepthFunc(ds.DepthFunction());
  if (ds.StencilTest()) {
    glEnable(GL_STENCIL_TEST);
  } else {
    glDisable(GL_STENCIL_TEST);
  }
  // Only the low eight bits reach GL: a reference of 0x1FF becomes 0xFF.
  const auto reference = static_cast<GLint>(state.stencilReference & 0xFF);
  glStencilFuncSeparate(GL_FRONT, ds.Front().function, reference, ds.StencilReadMask());
  glStencilFuncSeparate(GL_BACK, ds.Back().function, reference, ds.StencilReadMask());
  glStencilOpSeparate(GL_FRONT, ds.Front().stencilFail, ds.Front().depthFail, ds.Front().pass);
  glStencilOpSeparate(GL_BACK, ds.Back().stencilFail, ds.Back().depthFail, ds.Back().pass);
  glStencilMaskSeparate(GL_FRONT_AND_BACK, ds.StencilWriteMask());
  m_depthStencil = ds.Serial();
  m_stencilReference = state.stencilReference;
}

void GlDrawer::ApplyRasterizer(const DrawState& state) {
  const GlRasterizerState& rs = *state.rasterizer;
  if (rs.Serial() == m_rasterizer) return;
  glPolygonMode(GL_FRONT_AND_BACK, rs.PolygonMode());
  if (rs.Cull()) {
    glEnable(GL_CULL_FACE);
    glCullFace(rs.CullFace());
  } else {
    glDisable(GL_CULL_FACE);
  }
  glFrontFace(rs.FrontFace());
  if (rs.DepthOffset()) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_POLYGON_OFFSET_LINE);
    glEnable(GL_POLYGON_OFFSET_POINT);
    // Direct3D bias units are scaled to GL offset units. Apply has already measured the scale for
    // any state with a depth offset, so this call does not draw.
    const float units = rs.OffsetUnits() * m_context.DepthBiasScale();
    // Without the clamp extension, the bias clamp is not applied.
    if (m_context.Capabilities().polygonOffsetClamp) {
      glPolygonOffsetClampEXT(rs.OffsetFactor(), units, rs.OffsetClamp());
    } else {
      glPolygonOffset(rs.OffsetFactor(), units);
    }
  } else {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_POLYGON_OFFSET_LINE);
    glDisable(GL_POLYGON_OFFSET_POINT);
  }
  if (rs.DepthClamp()) {
    glEnable(GL_DEPTH_CLAMP);
  } else {
    glDisable(GL_DEPTH_CLAMP);
  }
  if (rs.Scissor()) {
    glEnable(GL_SCISSOR_TEST);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  m_rasterizer = rs.Serial();
}

void GlDrawer::ApplyViewports(const DrawState& state) {
  const std::uint32_t count = state.viewportCount;
  // Only the first `count` viewports are compared and kept; entries beyond them are ignored.
  if (count != m_viewportCount ||
      !std::equal(state.viewports.begin(), state.viewports.begin() + count, m_viewports.begin())) {
    std::array<GLfloat, kViewportCount * 4> rectangles{};
    std::array<GLdouble, kViewportCount * 2> ranges{};
    for (std::uint32_t i = 0; i < count; ++i) {
      const GlViewport& v = state.viewports[i];
      // Row 0 of every target is its top, so Direct3D's top-left corner is
      // GL's window origin as it stands.
      rectangles[i * 4 + 0] = v.x;
      rectangles[i * 4 + 1] = v.y;
      rectangles[i * 4 + 2] = v.width;
      rectangles[i * 4 + 3] = v.height;
      ranges[i * 2 + 0] = v.minDepth;
      ranges[i * 2 + 1] = v.maxDepth;
    }
    // The arrays are sized for every viewport, but only `count` entries are sent.
    glViewportArrayv(0, static_cast<GLsizei>(count), rectangles.data());
    glDepthRangeArrayv(0, static_cast<GLsizei>(count), ranges.data());
    m_viewportCount = count;
    std::copy(state.viewports.begin(), state.viewports.begin() + count, m_viewports.begin());
  }
  // With the scissor test off the rectangles have no effect, so they are neither sent nor recorded
  // until a state turns the test on.
  if (!state.rasterizer->Scissor()) return;
  const std::uint32_t scissors = state.scissorCount;
  if (scissors == m_scissorCount &&
      std::equal(state.scissors.begin(), state.scissors.begin() + scissors, m_scissors.begin())) {
    return;
  }
  // Direct3D culls everything outside the rectangles that are set, and a
  // viewport without a rectangle gets an empty one.
  std::array<GLint, kViewportCount * 4> boxes{};
  // A box is sent for every viewport; with one rectangle set, boxes 1 onward stay zero-sized and
  // clip everything they cover.
  for (std::uint32_t i = 0; i < kViewportCount; ++i) {
    if (i >= scissors) continue;
    const GlScissor& s = state.scissors[i];
    boxes[i * 4 + 0] = s.x;
    boxes[i * 4 + 1] = s.y;
    boxes[i * 4 + 2] = s.width;
    boxes[i * 4 + 3] = s.height;
  }
  glScissorArrayv(0, static_cast<GLsizei>(kViewportCount), boxes.data());
  m_scissorCount = scissors;
  std::copy(state.scissors.begin(), state.scissors.begin() + scissors, m_scissors.begin());
}

void GlDrawer::ClearColor(const DrawState& bound, const GlAttachment& target, const std::array<float, 4>& color) {
  // The bound framebuffer when the view is one of its colour targets, else a
  // framebuffer of the view alone.
  GLint drawBuffer = -1;
  // The first colour slot that matches the view is used.
  for (std::size_t i = 0; i < bound.targets.colors.size() && drawBuffer < 0; ++i) {
    if (bound.targets.colors[i] == target) drawBuffer = static_cast<GLint>(i);
  }
  // When the bound framebuffer cannot be made, the view is cleared through a framebuffer of its
  // own, at draw buffer 0.
  if (drawBuffer < 0 || !BindTargets(bound.targets)) {
    FramebufferKey alone;
    alone.colors[0] = target;
    drawBuffer = 0;
    if (!BindTargets(alone)) return;
  }
  // Clears ignore the write mask and the scissor rectangle in Direct3D.
  glColorMaski(static_cast<GLuint>(drawBuffer), GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  glClearBufferfv(GL_COLOR, drawBuffer, color.data());
  // The colour mask and the scissor test were changed here, so the blend and rasterizer records
  // are forgotten and the next draw resends them.
  m_blend = kUnknown;
  m_rasterizer = kUnknown;
}

void GlDrawer::ClearDepthStencil(const DrawState& bound, const GlAttachment& target, bool depth, bool stencil,
                                 float depthValue, std::uint8_t stencilValue) {
  if (!depth && !stencil) return;
  // The choice is the same as for colour: the bound framebuffer when its depth-stencil is this
  // view, otherwise one that holds the view alone.
  if (!(bound.targets.depthStencil == target) || !BindTargets(bound.targets)) {
    FramebufferKey alone;
    alone.depthStencil = target;
    if (!BindTargets(alone)) return;
  }
  glDisable(GL_SCISSOR_TEST);
  // GL clears obey the depth and stencil write masks, so both are opened for the planes being
  // cleared.
  if (depth) glDepthMask(GL_TRUE);
  if (stencil) glStencilMask(0xFF);
  if (depth && stencil) {
    // A combined depth-stencil clear takes draw buffer 0 and sets both planes in one call.
    glClearBufferfi(GL_DEPTH_STENCIL, 0, depthValue, stencilValue);
  } else if (depth) {
    glClearBufferfv(GL_DEPTH, 0, &depthValue);
  } else {
    const GLint value = stencilValue;
    glClearBufferiv(GL_STENCIL, 0, &value);
  }
  // The depth and stencil masks and the scissor test were changed, so those records are forgotten.
  m_depthStencil = kUnknown;
  m_rasterizer = kUnknown;
}

}  // namespace gl_backend
