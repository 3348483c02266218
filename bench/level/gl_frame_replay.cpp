/*
 * Records one frame's GL draws and clears by pointing libepoxy's dispatch pointers at recording
 * wrappers, then replays the frame as a hand-written GL baseline would. While recording, each
 * wrapped draw copies the bound framebuffer, programs, vertex array, buffers, uniform block bytes,
 * textures, samplers and fixed-function state into a ReplayOp, then forwards the call to the real
 * entry point, so the game's frame still renders. Prepare stops recording, builds one program
 * pipeline per distinct program triple and gives each recorded block a buffer of its own. Frame
 * and Describe then walk the ops and rebind only what differs from the previous draw; Frame ends
 * by blitting the last drawn framebuffer, flipped, into the window.
 */
#include "bench/level/gl_frame_replay.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace bench {

namespace {

// These globals are shared by the wrappers and StartRecording: the vector being filled, plus the
// real entry points saved so that the wrappers can forward to them. Because they are global, only
// one GlFrameReplay records at a time.
std::vector<ReplayOp>* g_recording = nullptr;
PFNGLDRAWELEMENTSBASEVERTEXPROC g_drawElementsBaseVertex = nullptr;
PFNGLDRAWARRAYSPROC g_drawArrays = nullptr;
PFNGLCLEARBUFFERFVPROC g_clearBufferfv = nullptr;
PFNGLCLEARBUFFERFIPROC g_clearBufferfi = nullptr;

int Integer(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

// Only uniforms of the types listed here have their texture units captured; any other sampler type
// is passed over.
bool IsSampler(GLenum type) {
  switch (type) {
    case GL_SAMPLER_1D: case GL_SAMPLER_2D: case GL_SAMPLER_3D: case GL_SAMPLER_CUBE:
    case GL_SAMPLER_2D_SHADOW: case GL_SAMPLER_2D_ARRAY: case GL_SAMPLER_2D_ARRAY_SHADOW:
    case GL_SAMPLER_CUBE_SHADOW: case GL_SAMPLER_2D_MULTISAMPLE: case GL_INT_SAMPLER_2D:
    case GL_UNSIGNED_INT_SAMPLER_2D: case GL_SAMPLER_BUFFER: case GL_SAMPLER_CUBE_MAP_ARRAY:
      return true;
    default: return false;
  }
}

// The uniform blocks and sampler units a stage's program reads.
void Interface(GLuint program, std::vector<GLuint>* blockBindings, std::vector<GLuint>* units) {
  // A zero program means the stage is empty, so nothing is appended.
  if (program == 0) return;
  GLint blocks = 0;
  glGetProgramInterfaceiv(program, GL_UNIFORM_BLOCK, GL_ACTIVE_RESOURCES, &blocks);
  for (GLint block = 0; block < blocks; ++block) {
    const GLenum property = GL_BUFFER_BINDING;
    GLint binding = 0;
    // GL_BUFFER_BINDING gives the binding point the block reads from, not a buffer name;
    // duplicates across stages are removed in RecordDraw.
    glGetProgramResourceiv(program, GL_UNIFORM_BLOCK, GLuint(block), 1, &property, 1, nullptr, &binding);
    blockBindings->push_back(GLuint(binding));
  }
  GLint uniforms = 0;
  glGetProgramInterfaceiv(program, GL_UNIFORM, GL_ACTIVE_RESOURCES, &uniforms);
  for (GLint uniform = 0; uniform < uniforms; ++uniform) {
    const GLenum properties[3] = {GL_TYPE, GL_LOCATION, GL_ARRAY_SIZE};
    GLint values[3] = {};
    glGetProgramResourceiv(program, GL_UNIFORM, GLuint(uniform), 3, properties, 3, nullptr, values);
    // Non-sampler uniforms, and samplers with no location, are skipped.
    if (!IsSampler(GLenum(values[0])) || values[1] < 0) continue;
    // Array elements sit at consecutive locations, so a sampler array of 3 at location 5 yields
    // the units stored at 5, 6 and 7.
    for (GLint element = 0; element < values[2]; ++element) {
      GLint unit = 0;
      glGetUniformiv(program, values[1] + element, &unit);
      units->push_back(GLuint(unit));
    }
  }
}

// Reads back exactly the fields that ApplyFixed sets; the indexed parts use draw buffer 0 and
// viewport 0 only. The defaulted == on the result lets Apply skip the whole set when two
// consecutive draws match.
ReplayFixedState FixedState() {
  ReplayFixedState state;
  state.blend = glIsEnabledi(GL_BLEND, 0);
  const GLenum blendNames[6] = {GL_BLEND_SRC_RGB, GL_BLEND_DST_RGB, GL_BLEND_SRC_ALPHA, GL_BLEND_DST_ALPHA,
                                GL_BLEND_EQUATION_RGB, GL_BLEND_EQUATION_ALPHA};
  for (int i = 0; i < 6; ++i) glGetIntegeri_v(blendNames[i], 0, &state.blendFunc[i]);
  glGetFloatv(GL_BLEND_COLOR, state.blendColor.data());
  glGetBooleani_v(GL_COLOR_WRITEMASK, 0, state.colorMask.data());
  state.depthTest = glIsEnabled(GL_DEPTH_TEST);
  state.depthFunc = Integer(GL_DEPTH_FUNC);
  glGetBooleanv(GL_DEPTH_WRITEMASK, &state.depthMask);
  state.depthClamp = glIsEnabled(GL_DEPTH_CLAMP);
  state.stencilTest = glIsEnabled(GL_STENCIL_TEST);
  state.cull = glIsEnabled(GL_CULL_FACE);
  state.cullFace = Integer(GL_CULL_FACE_MODE);
  state.frontFace = Integer(GL_FRONT_FACE);
  GLint polygonMode[2] = {};
  // The query may write two values, so the buffer holds two; only the first is kept, and replay
  // applies it to both faces.
  glGetIntegerv(GL_POLYGON_MODE, polygonMode);
  state.polygonMode = polygonMode[0];
  state.polygonOffset = glIsEnabled(GL_POLYGON_OFFSET_FILL);
  glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &state.offsetFactor);
  glGetFloatv(GL_POLYGON_OFFSET_UNITS, &state.offsetUnits);
  state.scissorTest = glIsEnabledi(GL_SCISSOR_TEST, 0);
  glGetIntegeri_v(GL_SCISSOR_BOX, 0, state.scissor.data());
  glGetFloati_v(GL_VIEWPORT, 0, state.viewport.data());
  glGetDoublei_v(GL_DEPTH_RANGE, 0, state.depthRange.data());
  state.framebufferSrgb = glIsEnabled(GL_FRAMEBUFFER_SRGB);
  return state;
}

// Called from inside the draw wrappers before they forward, so every query sees exactly the state
// that the game's draw is about to use.
ReplayOp RecordDraw(ReplayOp::Kind kind) {
  ReplayOp op;
  op.kind = kind;
  op.framebuffer = GLuint(Integer(GL_DRAW_FRAMEBUFFER_BINDING));
  const GLuint pipeline = GLuint(Integer(GL_PROGRAM_PIPELINE_BINDING));
  const GLenum stages[3] = {GL_VERTEX_SHADER, GL_GEOMETRY_SHADER, GL_FRAGMENT_SHADER};
  // With a pipeline bound, each stage's program comes from that pipeline; otherwise the current
  // program fills the vertex and fragment slots and geometry stays 0.
  if (pipeline != 0) {
    for (int stage = 0; stage < 3; ++stage) {
      GLint program = 0;
      glGetProgramPipelineiv(pipeline, stages[stage], &program);
      op.programs[stage] = GLuint(program);
    }
  } else {
    op.programs[0] = op.programs[2] = GLuint(Integer(GL_CURRENT_PROGRAM));
  }
  op.vertexArray = GLuint(Integer(GL_VERTEX_ARRAY_BINDING));
  // Binding points 0 to 15 are scanned, and empty ones are dropped, so replay rebinds only the
  // bindings that were in use.
  for (GLuint binding = 0; binding < 16; ++binding) {
    GLint buffer = 0;
    glGetIntegeri_v(GL_VERTEX_BINDING_BUFFER, binding, &buffer);
    if (buffer == 0) continue;
    ReplayVertexBuffer vertexBuffer;
    vertexBuffer.binding = binding;
    vertexBuffer.buffer = GLuint(buffer);
    glGetInteger64i_v(GL_VERTEX_BINDING_OFFSET, binding, &vertexBuffer.offset);
    glGetIntegeri_v(GL_VERTEX_BINDING_STRIDE, binding, &vertexBuffer.stride);
    op.vertexBuffers.push_back(vertexBuffer);
  }
  op.elementBuffer = GLuint(Integer(GL_ELEMENT_ARRAY_BUFFER_BINDING));

  std::vector<GLuint> blockBindings;
  std::vector<GLuint> units;
  for (int stage = 0; stage < 3; ++stage) {
    // When the vertex and fragment slots hold the same program, as they do without a pipeline, its
    // interface is read only once.
    if (stage == 2 && op.programs[2] == op.programs[0]) break;
    Interface(op.programs[stage], &blockBindings, &units);
  }
  // Several stages may read the same binding point; after sort and unique each binding appears
  // once, so its bytes are copied once.
  std::sort(blockBindings.begin(), blockBindings.end());
  blockBindings.erase(std::unique(blockBindings.begin(), blockBindings.end()), blockBindings.end());
  for (const GLuint binding : blockBindings) {
    GLint buffer = 0;
    glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, binding, &buffer);
    if (buffer == 0) continue;
    GLint64 start = 0;
    GLint64 size = 0;
    glGetInteger64i_v(GL_UNIFORM_BUFFER_START, binding, &start);
    glGetInteger64i_v(GL_UNIFORM_BUFFER_SIZE, binding, &size);
    // A size of 0 means the whole buffer was bound with glBindBufferBase, so the bytes from start
    // to the buffer's end are taken; a 256-byte buffer bound at offset 0 yields 256 bytes.
    if (size == 0) {
      GLint whole = 0;
      glGetNamedBufferParameteriv(GLuint(buffer), GL_BUFFER_SIZE, &whole);
      size = whole - start;
    }
    ReplayUniformBlock block;
    block.binding = binding;
    block.bytes.resize(std::size_t(size));
    // The bytes are copied as they stand at this draw, so a buffer that the game rewrites between
    // draws gives each op its own contents.
    glGetNamedBufferSubData(GLuint(buffer), start, size, block.bytes.data());
    op.uniforms.push_back(std::move(block));
  }
  std::sort(units.begin(), units.end());
  units.erase(std::unique(units.begin(), units.end()), units.end());
  // The texture and sampler binding queries read the active unit, so the unit is switched for each
  // sampler and the game's active unit is restored afterwards.
  const GLint active = Integer(GL_ACTIVE_TEXTURE);
  for (const GLuint unit : units) {
    glActiveTexture(GL_TEXTURE0 + unit);
    GLuint texture = 0;
    // The first non-zero binding among these targets is taken as the unit's texture; a unit with
    // nothing bound on any of them records texture 0.
    for (const GLenum target : {GL_TEXTURE_BINDING_2D, GL_TEXTURE_BINDING_CUBE_MAP, GL_TEXTURE_BINDING_2D_ARRAY,
                                GL_TEXTURE_BINDING_3D, GL_TEXTURE_BINDING_BUFFER}) {
      if (texture == 0) texture = GLuint(Integer(target));
    }
    op.textures.push_back({unit, texture, GLuint(Integer(GL_SAMPLER_BINDING))});
  }
  glActiveTexture(GLenum(active));
  op.fixed = FixedState();
  return op;
}

