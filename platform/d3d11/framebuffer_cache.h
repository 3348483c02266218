#pragma once
// Framebuffer objects by their attachments. Every target the layer draws into
// or clears is an FBO; the same set of views finds the same FBO again, the
// least recently used one goes when the cache is full, and an FBO goes as soon
// as one of its textures is deleted, so the cache never grows frame by frame.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/d3d11/gl_types.h"

namespace gl_backend {

// One mip level (and, for a cube, one face) of a texture.
struct GlAttachment {
  std::uint64_t textureSerial = 0;  // 0: nothing attached
  GlName texture = 0;
  int level = 0;
  int layer = -1;  // -1: the texture is not layered

  bool operator==(const GlAttachment&) const = default;
};

constexpr std::size_t kColorAttachmentCount = 8;

struct FramebufferKey {
  std::array<GlAttachment, kColorAttachmentCount> colors{};
  GlAttachment depthStencil{};

  bool operator==(const FramebufferKey&) const = default;
  bool Empty() const;
};

class FramebufferCache {
 public:
  explicit FramebufferCache(std::size_t capacity);

  // The framebuffer with exactly these attachments, made on first use. 0 when
  // GL finds the combination incomplete (or the key is empty).
  GlName Get(const FramebufferKey& key);
  void ForgetTexture(std::uint64_t textureSerial);
  // Drops every entry; deletes the GL objects when the context is current.
  void Clear(bool deleteObjects);

  std::size_t Size() const { return m_entries.size(); }
  std::size_t Capacity() const { return m_capacity; }
  // Changes whenever an FBO is deleted, so a record of what is bound knows to
  // look its FBO up again.
  std::uint64_t Generation() const { return m_generation; }

 private:
  struct Entry {
    FramebufferKey key;
    GlName framebuffer;
    std::uint64_t lastUse;
  };

  GlName Make(const FramebufferKey& key);

  std::size_t m_capacity;
  std::uint64_t m_clock = 0;
  std::uint64_t m_generation = 0;
  std::vector<Entry> m_entries;
};

}  // namespace gl_backend
