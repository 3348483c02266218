/*
 * Wraps a real Direct3D 11 device and forwards each creation call to it with the same arguments,
 * so a bindable under test can be given this object in place of the device. Only CreateBuffer does
 * more. After a successful call it keeps the buffer's description and its own reference to the new
 * buffer, in creation order. A test reads these back through Buffers() once the bindable has built
 * its resources. No other call is recorded, and nothing is ever removed from the list.
 */
#pragma once
// A device that hands every call to a real one and keeps each buffer it made
// with its description, so a test can see what a bindable asked for and read
// the buffer back.
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/com/unknown.h"
#include "platform/d3d11/d3d11.h"

// Derives from RefCounted<ID3D11Device>, so it can be passed wherever the device interface is
// expected; each override below hands its arguments to m_device and returns its result.
class RecordingDevice final : public RefCounted<ID3D11Device> {
 public:
  // One recorded creation. The description is a copy taken at the call, so later changes to the
  // caller's struct do not reach it. The ComPtr holds its own reference, which keeps the buffer
  // alive as long as this record exists, even after the bindable releases its pointer.
  struct MadeBuffer {
    D3D11_BUFFER_DESC desc;
    Microsoft::WRL::ComPtr<ID3D11Buffer> buffer;
  };

  // The ComPtr adds its own reference to the given device, which therefore stays alive for as long
  // as this wrapper does.
  explicit RecordingDevice(ID3D11Device* device) : m_device(device) {}

  // Entries come in the order the buffers were made. A later CreateBuffer may reallocate the
  // vector, so references or iterators to elements must not be held across further creation calls.
  const std::vector<MadeBuffer>& Buffers() const { return m_buffers; }

  HRESULT CreateBuffer(const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
                       ID3D11Buffer** buffer) override {
    const HRESULT hr = m_device->CreateBuffer(desc, initialData, buffer);
    // Records only when the real call succeeded and an out pointer was given; a failed call or a
    // null out pointer leaves the list as it was. Wrapping *buffer in a ComPtr adds a reference,
    // while the caller still owns the one the device returned.
    if (SUCCEEDED(hr) && buffer != nullptr) m_buffers.push_back({*desc, *buffer});
    return hr;
  }
  HRESULT CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
                          ID3D11Texture2D** texture) override {
    return m_device->CreateTexture2D(desc, initialData, texture);
  }
  HRESULT CreateShaderResourceView(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
                                   ID3D11ShaderResourceView** view) override {
    return m_device->CreateShaderResourceView(resource, desc, view);
  }
  HRESULT CreateRenderTargetView(ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc,
                                 ID3D11RenderTargetView** view) override {
    return m_device->CreateRenderTargetView(resource, desc, view);
  }
  HRESULT CreateDepthStencilView(ID3D11Resource* resource, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc,
                                 ID3D11DepthStencilView** view) override {
    return m_device->CreateDepthStencilView(resource, desc, view);
  }
  HRESULT CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC* elements, UINT numElements, const void* bytecode,
                            SIZE_T length, ID3D11InputLayout** layout) override {
    return m_device->CreateInputLayout(elements, numElements, bytecode, length, layout);
  }
  HRESULT CreateVertexShader(const void* bytecode, SIZE_T length, ID3D11ClassLinkage* linkage,
                             ID3D11VertexShader** shader) override {
    return m_device->CreateVertexShader(bytecode, length, linkage, shader);
  }
  HRESULT CreateGeometryShader(const void* bytecode, SIZE_T length, ID3D11ClassLinkage* linkage,
                               ID3D11GeometryShader** shader) override {
    return m_device->CreateGeometryShader(bytecode, length, linkage, shader);
  }
  HRESULT CreatePixelShader(const void* bytecode, SIZE_T length, ID3D11ClassLinkage* linkage,
                            ID3D11PixelShader** shader) override {
    return m_device->CreatePixelShader(bytecode, length, linkage, shader);
  }
  HRESULT CreateBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** state) override {
    return m_device->CreateBlendState(desc, state);
  }
  HRESULT CreateDepthStencilState(const D3D11_DEPTH_STENCIL_DESC* desc, ID3D11DepthStencilState** state) override {
    return m_device->CreateDepthStencilState(desc, state);
  }
  HRESULT CreateRasterizerState(const D3D11_RASTERIZER_DESC* desc, ID3D11RasterizerState** state) override {
    return m_device->CreateRasterizerState(desc, state);
  }
  HRESULT CreateSamplerState(const D3D11_SAMPLER_DESC* desc, ID3D11SamplerState** state) override {
    return m_device->CreateSamplerState(desc, state);
  }
  D3D_FEATURE_LEVEL GetFeatureLevel() override { return m_device->GetFeatureLevel(); }
  // Hands out the real device's immediate context, so work done through it goes straight to the
  // real device and not through this wrapper.
  void GetImmediateContext(ID3D11DeviceContext** context) override { m_device->GetImmediateContext(context); }

 private:
  // The real device that every override forwards to.
  Microsoft::WRL::ComPtr<ID3D11Device> m_device;
  // Grows by one entry for each successful CreateBuffer that had an out pointer.
  std::vector<MadeBuffer> m_buffers;
};
