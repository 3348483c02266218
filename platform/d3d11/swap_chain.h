/*
 * One window's GL context is tied to a single back-buffer texture. Present draws that texture into
 * the window through the blit and then waits through the pacer. GetBuffer hands out that same
 * texture each time, with an added reference.
 */
#pragma once
// The swap chain of a window: one back buffer texture, shown by Present.
#include <memory>

#include "platform/com/com_ptr.h"
#include "platform/com/unknown.h"
#include "platform/d3d11/back_buffer_blit.h"
#include "platform/d3d11/d3d11.h"
#include "platform/d3d11/device_link.h"
#include "platform/d3d11/gl_context.h"
#include "platform/d3d11/present_pacer.h"
#include "platform/d3d11/texture_2d.h"

namespace d3d11_layer {

class SwapChain final : public RefCounted<IDXGISwapChain> {
 public:
  SwapChain(const DXGI_SWAP_CHAIN_DESC& desc, std::shared_ptr<gl_backend::GlContext> gl,
            std::shared_ptr<const DeviceLink> device, Texture2D* backBuffer);

  HRESULT Present(UINT syncInterval, UINT flags) override;
  HRESULT GetBuffer(UINT buffer, REFIID riid, void** surface) override;
  HRESULT GetDesc(DXGI_SWAP_CHAIN_DESC* desc) override;

 private:
  DXGI_SWAP_CHAIN_DESC m_desc;
  std::shared_ptr<gl_backend::GlContext> m_gl;
  Microsoft::WRL::ComPtr<Texture2D> m_backBuffer;
  // The device link is read at every present for the overlay passed to the blit.
  std::shared_ptr<const DeviceLink> m_device;
  gl_backend::BackBufferBlit m_blit;
  PresentPacer m_pacer;
};

}  // namespace d3d11_layer
