#pragma once
// One OpenGL 4.5 core context and everything that lives in it: the caches of
// framebuffers and vertex arrays, the program pipeline, the record of bound
// state. Every back-end object keeps a shared pointer to its context and asks
// it before touching GL, so objects released after the context is gone (or
// after SDL has shut down) release nothing and do no harm.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/d3d11/gl_types.h"

struct SDL_Window;

namespace gl_backend {

class FramebufferCache;
class VertexArrayCache;
class GlDrawer;

struct GlCapabilities {
  bool anisotropicFiltering = false;
  float maxAnisotropy = 1.0f;
  bool polygonOffsetClamp = false;
  // Mip levels of 8-bit colour are filled on the CPU: Mesa's software
  // rasterizer generates them by drawing, and compiles a shader for every
  // new kind of texture (format, target, a side not a power of two) it does.
  bool mipsOnCpu = false;
  bool s3tc = false;
};

// Whether a GL_RENDERER string names Mesa's llvmpipe, whose anisotropic
// filter has no bound on the work one pixel can ask for.
bool AnisotropyIsUnbounded(const char* renderer);
// Whether a GL_RENDERER string names a software rasterizer that compiles a
// shader to generate mip levels (Mesa's llvmpipe).
bool MipGenerationCompiles(const char* renderer);

class GlContext {
 public:
  // A context on `window`, which must have been created with SDL_WINDOW_OPENGL.
  // Null (with the reason in `error`) when GL 4.5 core is not available.
  static std::shared_ptr<GlContext> CreateOnWindow(SDL_Window* window, bool debug, std::string* error);
  // A context on a hidden window of its own, for devices without a swap chain.
  static std::shared_ptr<GlContext> CreateHidden(bool debug, std::string* error);

  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  // Deletes every GL object the context holds and the context itself. Later
  // calls on objects of this context do nothing.
  void Destroy();

  // Makes the context current; false when it is gone (destroyed, its window
  // destroyed, or SDL's video shut down), and then nothing may touch GL.
  bool MakeCurrent();
  bool IsAlive();

  SDL_Window* Window() const { return m_window; }
  // The refresh rate of the display the window is on, in Hz; 0 when unknown.
  int RefreshRate() const;
  void* NativeContext() const { return m_context; }
  const GlCapabilities& Capabilities() const { return m_capabilities; }
  // GL offset units per Direct3D depth-bias unit. Measuring it takes a draw,
  // which costs a software rasterizer a shader compile, so it waits for the
  // first draw that uses a depth bias instead of delaying the first frame.
  // The measurement changes GL state: whoever calls it first must forget
  // what it knew GL to hold.
  bool DepthBiasScaleKnown() const { return m_depthBiasScaleKnown; }
  float DepthBiasScale();
  GlName ProgramPipeline() const { return m_pipeline; }

  FramebufferCache& Framebuffers() { return *m_framebuffers; }
  VertexArrayCache& VertexArrays() { return *m_vertexArrays; }
  GlDrawer& Drawer() { return *m_drawer; }

 private:
  GlContext() = default;
  static std::shared_ptr<GlContext> Create(SDL_Window* window, bool ownsWindow, bool debug, std::string* error);
  bool Initialize(std::string* error);
  bool WindowStillExists() const;

  SDL_Window* m_window = nullptr;
  std::uint32_t m_windowId = 0;
  bool m_ownsWindow = false;
  bool m_holdsVideo = false;
  void* m_context = nullptr;
  bool m_debug = false;
  bool m_alive = false;
  GlName m_pipeline = 0;
  GlCapabilities m_capabilities;
  float m_depthBiasScale = 1.0f;
  bool m_depthBiasScaleKnown = false;
  std::unique_ptr<FramebufferCache> m_framebuffers;
  std::unique_ptr<VertexArrayCache> m_vertexArrays;
  std::unique_ptr<GlDrawer> m_drawer;
};

}  // namespace gl_backend
