#pragma once
// A sampler state object: its description and the GL sampler made from it.
#include <memory>

#include "platform/d3d11/d3d11.h"
#include "platform/d3d11/device_child.h"
#include "platform/d3d11/gl_sampler.h"

namespace d3d11_layer {

class SamplerState final : public DeviceChild<ID3D11SamplerState> {
 public:
  SamplerState(std::shared_ptr<const DeviceLink> link, const D3D11_SAMPLER_DESC& desc,
               std::unique_ptr<gl_backend::GlSampler> gl)
      : DeviceChild(std::move(link)), m_desc(desc), m_gl(std::move(gl)) {}

  void GetDesc(D3D11_SAMPLER_DESC* desc) override {
    if (desc != nullptr) *desc = m_desc;
  }

  const gl_backend::GlSampler* Gl() const { return m_gl.get(); }

 private:
  D3D11_SAMPLER_DESC m_desc;
  std::unique_ptr<gl_backend::GlSampler> m_gl;
};

}  // namespace d3d11_layer
