/*
 * Present makes the GL context current, blits the back buffer's GL texture to the window and then
 * paces. A present with the test flag stops after the context check, so nothing is drawn and no
 * wait is counted.
 */
#include "platform/d3d11/swap_chain.h"

namespace d3d11_layer {
namespace {

constexpr UINT kPresentTest = 0x1;

}  // namespace

SwapChain::SwapChain(const DXGI_SWAP_CHAIN_DESC& desc, std::shared_ptr<gl_backend::GlContext> gl,
                     std::shared_ptr<const DeviceLink> device, Texture2D* backBuffer)
    : m_desc(desc), m_gl(std::move(gl)), m_backBuffer(backBuffer), m_device(std::move(device)) {}

HRESULT SwapChain::Present(UINT syncInterval, UINT flags) {
  // Intervals above 4 are refused; 0 presents without any wait.
  if (syncInterval > 4) return DXGI_ERROR_INVALID_CALL;
  if (!m_gl->MakeCurrent()) return DXGI_ERROR_DEVICE_REMOVED;
  if ((flags & kPresentTest) != 0) return S_OK;
  m_blit.Present(*m_gl, *m_backBuffer->Gl(), syncInterval, m_device->PresentOverlay());
  // The wait comes after the blit, so it counts from the frame being handed over; a refresh rate
  // of 0 or less makes the pacer use its default.
  m_pacer.Wait(syncInterval, m_gl->RefreshRate());
  return S_OK;
}

HRESULT SwapChain::GetBuffer(UINT buffer, REFIID riid, void** surface) {
  if (surface == nullptr) return DXGI_ERROR_INVALID_CALL;
  *surface = nullptr;
  if (buffer != 0) return DXGI_ERROR_INVALID_CALL;
  // Only the texture and resource interfaces are handed out, each as a pointer cast to that
  // interface.
  if (riid == __uuidof(ID3D11Texture2D)) {
    *surface = static_cast<ID3D11Texture2D*>(m_backBuffer.Get());
  } else if (riid == __uuidof(ID3D11Resource)) {
    *surface = static_cast<ID3D11Resource*>(m_backBuffer.Get());
  } else {
    return E_NOINTERFACE;
  }
  m_backBuffer->AddRef();
  return S_OK;
}

HRESULT SwapChain::GetDesc(DXGI_SWAP_CHAIN_DESC* desc) {
  if (desc == nullptr) return E_INVALIDARG;
  *desc = m_desc;
  return S_OK;
}

}  // namespace d3d11_layer
