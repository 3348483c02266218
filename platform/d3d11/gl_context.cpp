#include "platform/d3d11/gl_context.h"

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
#include <epoxy/gl.h>

#include <atomic>
#include <string_view>

#include "platform/d3d11/depth_bias_scale.h"
#include "platform/d3d11/framebuffer_cache.h"
#include "platform/d3d11/gl_debug_log.h"
#include "platform/d3d11/gl_drawer.h"
#include "platform/win32/sdl_video.h"
#include "platform/d3d11/shader_conventions.h"
#include "platform/d3d11/vertex_array_cache.h"

namespace gl_backend {
namespace {

constexpr std::size_t kFramebufferCacheCapacity = 64;
constexpr std::size_t kVertexArrayCacheCapacity = 64;

// The context the layer made current last; SDL's answer is checked too, since
// other code (the UI back end) may switch contexts.
GlContext* g_current = nullptr;

bool RequestCoreContext(bool debug) {
  int flags = SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG;
  if (debug) flags |= SDL_GL_CONTEXT_DEBUG_FLAG;
  return SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4) == 0 &&
         SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5) == 0 &&
         SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE) == 0 &&
         SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, flags) == 0;
}

GLint IntegerOf(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

// Every library loaded once a context exists (the GL driver and what it pulled
// in) stays loaded for the rest of the process. SDL unloads the GL library with
// its last GL window; a driver unloaded that way leaves its worker threads' and
// its thread-local storage's traces behind, which is what crashed the leak
// checker at exit, and loading it again for the next window costs a driver start.
void PinLoadedLibraries() {
  static bool pinned = false;
  if (pinned) return;
  pinned = true;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
          // RTLD_NOLOAD only adds a reference to what is there; the handle is never closed.
          dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        }
        return 0;
      },
      nullptr);
}

bool NamesLlvmpipe(const char* renderer) {
  return renderer != nullptr && std::string_view(renderer).starts_with("llvmpipe");
}

}  // namespace

bool AnisotropyIsUnbounded(const char* renderer) { return NamesLlvmpipe(renderer); }

bool MipGenerationCompiles(const char* renderer) { return NamesLlvmpipe(renderer); }

std::uint64_t NextObjectSerial() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

std::shared_ptr<GlContext> GlContext::CreateOnWindow(SDL_Window* window, bool debug, std::string* error) {
  if (window == nullptr) {
    *error = "no window";
    return nullptr;
  }
  return Create(window, false, debug, error);
}

std::shared_ptr<GlContext> GlContext::CreateHidden(bool debug, std::string* error) {
  if (!AcquireSdlVideo()) {
    *error = "SDL video: " + SdlVideoFailure();
    return nullptr;
  }
  SDL_Window* window = SDL_CreateWindow("Direct3D device", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (window == nullptr) {
    *error = std::string("hidden window: ") + SDL_GetError();
    ReleaseSdlVideo();
    return nullptr;
  }
  auto context = Create(window, true, debug, error);
  if (context == nullptr) SDL_DestroyWindow(window);
  ReleaseSdlVideo();  // the context holds its own reference when it exists
  return context;
}

std::shared_ptr<GlContext> GlContext::Create(SDL_Window* window, bool ownsWindow, bool debug, std::string* error) {
  if (!AcquireSdlVideo()) {
    *error = "SDL video: " + SdlVideoFailure();
    return nullptr;
  }
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) == 0) {
    *error = "the window was not created for OpenGL";
    ReleaseSdlVideo();
    return nullptr;
  }
  if (!RequestCoreContext(debug)) {
    *error = std::string("context attributes: ") + SDL_GetError();
    ReleaseSdlVideo();
    return nullptr;
  }
  SDL_GLContext native = SDL_GL_CreateContext(window);
  if (native == nullptr) {
    *error = std::string("OpenGL 4.5 core is not available: ") + SDL_GetError();
    ReleaseSdlVideo();
    return nullptr;
  }
  PinLoadedLibraries();
  std::shared_ptr<GlContext> context(new GlContext);
  context->m_window = window;
  context->m_windowId = SDL_GetWindowID(window);
  context->m_ownsWindow = ownsWindow;
  context->m_holdsVideo = true;
  context->m_context = native;
  context->m_debug = debug;
  context->m_alive = true;
  g_current = context.get();
  if (!context->Initialize(error)) {
    context->m_ownsWindow = false;  // the caller still owns the window
    context->Destroy();
    return nullptr;
  }
  return context;
}

