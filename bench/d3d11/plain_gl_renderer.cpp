/*
 * Does the layer's work in plain GL 4.5 code. Initialize opens a hidden window for a core context,
 * then builds the separable programs, a vertex array, a colour and depth framebuffer, and per-mesh
 * buffers. Frame draws every mesh after re-uploading its uniforms, and Pixels reads the colour
 * texture back. Each entry point first makes this renderer's context current, since the layer's
 * calls leave another context current.
 */
#include "bench/d3d11/plain_gl_renderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace {

// Compiles one stage and links it into a separable program. The shader object is detached and
// deleted once the program has linked. Compile status is not read; a compile failure shows as a
// failed link, which returns 0.
GLuint SeparableProgram(GLenum type, const char* source, bool vertex) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  const GLuint program = glCreateProgram();
  glProgramParameteri(program, GL_PROGRAM_SEPARABLE, GL_TRUE);
  // Attribute locations only take effect when bound before glLinkProgram; 0 and 1 match the vertex
  // array's attributes.
  if (vertex) {
    glBindAttribLocation(program, 0, "POSITION");
    glBindAttribLocation(program, 1, "COLOR");
  }
  glAttachShader(program, shader);
  glLinkProgram(program);
  glDetachShader(program, shader);
  glDeleteShader(shader);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  return linked == GL_TRUE ? program : 0;
}

}  // namespace