// The indices argument is kept as an integer offset into the bound element buffer and is turned
// back into a pointer at replay.
void APIENTRY RecordDrawElementsBaseVertex(GLenum mode, GLsizei count, GLenum type, const void* indices,
                                           GLint baseVertex) {
  ReplayOp op = RecordDraw(ReplayOp::kDrawIndexed);
  op.mode = mode;
  op.count = count;
  op.indexType = type;
  op.indexOffset = reinterpret_cast<std::uintptr_t>(indices);
  op.baseVertex = baseVertex;
  g_recording->push_back(std::move(op));
  g_drawElementsBaseVertex(mode, count, type, indices, baseVertex);
}

void APIENTRY RecordDrawArrays(GLenum mode, GLint first, GLsizei count) {
  ReplayOp op = RecordDraw(ReplayOp::kDraw);
  op.mode = mode;
  op.first = first;
  op.count = count;
  g_recording->push_back(std::move(op));
  g_drawArrays(mode, first, count);
}

// Only colour and depth clears are recorded; any other buffer value is forwarded without a record.
void APIENTRY RecordClearBufferfv(GLenum buffer, GLint drawBuffer, const GLfloat* value) {
  if (buffer == GL_COLOR) {
    ReplayOp op;
    op.kind = ReplayOp::kClearColor;
    op.framebuffer = GLuint(Integer(GL_DRAW_FRAMEBUFFER_BINDING));
    op.drawBuffer = drawBuffer;
    // Four floats, RGBA, are read from value.
    std::copy(value, value + 4, op.color.begin());
    g_recording->push_back(std::move(op));
  } else if (buffer == GL_DEPTH) {
    ReplayOp op;
    op.kind = ReplayOp::kClearDepthStencil;
    op.framebuffer = GLuint(Integer(GL_DRAW_FRAMEBUFFER_BINDING));
    op.depth = value[0];
    // A stencil of -1 tells Frame to clear depth alone with glClearBufferfv rather than depth and
    // stencil together.
    op.stencil = -1;
    g_recording->push_back(std::move(op));
  }
  g_clearBufferfv(buffer, drawBuffer, value);
}