bool GlContext::Initialize(std::string* error) {
  const bool core = (IntegerOf(GL_CONTEXT_PROFILE_MASK) & GL_CONTEXT_CORE_PROFILE_BIT) != 0;
  if (epoxy_gl_version() < 45 || !core) {
    *error = "OpenGL 4.5 core is not available";
    return false;
  }
  if (IntegerOf(GL_MAX_UNIFORM_BUFFER_BINDINGS) < static_cast<GLint>(kConstantBufferBindingCount) ||
      IntegerOf(GL_MAX_TEXTURE_IMAGE_UNITS) < static_cast<GLint>(kShaderResourceSlotCount) ||
      IntegerOf(GL_MAX_VERTEX_ATTRIBS) < 8 || IntegerOf(GL_MAX_DRAW_BUFFERS) < 8 || IntegerOf(GL_MAX_VIEWPORTS) < 16) {
    *error = "the OpenGL implementation has too few binding points";
    return false;
  }
  // Synchronous debug output costs time on every call; debug contexts (asked
  // for by the device's creator, and always under test) have it.
  if (m_debug) GlDebugLog::InstallOnCurrentContext();

  // Direct3D's clip space has y up and depth 0..1; set once so every shader and
  // every projection matrix written for Direct3D works unchanged. It also puts
  // row 0 of every framebuffer at the top of the image.
  glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
  // Direct3D filters across cube faces.
  glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
  // sRGB render targets encode what is written, as Direct3D's do.
  glEnable(GL_FRAMEBUFFER_SRGB);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);

  m_capabilities.anisotropicFiltering = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                                        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
  if (m_capabilities.anisotropicFiltering)
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &m_capabilities.maxAnisotropy);
  // Mesa's software rasterizer walks an anisotropic footprint without a bound
  // (seen with Mesa 22.3): a pixel whose texture coordinates change sharply
  // across it, as on a sliver of a distant sphere, took ten seconds by itself.
  // There, anisotropic samplers filter trilinearly.
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (AnisotropyIsUnbounded(renderer)) m_capabilities.maxAnisotropy = 1.0f;
  m_capabilities.mipsOnCpu = MipGenerationCompiles(renderer);
  m_capabilities.polygonOffsetClamp = epoxy_has_gl_extension("GL_EXT_polygon_offset_clamp");
  m_capabilities.s3tc = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");

  glCreateProgramPipelines(1, &m_pipeline);
  glBindProgramPipeline(m_pipeline);

  m_framebuffers = std::make_unique<FramebufferCache>(kFramebufferCacheCapacity);
  m_vertexArrays = std::make_unique<VertexArrayCache>(kVertexArrayCacheCapacity);
  m_drawer = std::make_unique<GlDrawer>(*this);
  return true;
}

GlContext::~GlContext() { Destroy(); }

float GlContext::DepthBiasScale() {
  if (!m_depthBiasScaleKnown) {
    m_depthBiasScale = MeasureDepthBiasScale();
    m_depthBiasScaleKnown = true;
  }
  return m_depthBiasScale;
}

bool GlContext::WindowStillExists() const {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetWindowFromID(m_windowId) == m_window;
}

int GlContext::RefreshRate() const {
  SDL_DisplayMode mode{};
  if (m_window == nullptr || SDL_GetWindowDisplayMode(m_window, &mode) != 0) return 0;
  return mode.refresh_rate;
}

bool GlContext::IsAlive() { return m_alive && WindowStillExists(); }

bool GlContext::MakeCurrent() {
  if (!m_alive) return false;
  if (g_current == this && SDL_GL_GetCurrentContext() == m_context) return true;
  if (!WindowStillExists()) return false;
  if (SDL_GL_MakeCurrent(m_window, m_context) != 0) return false;
  g_current = this;
  return true;
}

void GlContext::Destroy() {
  if (!m_alive) return;
  const bool current = MakeCurrent();
  if (m_framebuffers) m_framebuffers->Clear(current);
  if (m_vertexArrays) m_vertexArrays->Clear(current);
  if (current && m_pipeline != 0) {
    glBindProgramPipeline(0);
    glDeleteProgramPipelines(1, &m_pipeline);
  }
  m_alive = false;
  if (g_current == this) g_current = nullptr;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;  // SDL is gone; so is everything it held
  if (SDL_GL_GetCurrentContext() == m_context) SDL_GL_MakeCurrent(nullptr, nullptr);
  SDL_GL_DeleteContext(m_context);
  if (m_ownsWindow && m_window != nullptr) SDL_DestroyWindow(m_window);
  m_window = nullptr;
  if (m_holdsVideo) ReleaseSdlVideo();
  m_holdsVideo = false;
}

}  // namespace gl_backend
