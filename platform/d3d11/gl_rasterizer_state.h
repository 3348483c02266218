/*
 * Holds a rasterizer description that the constructor has already turned into GL values, so
 * applying it only reads the getters. Serial gives each instance an identity that is never reused.
 */
#pragma once
// A Direct3D rasterizer description translated once into GL's terms.
#include <cstdint>

#include "platform/d3d11/d3d11.h"
#include "platform/d3d11/gl_types.h"

namespace gl_backend {

class GlRasterizerState {
 public:
  // `desc` has been validated.
  explicit GlRasterizerState(const D3D11_RASTERIZER_DESC& desc);

  std::uint64_t Serial() const { return m_serial; }
  GlEnum PolygonMode() const { return m_polygonMode; }
  bool Cull() const { return m_cull; }
  GlEnum CullFace() const { return m_cullFace; }
  GlEnum FrontFace() const { return m_frontFace; }
  bool DepthOffset() const { return m_depthOffset; }
  float OffsetUnits() const { return m_offsetUnits; }
  float OffsetFactor() const { return m_offsetFactor; }
  float OffsetClamp() const { return m_offsetClamp; }
  bool DepthClamp() const { return m_depthClamp; }
  bool Scissor() const { return m_scissor; }

 private:
  std::uint64_t m_serial;
  GlEnum m_polygonMode;
  bool m_cull;
  // This is GL_BACK even for D3D11_CULL_NONE; Cull() decides whether culling is enabled at all.
  GlEnum m_cullFace;
  GlEnum m_frontFace;
  // Set when DepthBias or SlopeScaledDepthBias is nonzero.
  bool m_depthOffset;
  float m_offsetUnits;
  float m_offsetFactor;
  float m_offsetClamp;
  // Set when DepthClipEnable is FALSE: turning off Direct3D's depth clipping is expressed as GL
  // depth clamping.
  bool m_depthClamp;
  bool m_scissor;
};

}  // namespace gl_backend