void APIENTRY RecordClearBufferfi(GLenum buffer, GLint drawBuffer, GLfloat depth, GLint stencil) {
  ReplayOp op;
  op.kind = ReplayOp::kClearDepthStencil;
  op.framebuffer = GLuint(Integer(GL_DRAW_FRAMEBUFFER_BINDING));
  op.depth = depth;
  op.stencil = stencil;
  g_recording->push_back(std::move(op));
  g_clearBufferfi(buffer, drawBuffer, depth, stencil);
}

// Every captured field is set, not only those that changed, so afterwards the fixed state matches
// the op whatever the previous draw or clear left behind.
void ApplyFixed(const ReplayFixedState& state) {
  if (state.blend) glEnablei(GL_BLEND, 0); else glDisablei(GL_BLEND, 0);
  glBlendFuncSeparatei(0, GLenum(state.blendFunc[0]), GLenum(state.blendFunc[1]), GLenum(state.blendFunc[2]),
                       GLenum(state.blendFunc[3]));
  glBlendEquationSeparatei(0, GLenum(state.blendFunc[4]), GLenum(state.blendFunc[5]));
  glBlendColor(state.blendColor[0], state.blendColor[1], state.blendColor[2], state.blendColor[3]);
  glColorMaski(0, state.colorMask[0], state.colorMask[1], state.colorMask[2], state.colorMask[3]);
  if (state.depthTest) glEnable(GL_DEPTH_TEST); else glDisable(GL_DEPTH_TEST);
  glDepthFunc(GLenum(state.depthFunc));
  glDepthMask(state.depthMask);
  if (state.depthClamp) glEnable(GL_DEPTH_CLAMP); else glDisable(GL_DEPTH_CLAMP);
  if (state.stencilTest) glEnable(GL_STENCIL_TEST); else glDisable(GL_STENCIL_TEST);
  if (state.cull) glEnable(GL_CULL_FACE); else glDisable(GL_CULL_FACE);
  glCullFace(GLenum(state.cullFace));
  glFrontFace(GLenum(state.frontFace));
  glPolygonMode(GL_FRONT_AND_BACK, GLenum(state.polygonMode));
  if (state.polygonOffset) glEnable(GL_POLYGON_OFFSET_FILL); else glDisable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(state.offsetFactor, state.offsetUnits);
  if (state.scissorTest) glEnablei(GL_SCISSOR_TEST, 0); else glDisablei(GL_SCISSOR_TEST, 0);
  glScissorIndexed(0, state.scissor[0], state.scissor[1], state.scissor[2], state.scissor[3]);
  glViewportIndexedf(0, state.viewport[0], state.viewport[1], state.viewport[2], state.viewport[3]);
  glDepthRangeIndexed(0, state.depthRange[0], state.depthRange[1]);
  if (state.framebufferSrgb) glEnable(GL_FRAMEBUFFER_SRGB); else glDisable(GL_FRAMEBUFFER_SRGB);
}

}  // namespace