PlainGlRenderer::~PlainGlRenderer() {
  // Nothing is deleted without a context. The GL ignores names still 0 after a partial Initialize.
  if (m_context != nullptr) {
    MakeCurrent();
    glDeleteBuffers(GLsizei(m_vertexBuffers.size()), m_vertexBuffers.data());
    glDeleteBuffers(GLsizei(m_indexBuffers.size()), m_indexBuffers.data());
    glDeleteBuffers(GLsizei(m_uniformBuffers.size()), m_uniformBuffers.data());
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteTextures(1, &m_colour);
    glDeleteTextures(1, &m_depth);
    glDeleteVertexArrays(1, &m_vertexArray);
    glDeleteProgramPipelines(1, &m_pipeline);
    glDeleteProgram(m_vertexProgram);
    glDeleteProgram(m_pixelProgram);
    SDL_GL_MakeCurrent(nullptr, nullptr);
    SDL_GL_DeleteContext(m_context);
  }
  if (m_window != nullptr) {
    SDL_DestroyWindow(m_window);
    // Balances the SDL_InitSubSystem in Initialize.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

void PlainGlRenderer::MakeCurrent() {
  // The check skips the switch when the context is already current.
  if (SDL_GL_GetCurrentContext() != m_context) SDL_GL_MakeCurrent(m_window, m_context);
}

bool PlainGlRenderer::Initialize(MeshField& field, std::string* error) {
  m_field = &field;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = SDL_GetError();
    return false;
  }
  // The 16x16 hidden window exists only to own the context; drawing goes to the off-screen
  // framebuffer.
  m_window = SDL_CreateWindow("plain GL", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (m_window == nullptr) {
    *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  // These attributes apply to the next context created, so they must come before
  // SDL_GL_CreateContext.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  m_context = SDL_GL_CreateContext(m_window);
  if (m_context == nullptr) {
    *error = SDL_GetError();
    return false;
  }
  m_renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));

  // Upper-left origin with 0..1 depth follows Direct3D's conventions, so both renderers place
  // pixels and depth alike, and the first row read back is the top row.
  glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
  m_vertexProgram = SeparableProgram(GL_VERTEX_SHADER, MeshField::VertexShaderSource(), true);
  m_pixelProgram = SeparableProgram(GL_FRAGMENT_SHADER, MeshField::PixelShaderSource(), false);
  if (m_vertexProgram == 0 || m_pixelProgram == 0) {
    *error = "the shaders did not compile";
    return false;
  }
  glCreateProgramPipelines(1, &m_pipeline);
  glUseProgramStages(m_pipeline, GL_VERTEX_SHADER_BIT, m_vertexProgram);
  glUseProgramStages(m_pipeline, GL_FRAGMENT_SHADER_BIT, m_pixelProgram);

  glCreateVertexArrays(1, &m_vertexArray);
  glEnableVertexArrayAttrib(m_vertexArray, 0);
  glVertexArrayAttribFormat(m_vertexArray, 0, 3, GL_FLOAT, GL_FALSE, 0);
  glVertexArrayAttribBinding(m_vertexArray, 0, 0);
  glEnableVertexArrayAttrib(m_vertexArray, 1);
  // COLOR starts 12 bytes in, after the three position floats; the 28-byte stride is given per
  // mesh in Frame.
  glVertexArrayAttribFormat(m_vertexArray, 1, 4, GL_FLOAT, GL_FALSE, 12);
  glVertexArrayAttribBinding(m_vertexArray, 1, 0);

  const GLsizei size = MeshField::kTargetSize;
  glCreateTextures(GL_TEXTURE_2D, 1, &m_colour);
  glTextureStorage2D(m_colour, 1, GL_RGBA8, size, size);
  glCreateTextures(GL_TEXTURE_2D, 1, &m_depth);
  glTextureStorage2D(m_depth, 1, GL_DEPTH24_STENCIL8, size, size);
  glCreateFramebuffers(1, &m_framebuffer);
  glNamedFramebufferTexture(m_framebuffer, GL_COLOR_ATTACHMENT0, m_colour, 0);
  glNamedFramebufferTexture(m_framebuffer, GL_DEPTH_STENCIL_ATTACHMENT, m_depth, 0);
  glNamedFramebufferReadBuffer(m_framebuffer, GL_COLOR_ATTACHMENT0);

  m_vertexBuffers.resize(MeshField::kMeshCount);
  m_indexBuffers.resize(MeshField::kMeshCount);
  m_uniformBuffers.resize(MeshField::kMeshCount);
  // One call per kind of buffer creates all 1000 names.
  glCreateBuffers(MeshField::kMeshCount, m_vertexBuffers.data());
  glCreateBuffers(MeshField::kMeshCount, m_indexBuffers.data());
  glCreateBuffers(MeshField::kMeshCount, m_uniformBuffers.data());
  for (int mesh = 0; mesh < MeshField::kMeshCount; ++mesh) {
    glNamedBufferData(m_vertexBuffers[mesh], sizeof(field.Vertices(mesh)), field.Vertices(mesh).data(), GL_STATIC_DRAW);
    glNamedBufferData(m_indexBuffers[mesh], sizeof(field.Indices()), field.Indices().data(), GL_STATIC_DRAW);
    // Initial contents are frame 0's constants, as in the layer.
    glNamedBufferData(m_uniformBuffers[mesh], sizeof(MeshConstants), &field.Constants(mesh, 0), GL_DYNAMIC_DRAW);
  }
  return true;
}

void PlainGlRenderer::Frame(int frame, bool finish) {
  MakeCurrent();
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_framebuffer);
  const float clear[4] = {0.1f, 0.1f, 0.1f, 1.0f};
  glClearNamedFramebufferfv(m_framebuffer, GL_COLOR, 0, clear);
  glClearNamedFramebufferfi(m_framebuffer, GL_DEPTH_STENCIL, 0, 1.0f, 0);
  glViewport(0, 0, MeshField::kTargetSize, MeshField::kTargetSize);
  // The layer's frame sets no depth or rasterizer state, so these settings follow Direct3D 11's
  // defaults: a LESS depth test, back faces culled and clockwise triangles facing front.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glBindProgramPipeline(m_pipeline);
  glBindVertexArray(m_vertexArray);
  for (int mesh = 0; mesh < MeshField::kMeshCount; ++mesh) {
    const GLuint uniforms = m_uniformBuffers[mesh];
    // Orphaning the storage with null data before the sub-upload is the GL counterpart of
    // WRITE_DISCARD.
    glNamedBufferData(uniforms, sizeof(MeshConstants), nullptr, GL_DYNAMIC_DRAW);
    glNamedBufferSubData(uniforms, 0, sizeof(MeshConstants), &m_field->Constants(mesh, frame));
    glVertexArrayVertexBuffer(m_vertexArray, 0, m_vertexBuffers[mesh], 0, sizeof(FieldVertex));
    glVertexArrayElementBuffer(m_vertexArray, m_indexBuffers[mesh]);
    // Binding point 0 matches the shader's binding = 0 uniform block.
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, uniforms);
    glDrawElements(GL_TRIANGLES, MeshField::kIndexCount, GL_UNSIGNED_INT, nullptr);
  }
  if (finish) glFinish();
}

std::vector<std::uint32_t> PlainGlRenderer::Pixels() {
  MakeCurrent();
  std::vector<std::uint32_t> pixels(std::size_t(MeshField::kTargetSize) * MeshField::kTargetSize);
  // The whole level is read as 8-bit RGBA: 256 x 256 x 4 = 262144 bytes, with 1024-byte rows
  // needing no padding.
  glGetTextureImage(m_colour, 0, GL_RGBA, GL_UNSIGNED_BYTE, GLsizei(pixels.size() * 4), pixels.data());
  return pixels;
}
