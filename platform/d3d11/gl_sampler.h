#pragma once
// A GL sampler object made from a Direct3D sampler description. It filters the
// texture unit whose number is the sampler slot it is bound to.
#include <cstdint>
#include <memory>

#include "platform/d3d11/d3d11.h"
#include "platform/d3d11/gl_types.h"

namespace gl_backend {

class GlContext;

class GlSampler {
 public:
  // `desc` has been validated.
  static std::unique_ptr<GlSampler> Create(std::shared_ptr<GlContext> context, const D3D11_SAMPLER_DESC& desc);
  ~GlSampler();
  GlSampler(const GlSampler&) = delete;
  GlSampler& operator=(const GlSampler&) = delete;

  GlName Name() const { return m_name; }
  std::uint64_t Serial() const { return m_serial; }

 private:
  GlSampler(std::shared_ptr<GlContext> context, GlName name);

  std::shared_ptr<GlContext> m_context;
  GlName m_name;
  std::uint64_t m_serial;
};

// Direct3D comparison functions as GL's.
GlEnum GlComparisonOf(D3D11_COMPARISON_FUNC function);

}  // namespace gl_backend