// Recording is stopped first so that epoxy's pointers are restored even if Prepare never ran. With
// no current context the GL objects are not deleted; otherwise the pipelines and per-block buffers
// made at Prepare are deleted.
GlFrameReplay::~GlFrameReplay() {
  StopRecording();
  if (SDL_GL_GetCurrentContext() == nullptr) return;
  if (!m_pipelines.empty()) glDeleteProgramPipelines(GLsizei(m_pipelines.size()), m_pipelines.data());
  for (ReplayOp& op : m_ops) {
    for (ReplayUniformBlock& block : op.uniforms) {
      if (block.buffer != 0) glDeleteBuffers(1, &block.buffer);
    }
  }
}

// The current epoxy pointers are saved before being overwritten; from here until StopRecording,
// every call of these four functions through epoxy appends to m_ops.
void GlFrameReplay::StartRecording() {
  m_ops.clear();
  g_recording = &m_ops;
  g_drawElementsBaseVertex = epoxy_glDrawElementsBaseVertex;
  g_drawArrays = epoxy_glDrawArrays;
  g_clearBufferfv = epoxy_glClearBufferfv;
  g_clearBufferfi = epoxy_glClearBufferfi;
  epoxy_glDrawElementsBaseVertex = &RecordDrawElementsBaseVertex;
  epoxy_glDrawArrays = &RecordDrawArrays;
  epoxy_glClearBufferfv = &RecordClearBufferfv;
  epoxy_glClearBufferfi = &RecordClearBufferfi;
}

