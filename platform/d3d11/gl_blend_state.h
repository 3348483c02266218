/*
 * Holds a blend state as eight ready GL target records plus the alpha-to-coverage flag. The object
 * does not change after construction, and its serial, drawn fresh for each object, is what the
 * drawer compares to tell whether GL already holds this state.
 */
#pragma once
// A Direct3D blend description translated once into GL's terms.
#include <array>
#include <cstdint>

#include "platform/d3d11/d3d11.h"
#include "platform/d3d11/gl_types.h"

namespace gl_backend {

struct GlTargetBlend {
  bool enabled = false;
  GlEnum sourceColor = 0;
  GlEnum destinationColor = 0;
  GlEnum colorOperation = 0;
  GlEnum sourceAlpha = 0;
  GlEnum destinationAlpha = 0;
  GlEnum alphaOperation = 0;
  std::uint8_t writeMask = 0xF;
};

class GlBlendState {
 public:
  // `desc` has been validated.
  explicit GlBlendState(const D3D11_BLEND_DESC& desc);

  std::uint64_t Serial() const { return m_serial; }
  bool AlphaToCoverage() const { return m_alphaToCoverage; }
  const std::array<GlTargetBlend, 8>& Targets() const { return m_targets; }

 private:
  std::uint64_t m_serial;
  bool m_alphaToCoverage;
  std::array<GlTargetBlend, 8> m_targets;
};

}  // namespace gl_backend
