#include "platform/d3d11/back_buffer_blit.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/d3d11/gl_context.h"
#include "platform/d3d11/gl_drawer.h"
#include "platform/d3d11/gl_texture.h"

namespace gl_backend {

void BackBufferBlit::Present(GlContext& context, const GlTexture& backBuffer, unsigned int syncInterval,
                             const std::function<void()>& overlay) {
  if (!context.MakeCurrent()) return;
  FramebufferKey key;
  key.colors[0] = backBuffer.AttachmentOf(0, -1);
  const GLuint source = context.Framebuffers().Get(key);
  if (source == 0) return;

  int windowWidth = 0;
  int windowHeight = 0;
  SDL_GL_GetDrawableSize(context.Window(), &windowWidth, &windowHeight);
  const auto width = static_cast<GLint>(backBuffer.Shape().width);
  const auto height = static_cast<GLint>(backBuffer.Shape().height);

  // Blits obey the scissor test (and, on some drivers, the write mask). The
  // window's framebuffer may be sRGB-capable; the back buffer's bytes are
  // shown as they are, as DXGI shows them.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_FRAMEBUFFER_SRGB);
  glColorMaski(0, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  const GLenum filter = (width == windowWidth && height == windowHeight) ? GL_NEAREST : GL_LINEAR;
  glBlitNamedFramebuffer(source, 0, 0, 0, width, height, 0, windowHeight, windowWidth, 0, GL_COLOR_BUFFER_BIT, filter);
  context.Drawer().Invalidate();

  if (overlay) {
    glViewport(0, 0, windowWidth, windowHeight);
    overlay();
    context.MakeCurrent();
    context.Drawer().Invalidate();
  }

  glEnable(GL_FRAMEBUFFER_SRGB);

  const int interval = syncInterval > 0 ? 1 : 0;
  if (interval != m_swapInterval) {
    SDL_GL_SetSwapInterval(interval);
    m_swapInterval = interval;
  }
  SDL_GL_SwapWindow(context.Window());
}

}  // namespace gl_backend