void GlFrameReplay::StopRecording() {
  // The pointers are restored only when this object is the one recording, so a second call, or a
  // call on an object that never recorded, leaves epoxy untouched.
  if (g_recording != &m_ops) return;
  epoxy_glDrawElementsBaseVertex = g_drawElementsBaseVertex;
  epoxy_glDrawArrays = g_drawArrays;
  epoxy_glClearBufferfv = g_clearBufferfv;
  epoxy_glClearBufferfi = g_clearBufferfi;
  g_recording = nullptr;
}

bool GlFrameReplay::Prepare() {
  StopRecording();
  for (ReplayOp& op : m_ops) {
    if (op.kind != ReplayOp::kDraw && op.kind != ReplayOp::kDrawIndexed) continue;
    // After the loop this holds the framebuffer of the last recorded draw, which is the one
    // blitted to the window.
    m_presentSource = op.framebuffer;
    // Draws with the same program triple share a pipeline: 200 draws using 5 triples make 5
    // pipelines.
    const auto known = std::find(m_pipelinePrograms.begin(), m_pipelinePrograms.end(), op.programs);
    if (known != m_pipelinePrograms.end()) {
      op.pipeline = m_pipelines[std::size_t(known - m_pipelinePrograms.begin())];
    } else {
      GLuint pipeline = 0;
      glCreateProgramPipelines(1, &pipeline);
      if (op.programs[0] != 0) glUseProgramStages(pipeline, GL_VERTEX_SHADER_BIT, op.programs[0]);
      if (op.programs[1] != 0) glUseProgramStages(pipeline, GL_GEOMETRY_SHADER_BIT, op.programs[1]);
      if (op.programs[2] != 0) glUseProgramStages(pipeline, GL_FRAGMENT_SHADER_BIT, op.programs[2]);
      m_pipelines.push_back(pipeline);
      m_pipelinePrograms.push_back(op.programs);
      op.pipeline = pipeline;
    }
    // Each block gets a buffer of its own, filled with the recorded bytes, so replay writes only
    // to these buffers and never to the game's uniform buffers.
    for (ReplayUniformBlock& block : op.uniforms) {
      glCreateBuffers(1, &block.buffer);
      glNamedBufferData(block.buffer, GLsizeiptr(block.bytes.size()), block.bytes.data(), GL_DYNAMIC_DRAW);
    }
  }
  // The blit size is the window's drawable size at the time Prepare runs.
  SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &m_width, &m_height);
  // A current program overrides a bound pipeline, so any program the game left current is unbound
  // here; otherwise replay's glBindProgramPipeline would have no effect.
  glUseProgram(0);
  // Returns false when nothing was drawn or every draw went to framebuffer 0.
  return m_presentSource != 0;
}

