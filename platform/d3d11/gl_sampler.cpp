/*
 * Turns a Direct3D sampler description into a new GL sampler object. After making the context
 * current, each of these is set with its own glSamplerParameter call: address modes, filters, LOD
 * range and bias, border colour, anisotropy and depth comparison. The filter is decoded by small
 * helpers that each test one bit of D3D11_FILTER. GlComparisonOf is exported for use beyond this
 * file. The destructor deletes the sampler only when the context can be made current.
 */
#include "platform/d3d11/gl_sampler.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/d3d11/gl_context.h"

namespace gl_backend {
namespace {

GLenum AddressMode(D3D11_TEXTURE_ADDRESS_MODE mode) {
  switch (mode) {
    case D3D11_TEXTURE_ADDRESS_WRAP: return GL_REPEAT;
    case D3D11_TEXTURE_ADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case D3D11_TEXTURE_ADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    case D3D11_TEXTURE_ADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
    case D3D11_TEXTURE_ADDRESS_MIRROR_ONCE: return GL_MIRROR_CLAMP_TO_EDGE;
  }
  // Values not listed above fall back to GL_REPEAT.
  return GL_REPEAT;
}

// The filter's bits: 0x1 linear between mip levels, 0x4 linear magnification,
// 0x10 linear minification, 0x40 anisotropic, 0x80 comparison.
bool MipLinear(D3D11_FILTER filter) { return (filter & 0x1) != 0; }
bool MagLinear(D3D11_FILTER filter) { return (filter & 0x4) != 0; }
bool MinLinear(D3D11_FILTER filter) { return (filter & 0x10) != 0; }
bool Anisotropic(D3D11_FILTER filter) { return (filter & 0x40) != 0; }
bool Comparison(D3D11_FILTER filter) { return (filter & 0x80) != 0; }

// Every result is a mipmapping mode. For example, filter 0x15 (min, mag and mip linear) gives
// GL_LINEAR_MIPMAP_LINEAR, and 0x10 gives GL_LINEAR_MIPMAP_NEAREST.
GLenum MinFilter(D3D11_FILTER filter) {
  if (MinLinear(filter)) return MipLinear(filter) ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
  return MipLinear(filter) ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
}

}  // namespace

GlEnum GlComparisonOf(D3D11_COMPARISON_FUNC function) {
  switch (function) {
    case D3D11_COMPARISON_NEVER: return GL_NEVER;
    case D3D11_COMPARISON_LESS: return GL_LESS;
    case D3D11_COMPARISON_EQUAL: return GL_EQUAL;
    case D3D11_COMPARISON_LESS_EQUAL: return GL_LEQUAL;
    case D3D11_COMPARISON_GREATER: return GL_GREATER;
    case D3D11_COMPARISON_NOT_EQUAL: return GL_NOTEQUAL;
    case D3D11_COMPARISON_GREATER_EQUAL: return GL_GEQUAL;
    case D3D11_COMPARISON_ALWAYS: return GL_ALWAYS;
  }
  // Values not listed above fall back to GL_ALWAYS.
  return GL_ALWAYS;
}

std::unique_ptr<GlSampler> GlSampler::Create(std::shared_ptr<GlContext> context, const D3D11_SAMPLER_DESC& desc) {
  // Without a current context no GL object can be made, so the caller gets null.
  if (!context->MakeCurrent()) return nullptr;
  GlName name = 0;
  glCreateSamplers(1, &name);
  const bool anisotropic = Anisotropic(desc.Filter);
  // An anisotropic filter forces trilinear minification and linear magnification, whatever its
  // other bits say.
  glSamplerParameteri(name, GL_TEXTURE_MIN_FILTER,
                      static_cast<GLint>(anisotropic ? GL_LINEAR_MIPMAP_LINEAR : MinFilter(desc.Filter)));
  glSamplerParameteri(name, GL_TEXTURE_MAG_FILTER,
                      static_cast<GLint>(anisotropic || MagLinear(desc.Filter) ? GL_LINEAR : GL_NEAREST));
  glSamplerParameteri(name, GL_TEXTURE_WRAP_S, static_cast<GLint>(AddressMode(desc.AddressU)));
  glSamplerParameteri(name, GL_TEXTURE_WRAP_T, static_cast<GLint>(AddressMode(desc.AddressV)));
  glSamplerParameteri(name, GL_TEXTURE_WRAP_R, static_cast<GLint>(AddressMode(desc.AddressW)));
  glSamplerParameterf(name, GL_TEXTURE_LOD_BIAS, desc.MipLODBias);
  glSamplerParameterf(name, GL_TEXTURE_MIN_LOD, desc.MinLOD);
  glSamplerParameterf(name, GL_TEXTURE_MAX_LOD, desc.MaxLOD);
  glSamplerParameterfv(name, GL_TEXTURE_BORDER_COLOR, desc.BorderColor);
  // This is set only when the context reports anisotropic filtering. Non-anisotropic samplers get
  // 1, which means no anisotropy. Requested values are clamped to the device maximum: 16 with a
  // maximum of 8 becomes 8, and 0 becomes 1.
  if (context->Capabilities().anisotropicFiltering) {
    const float anisotropy = anisotropic ? static_cast<float>(desc.MaxAnisotropy) : 1.0f;
    glSamplerParameterf(name, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                        std::clamp(anisotropy, 1.0f, context->Capabilities().maxAnisotropy));
  }
  // The comparison bit turns on depth-compare sampling. Without it, compare mode is set to none
  // explicitly.
  if (Comparison(desc.Filter)) {
    glSamplerParameteri(name, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glSamplerParameteri(name, GL_TEXTURE_COMPARE_FUNC, static_cast<GLint>(GlComparisonOf(desc.ComparisonFunc)));
  } else {
    glSamplerParameteri(name, GL_TEXTURE_COMPARE_MODE, GL_NONE);
  }
  return std::unique_ptr<GlSampler>(new GlSampler(std::move(context), name));
}

GlSampler::GlSampler(std::shared_ptr<GlContext> context, GlName name)
    : m_context(std::move(context)), m_name(name), m_serial(NextObjectSerial()) {}

GlSampler::~GlSampler() {
  // Deletion needs the owning context current; the held shared pointer keeps that context alive
  // until this point.
  if (m_context->MakeCurrent()) glDeleteSamplers(1, &m_name);
}

}  // namespace gl_backend
