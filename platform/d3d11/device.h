#pragma once
// The device: checks each creation call's description as Direct3D does, then
// asks the GL back end for the object. Releasing the device's last reference
// destroys its GL context; objects released later release nothing.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/com/unknown.h"
#include "platform/d3d11/d3d11.h"
#include "platform/d3d11/device_link.h"
#include "platform/d3d11/gl_context.h"
#include "platform/d3d11/gl_program.h"
#include "platform/d3d11/shader_conventions.h"

namespace d3d11_layer {

class DeviceContext;

class Device final : public RefCounted<ID3D11Device> {
 public:
  Device(std::shared_ptr<gl_backend::GlContext> gl, D3D_FEATURE_LEVEL featureLevel);
  ~Device() override;

  HRESULT CreateBuffer(const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
                       ID3D11Buffer** buffer) override;
  HRESULT CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
                          ID3D11Texture2D** texture) override;
  HRESULT CreateShaderResourceView(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
                                   ID3D11ShaderResourceView** view) override;
  HRESULT CreateRenderTargetView(ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc,
                                 ID3D11RenderTargetView** view) override;
  HRESULT CreateDepthStencilView(ID3D11Resource* resource, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc,
                                 ID3D11DepthStencilView** view) override;
  HRESULT CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC* elements, UINT numElements, const void* shaderBytecode,
                            SIZE_T bytecodeLength, ID3D11InputLayout** layout) override;
  HRESULT CreateVertexShader(const void* shaderBytecode, SIZE_T bytecodeLength, ID3D11ClassLinkage* linkage,
                             ID3D11VertexShader** shader) override;
  HRESULT CreateGeometryShader(const void* shaderBytecode, SIZE_T bytecodeLength, ID3D11ClassLinkage* linkage,
                               ID3D11GeometryShader** shader) override;
  HRESULT CreatePixelShader(const void* shaderBytecode, SIZE_T bytecodeLength, ID3D11ClassLinkage* linkage,
                            ID3D11PixelShader** shader) override;
  HRESULT CreateBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** state) override;
  HRESULT CreateDepthStencilState(const D3D11_DEPTH_STENCIL_DESC* desc, ID3D11DepthStencilState** state) override;
  HRESULT CreateRasterizerState(const D3D11_RASTERIZER_DESC* desc, ID3D11RasterizerState** state) override;
  HRESULT CreateSamplerState(const D3D11_SAMPLER_DESC* desc, ID3D11SamplerState** state) override;
  D3D_FEATURE_LEVEL GetFeatureLevel() override { return m_featureLevel; }
  void GetImmediateContext(ID3D11DeviceContext** context) override;

  const std::shared_ptr<gl_backend::GlContext>& Gl() const { return m_gl; }
  const std::shared_ptr<DeviceLink>& Link() const { return m_link; }
  DeviceContext* Immediate() const { return m_immediate.Get(); }

 private:
  template <typename Interface>
  HRESULT CreateShader(ShaderStage stage, const void* bytecode, SIZE_T length, ID3D11ClassLinkage* linkage,
                       Interface** shader);
  // The inputs of the vertex shader with this source; null when it is none.
  const std::vector<gl_backend::GlVertexInput>* VertexSignature(const void* bytecode, SIZE_T length);

  // What compiling one stage's source gave: the program, or null and the log
  // that says why not. Both outcomes are kept, so a source is compiled once.
  struct CompiledShader {
    std::shared_ptr<const gl_backend::GlProgram> program;
    std::string log;
  };
  using CompiledShaders = std::unordered_map<std::string, CompiledShader>;
  // The compiled shader of this stage and source, compiling it the first time.
  const CompiledShader& Compile(ShaderStage stage, std::string_view source);
  // The checks every shader creation makes (the bytecode, the linkage, the
  // stage the source declares), then Compile; S_OK with `compiled` set to an
  // entry that holds a program, or the failure with the log recorded.
  HRESULT CheckAndCompile(ShaderStage stage, const void* bytecode, SIZE_T length, ID3D11ClassLinkage* linkage,
                          const CompiledShader** compiled);

  std::shared_ptr<gl_backend::GlContext> m_gl;
  std::shared_ptr<DeviceLink> m_link;
  D3D_FEATURE_LEVEL m_featureLevel;
  Microsoft::WRL::ComPtr<DeviceContext> m_immediate;
  // One map per stage, keyed by the source; kept until the device goes.
  std::array<CompiledShaders, 3> m_compiled;
};

}  // namespace d3d11_layer