// Framebuffer, pipeline, vertex array and fixed state are rebound only when they differ from the
// previous draw, or when there is none. Vertex buffers, element buffer, uniform blocks and
// textures are set for every draw.
void GlFrameReplay::Apply(const ReplayOp& op, const ReplayOp* previous) {
  if (!previous || previous->framebuffer != op.framebuffer) glBindFramebuffer(GL_DRAW_FRAMEBUFFER, op.framebuffer);
  if (!previous || previous->pipeline != op.pipeline) glBindProgramPipeline(op.pipeline);
  if (!previous || previous->vertexArray != op.vertexArray) glBindVertexArray(op.vertexArray);
  for (const ReplayVertexBuffer& vertexBuffer : op.vertexBuffers) {
    // glVertexArrayVertexBuffer writes straight into the named VAO, so it takes effect whether or
    // not that VAO was just bound.
    glVertexArrayVertexBuffer(op.vertexArray, vertexBuffer.binding, vertexBuffer.buffer, vertexBuffer.offset,
                              vertexBuffer.stride);
  }
  if (op.kind == ReplayOp::kDrawIndexed) glVertexArrayElementBuffer(op.vertexArray, op.elementBuffer);
  // The uniforms change every frame in a real program: orphan and refill.
  for (const ReplayUniformBlock& block : op.uniforms) {
    const auto size = GLsizeiptr(block.bytes.size());
    // Respecifying the storage with nullptr at the same size orphans the old storage, so the
    // driver need not wait for earlier draws still reading it; SubData then refills the new
    // storage.
    glNamedBufferData(block.buffer, size, nullptr, GL_DYNAMIC_DRAW);
    glNamedBufferSubData(block.buffer, 0, size, block.bytes.data());
    glBindBufferBase(GL_UNIFORM_BUFFER, block.binding, block.buffer);
  }
  for (const ReplayTexture& texture : op.textures) {
    glBindTextureUnit(texture.unit, texture.texture);
    glBindSampler(texture.unit, texture.sampler);
  }
  if (!previous || !(previous->fixed == op.fixed)) ApplyFixed(op.fixed);
}

