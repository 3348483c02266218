#pragma once
// The Direct3D 11 renderer: device, immediate context and the window's swap
// chain, the back buffer's view with a depth-stencil buffer of the same size,
// the states set at start, the full-window viewport, a stack of render
// targets, and the UI library's back ends. Code that makes GPU resources asks
// it for the device and the immediate context.
#include <array>
#include <cstdint>
#include <memory>
#include <stack>
#include <utility>
#include <vector>

#include "engine/i_renderer.h"
#include "platform/com/com_ptr.h"
#include "platform/d3d11/d3d11.h"

namespace DirectX {
class SpriteBatch;
class SpriteFont;
}  // namespace DirectX

struct ImGuiContext;

class D3DRenderer11 : public IRenderer {
 public:
  D3DRenderer11();
  ~D3DRenderer11() override;
  D3DRenderer11(const D3DRenderer11&) = delete;
  D3DRenderer11& operator=(const D3DRenderer11&) = delete;

  // False on a processor DirectXMath cannot use or a machine without display
  // adapters ("No IDXGI Adapters found."). Throws COMException when a device
  // object cannot be made, and the sprite font's own exception when
  // "data/fonts/comic_sans_ms_16.sprite" cannot be read.
  bool Initialize(const AppWindow& window) override;
  // Each byte divided by 255.
  void VSetClearColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) override;
  void VSetClearColor(float r, float g, float b, float a) override;
  HRESULT VRestore() override { return S_OK; }
  // Pushes the back buffer, clears it (depth 1, stencil 0) and starts a UI frame.
  bool VPreRender() override;
  // Draws the UI frame begun since the last present, if any, and presents with
  // vertical sync (unless a benchmark has asked for no wait).
  bool VPresent() override;
  // The sync interval of every present: 1, the game's, waits for the refresh;
  // 0 does not, for measuring frames the display would otherwise pace.
  void SetSyncInterval(UINT interval) { m_syncInterval = interval; }
  // Pops the back buffer.
  bool VPostRender() override;
  // Lights, matrices and pass states are the pipelines' own business here: these
  // do nothing, and the passes hold no state.
  void VComputeLighting(const std::list<std::shared_ptr<LightNode>>& lights, int maximumLights) override {}
  void VSetWorldMatrix(const DirectX::XMFLOAT4X4* world) override {}
  void VSetViewMatrix(const DirectX::XMFLOAT4X4* view) override {}
  void VSetProjectionMatrix(const DirectX::XMFLOAT4X4* projection) override {}
  std::shared_ptr<RenderPassState> VBeginAlphaPass() override { return nullptr; }
  std::shared_ptr<RenderPassState> VBeginSkyPass() override { return nullptr; }

  // Binds the pair and keeps it on the stack; a null view makes a depth-only
  // target. The viewport stays as it is.
  virtual void VPushRenderTarget(UINT viewCount, Microsoft::WRL::ComPtr<ID3D11RenderTargetView> renderTargetView,
                                 Microsoft::WRL::ComPtr<ID3D11DepthStencilView> depthStencilView);
  virtual void VPushRenderTarget(Microsoft::WRL::ComPtr<ID3D11RenderTargetView> renderTargetView,
                                 Microsoft::WRL::ComPtr<ID3D11DepthStencilView> depthStencilView);
  // Drops the top pair and binds the next one with the full-window viewport;
  // when none is left nothing is bound and the last binding stays.
  virtual void VPopRenderTarget();

  ID3D11Device* GetDevice() const { return m_device.Get(); }
  ID3D11DeviceContext* GetDeviceContext() const { return m_deviceContext.Get(); }
  IDXGISwapChain* GetSwapChain() const { return m_swapChain.Get(); }
  // The window's depth buffer; it keeps the last frame's depths until the next
  // frame clears them.
  ID3D11Texture2D* GetDepthStencilBuffer() const { return m_depthStencilBuffer.Get(); }

 private:
  void StartUserInterface(HWND window);
  void StopUserInterface();

  std::array<float, 4> m_clearColor{0.0f, 0.0f, 0.0f, 0.0f};
  Microsoft::WRL::ComPtr<ID3D11Device> m_device;
  Microsoft::WRL::ComPtr<ID3D11DeviceContext> m_deviceContext;
  Microsoft::WRL::ComPtr<IDXGISwapChain> m_swapChain;
  D3D11_VIEWPORT m_viewport{};
  Microsoft::WRL::ComPtr<ID3D11Texture2D> m_backBuffer;
  Microsoft::WRL::ComPtr<ID3D11RenderTargetView> m_renderTargetView;
  Microsoft::WRL::ComPtr<ID3D11Texture2D> m_depthStencilBuffer;
  Microsoft::WRL::ComPtr<ID3D11DepthStencilView> m_depthStencilView;
  // Over a vector, so that a frame's push and pop allocate nothing once it has grown.
  using RenderTarget =
      std::pair<Microsoft::WRL::ComPtr<ID3D11RenderTargetView>, Microsoft::WRL::ComPtr<ID3D11DepthStencilView>>;
  std::stack<RenderTarget, std::vector<RenderTarget>> m_renderTargetStack;
  Microsoft::WRL::ComPtr<ID3D11RasterizerState> m_rasterizerState;
  Microsoft::WRL::ComPtr<ID3D11DepthStencilState> m_depthStencilState;
  std::unique_ptr<DirectX::SpriteBatch> m_spriteBatch;
  std::unique_ptr<DirectX::SpriteFont> m_spriteFont;

  // The window the UI library's platform half was started on, the library's
  // context made at start-up, and whether a UI frame is open: a present without
  // a begun frame has no UI to draw.
  HWND m_window = nullptr;
  ImGuiContext* m_userInterface = nullptr;
  bool m_userInterfaceFrameOpen = false;
  UINT m_syncInterval = 1;
};
