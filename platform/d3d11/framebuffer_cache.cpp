/*
 * Caches GL framebuffer objects keyed by their set of attachments, so bindings that repeat reuse
 * one object. On a miss, Get builds an object through Make and, at capacity, replaces the least
 * recently used entry. ForgetTexture drops the entries naming a texture, and Clear drops all of
 * them. Each of these deletions advances m_generation, so a changed generation means some
 * previously returned name may no longer exist.
 */
#include "platform/d3d11/framebuffer_cache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>

namespace gl_backend {
namespace {

void Attach(GlName framebuffer, GLenum point, const GlAttachment& attachment) {
  // A negative layer attaches the whole level, which is every layer of an array texture; otherwise
  // only the one layer is attached.
  if (attachment.layer < 0) {
    glNamedFramebufferTexture(framebuffer, point, attachment.texture, attachment.level);
  } else {
    glNamedFramebufferTextureLayer(framebuffer, point, attachment.texture, attachment.level, attachment.layer);
  }
}

}  // namespace

bool FramebufferKey::Empty() const {
  if (depthStencil.textureSerial != 0) return false;
  return std::all_of(colors.begin(), colors.end(), [](const GlAttachment& a) { return a.textureSerial == 0; });
}

FramebufferCache::FramebufferCache(std::size_t capacity) : m_capacity(capacity) { m_entries.reserve(capacity); }

GlName FramebufferCache::Get(const FramebufferKey& key) {
  // A key with no attachments yields 0, as a failed build does, and is never cached.
  if (key.Empty()) return 0;
  ++m_clock;
  for (Entry& entry : m_entries) {
    if (entry.key == key) {
      entry.lastUse = m_clock;
      return entry.framebuffer;
    }
  }
  const GlName framebuffer = Make(key);
  // Failed builds are not cached, so the same key is tried again on the next Get.
  if (framebuffer == 0) return 0;
  if (m_entries.size() >= m_capacity) {
    auto oldest = std::min_element(m_entries.begin(), m_entries.end(),
                                   [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
    glDeleteFramebuffers(1, &oldest->framebuffer);
    ++m_generation;
    *oldest = Entry{key, framebuffer, m_clock};
  } else {
    m_entries.push_back(Entry{key, framebuffer, m_clock});
  }
  return framebuffer;
}

GlName FramebufferCache::Make(const FramebufferKey& key) {
  GlName framebuffer = 0;
  glCreateFramebuffers(1, &framebuffer);
  // Empty color slots get GL_NONE, which keeps draw buffer i tied to attachment i.
  std::array<GLenum, kColorAttachmentCount> drawBuffers{};
  for (std::size_t i = 0; i < kColorAttachmentCount; ++i) {
    const GlAttachment& color = key.colors[i];
    if (color.textureSerial == 0) {
      drawBuffers[i] = GL_NONE;
      continue;
    }
    Attach(framebuffer, GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i), color);
    drawBuffers[i] = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i);
  }
  if (key.depthStencil.textureSerial != 0) Attach(framebuffer, GL_DEPTH_STENCIL_ATTACHMENT, key.depthStencil);
  glNamedFramebufferDrawBuffers(framebuffer, static_cast<GLsizei>(drawBuffers.size()), drawBuffers.data());
  glNamedFramebufferReadBuffer(framebuffer, key.colors[0].textureSerial != 0 ? GL_COLOR_ATTACHMENT0 : GL_NONE);
  const GLenum status = glCheckNamedFramebufferStatus(framebuffer, GL_DRAW_FRAMEBUFFER);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    std::fprintf(stderr, "Direct3D layer: render targets form an incomplete framebuffer (0x%x); nothing is drawn\n",
                 status);
    glDeleteFramebuffers(1, &framebuffer);
    return 0;
  }
  return framebuffer;
}

// Every entry that attaches the texture, as a color or as depth-stencil, is deleted whatever its
// age.
void FramebufferCache::ForgetTexture(std::uint64_t textureSerial) {
  auto uses = [textureSerial](const Entry& entry) {
    if (entry.key.depthStencil.textureSerial == textureSerial) return true;
    return std::any_of(entry.key.colors.begin(), entry.key.colors.end(),
                       [textureSerial](const GlAttachment& a) { return a.textureSerial == textureSerial; });
  };
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    if (uses(*it)) {
      glDeleteFramebuffers(1, &it->framebuffer);
      ++m_generation;
      it = m_entries.erase(it);
    } else {
      ++it;
    }
  }
}

void FramebufferCache::Clear(bool deleteObjects) {
  if (deleteObjects) {
    // With false, the entries are dropped without any GL call.
    for (Entry& entry : m_entries) glDeleteFramebuffers(1, &entry.framebuffer);
  }
  m_entries.clear();
  ++m_generation;
}

}  // namespace gl_backend