void GlFrameReplay::Frame(bool finish) {
  const ReplayOp* previous = nullptr;
  for (const ReplayOp& op : m_ops) {
    switch (op.kind) {
      case ReplayOp::kClearColor:
      case ReplayOp::kClearDepthStencil:
        // A clear obeys the scissor test and the write masks, so the clear opens them. Resetting
        // previous afterwards makes the next draw rebind everything and reapply its fixed state.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, op.framebuffer);
        glDisablei(GL_SCISSOR_TEST, 0);
        if (op.kind == ReplayOp::kClearColor) {
          glColorMaski(GLuint(op.drawBuffer), GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
          glClearBufferfv(GL_COLOR, op.drawBuffer, op.color.data());
        } else {
          glDepthMask(GL_TRUE);
          glStencilMask(0xFF);
          if (op.stencil >= 0) {
            glClearBufferfi(GL_DEPTH_STENCIL, 0, op.depth, op.stencil);
          } else {
            glClearBufferfv(GL_DEPTH, 0, &op.depth);
          }
        }
        previous = nullptr;
        break;
      case ReplayOp::kDraw:
      case ReplayOp::kDrawIndexed:
        Apply(op, previous);
        if (op.kind == ReplayOp::kDrawIndexed) {
          glDrawElementsBaseVertex(op.mode, op.count, op.indexType, reinterpret_cast<const void*>(op.indexOffset),
                                   op.baseVertex);
        } else {
          glDrawArrays(op.mode, op.first, op.count);
        }
        previous = &op;
        break;
    }
  }
  // The same present as the game's: the back buffer blitted upside down into
  // the window, then a swap that does not wait.
  glDisablei(GL_SCISSOR_TEST, 0);
  glDisable(GL_FRAMEBUFFER_SRGB);
  glColorMaski(0, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Destination y runs from m_height down to 0, which flips the image vertically: the source's
  // bottom row lands at the top of the window. Scissor and sRGB conversion affect blits, so they
  // are reset just above.
  glBlitNamedFramebuffer(m_presentSource, 0, 0, 0, m_width, m_height, 0, m_height, m_width, 0, GL_COLOR_BUFFER_BIT,
                         GL_NEAREST);
  SDL_GL_SwapWindow(SDL_GL_GetCurrentWindow());
  // Without finish the frame time covers submission only; glFinish returns only once every earlier
  // GL command has completed.
  if (finish) glFinish();
}

void GlFrameReplay::Describe() {
  // Draining earlier work first means the first op's time covers that op alone; each op is then
  // finished before its clock stops. Clear ops issue no GL call here and only reset previous, as
  // they do in Frame.
  glFinish();
  const ReplayOp* previous = nullptr;
  for (const ReplayOp& op : m_ops) {
    const auto start = std::chrono::steady_clock::now();
    if (op.kind == ReplayOp::kDraw || op.kind == ReplayOp::kDrawIndexed) {
      Apply(op, previous);
      if (op.kind == ReplayOp::kDrawIndexed) {
        glDrawElementsBaseVertex(op.mode, op.count, op.indexType, reinterpret_cast<const void*>(op.indexOffset),
                                 op.baseVertex);
      } else {
        glDrawArrays(op.mode, op.first, op.count);
      }
      previous = &op;
    } else {
      previous = nullptr;
    }
    glFinish();
    std::printf("  %8.2f ms", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * 1e3);
    if (op.kind == ReplayOp::kClearColor || op.kind == ReplayOp::kClearDepthStencil) {
      std::printf("  clear %s, framebuffer %u\n", op.kind == ReplayOp::kClearColor ? "colour" : "depth", op.framebuffer);
      continue;
    }
    std::printf("  draw mode %u count %d, programs %u/%u/%u, framebuffer %u, blend %d, depth test %d write %d, "
                "%zu uniform blocks, %zu textures\n",
                op.mode, op.count, op.programs[0], op.programs[1], op.programs[2], op.framebuffer, op.fixed.blend,
                op.fixed.depthTest, op.fixed.depthMask, op.uniforms.size(), op.textures.size());
  }
}

int GlFrameReplay::DrawCount() const {
  return int(std::count_if(m_ops.begin(), m_ops.end(), [](const ReplayOp& op) {
    return op.kind == ReplayOp::kDraw || op.kind == ReplayOp::kDrawIndexed;
  }));
}

// Only GL_TRIANGLES draws count, at count/3 each; other modes add nothing, and integer division
// drops a remainder, so 100 indices give 33.
int GlFrameReplay::TriangleCount() const {
  int triangles = 0;
  for (const ReplayOp& op : m_ops) {
    if ((op.kind == ReplayOp::kDraw || op.kind == ReplayOp::kDrawIndexed) && op.mode == GL_TRIANGLES) {
      triangles += op.count / 3;
    }
  }
  return triangles;
}

}  // namespace bench
