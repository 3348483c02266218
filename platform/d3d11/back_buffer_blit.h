#pragma once
// Shows a swap chain's back buffer in its window. The back buffer is an FBO
// texture with row 0 at the top, the window's framebuffer has row 0 at the
// bottom, so the copy turns it upside down. Whatever draws over the finished
// image (the UI) runs between the copy and the swap.
#include <functional>

namespace gl_backend {

class GlContext;
class GlTexture;

class BackBufferBlit {
 public:
  // Copies, runs `overlay` (may be empty) on the window's framebuffer, swaps.
  // A sync interval of 0 swaps at once; 1 or more waits for vertical blanks.
  void Present(GlContext& context, const GlTexture& backBuffer, unsigned int syncInterval,
               const std::function<void()>& overlay);

 private:
  int m_swapInterval = -1;
};

}  // namespace gl_backend
