// A device and swap chain on a real window made through the window layer;
// Present's image is read back from the X server.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "platform/d3d11/gl_interop.h"
#include "platform/win32/sdl_window.h"
#include "platform/win32/win_user.h"
#include "tests/platform/d3d11/d3d11_test_support.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr const wchar_t* kClassName = L"SwapChainTestClass";
constexpr int kWidth = 64;
constexpr int kHeight = 48;

LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window, message, wParam, lParam);
}

class SwapChainTest : public D3D11Test {
 protected:
  void SetUp() override {
    D3D11Test::SetUp();
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &WindowProc;
    windowClass.lpszClassName = kClassName;
    ASSERT_NE(RegisterClassExW(&windowClass), 0);
    // Off in a corner, away from the windows of other display tests.
    m_window = CreateWindowExW(0, kClassName, L"Swap chain test", WS_POPUP, 1800, 980, kWidth, kHeight, nullptr,
                               nullptr, nullptr, nullptr);
    ASSERT_NE(m_window, nullptr);
    KeepContentsWhenCovered();
    ShowWindow(m_window, SW_SHOW);
    Pump();
  }

  // Other test processes' windows may cover this one; with backing store the
  // X server keeps its contents for XGetImage all the same.
  void KeepContentsWhenCovered() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_Window* native = SdlWindowFromHwnd(m_window);
    ASSERT_NE(native, nullptr);
    ASSERT_TRUE(SDL_GetWindowWMInfo(native, &info));
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    XSetWindowAttributes attributes{};
    attributes.backing_store = Always;
    XChangeWindowAttributes(info.info.x11.display, info.info.x11.window, CWBackingStore, &attributes);
    XSync(info.info.x11.display, False);
  }

  void TearDown() override {
    m_swapChain = nullptr;
    m_device = nullptr;
    m_context = nullptr;
    if (IsWindow(m_window)) DestroyWindow(m_window);
    UnregisterClassW(kClassName, nullptr);
    D3D11Test::TearDown();
  }

  // Delivers what the window layer has queued for the window.
  void Pump() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }

  DXGI_SWAP_CHAIN_DESC Description(HWND window) {
    DXGI_SWAP_CHAIN_DESC desc{};
    desc.BufferDesc = {
        0, 0, {0, 1}, DXGI_FORMAT_R8G8B8A8_UNORM, DXGI_MODE_SCANLINE_ORDER_UNSPECIFIED, DXGI_MODE_SCALING_UNSPECIFIED};
    desc.SampleDesc = {1, 0};
    desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    desc.BufferCount = 1;
    desc.OutputWindow = window;
    desc.Windowed = TRUE;
    desc.SwapEffect = DXGI_SWAP_EFFECT_DISCARD;
    desc.Flags = DXGI_SWAP_CHAIN_FLAG_ALLOW_MODE_SWITCH;
    return desc;
  }

  HRESULT CreateOnWindow() {
    const DXGI_SWAP_CHAIN_DESC desc = Description(m_window);
    const D3D_FEATURE_LEVEL levels[] = {D3D_FEATURE_LEVEL_11_0};
    return D3D11CreateDeviceAndSwapChain(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, levels, 1, D3D11_SDK_VERSION,
                                         &desc, &m_swapChain, &m_device, nullptr, &m_context);
  }

  // Clears the back buffer and draws a red triangle into its top-left corner.
  void DrawFrame() {
    ComPtr<ID3D11Texture2D> backBuffer;
    ASSERT_EQ(m_swapChain->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void**>(backBuffer.GetAddressOf())),
              S_OK);
    ComPtr<ID3D11RenderTargetView> view;
    ASSERT_EQ(m_device->CreateRenderTargetView(backBuffer.Get(), nullptr, &view), S_OK);
    // Draw with this device: point the shared helpers at it.
    device = m_device.Get();
    context = m_context.Get();
    const float clear[4] = {kClearColor.r / 255.0f, kClearColor.g / 255.0f, kClearColor.b / 255.0f, 1.0f};
    context->ClearRenderTargetView(view.Get(), clear);
    ID3D11RenderTargetView* views[] = {view.Get()};
    context->OMSetRenderTargets(1, views, nullptr);
    const D3D11_VIEWPORT viewport{0, 0, float(kWidth), float(kHeight), 0, 1};
    context->RSSetViewports(1, &viewport);
    UseColorPipeline();
    DrawVertices({{{-1, 1, 0.5f}, {1, 0, 0, 1}}, {{0, 1, 0.5f}, {1, 0, 0, 1}}, {{-1, 0, 0.5f}, {1, 0, 0, 1}}});
  }

  // The window's pixel as the X server shows it. Asked on the connection the GL
  // presents through, and answered only after every request sent on it before:
  // the picture of each earlier Present is there, with no wait for it.
  Rgba WindowPixel(int x, int y) {
    SDL_Window* native = SdlWindowFromHwnd(m_window);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (native == nullptr || !SDL_GetWindowWMInfo(native, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return Rgba{std::uint8_t(pixel >> 16), std::uint8_t(pixel >> 8), std::uint8_t(pixel), 255};
  }

  HWND m_window = nullptr;
  ComPtr<IDXGISwapChain> m_swapChain;
  ComPtr<ID3D11Device> m_device;
  ComPtr<ID3D11DeviceContext> m_context;
};

TEST_F(SwapChainTest, PresentShowsTheBackBufferTheRightWayUp) {
  ASSERT_EQ(CreateOnWindow(), S_OK);
  DXGI_SWAP_CHAIN_DESC desc{};
  ASSERT_EQ(m_swapChain->GetDesc(&desc), S_OK);
  EXPECT_EQ(desc.BufferDesc.Width, UINT(kWidth));  // a zero size is the window's
  EXPECT_EQ(desc.BufferDesc.Height, UINT(kHeight));
  // The device's GL context lives on the window, for the UI bridge to share.
  DeviceGlInterop interop{};
  ASSERT_TRUE(GetDeviceGlInterop(m_device.Get(), &interop));
  EXPECT_EQ(interop.window, SdlWindowFromHwnd(m_window));
  EXPECT_NE(interop.glContext, nullptr);
  DrawFrame();
  ASSERT_EQ(m_swapChain->Present(1, 0), S_OK);
  Pump();
  EXPECT_EQ(WindowPixel(2, 2), kRed);
  EXPECT_EQ(WindowPixel(kWidth - 3, 2), kClearColor);
  EXPECT_EQ(WindowPixel(2, kHeight - 3), kClearColor);
  EXPECT_EQ(WindowPixel(kWidth - 3, kHeight - 3), kClearColor);
}

TEST_F(SwapChainTest, OverlayDrawsOnTheWindowAfterTheBackBuffer) {
  ASSERT_EQ(CreateOnWindow(), S_OK);
  int calls = 0;
  ASSERT_TRUE(SetDevicePresentOverlay(m_device.Get(), [&calls] {
    ++calls;
    // The window's own framebuffer: origin bottom-left.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 8, 8);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }));
  DrawFrame();
  ASSERT_EQ(m_swapChain->Present(0, 0), S_OK);
  Pump();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(WindowPixel(2, kHeight - 3), kGreen);
  EXPECT_EQ(WindowPixel(2, 2), kRed);
  // The layer's own draws are unaffected by what the overlay changed.
  DrawFrame();
  ASSERT_EQ(m_swapChain->Present(0, 0), S_OK);
  Pump();
  EXPECT_EQ(WindowPixel(kWidth - 3, kHeight - 3), kClearColor);
  EXPECT_EQ(calls, 2);
  // An empty function takes the overlay away.
  ASSERT_TRUE(SetDevicePresentOverlay(m_device.Get(), {}));
  DrawFrame();
  ASSERT_EQ(m_swapChain->Present(0, 0), S_OK);
  Pump();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(WindowPixel(2, kHeight - 3), kClearColor);
}

TEST_F(SwapChainTest, BadWindowsAndBuffersAreRefused) {
  DXGI_SWAP_CHAIN_DESC desc = Description(nullptr);
  ComPtr<IDXGISwapChain> swapChain;
  ComPtr<ID3D11Device> other;
  EXPECT_EQ(D3D11CreateDeviceAndSwapChain(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION,
                                          &desc, &swapChain, &other, nullptr, nullptr),
            DXGI_ERROR_INVALID_CALL);
  desc.OutputWindow = reinterpret_cast<HWND>(std::uintptr_t{0x5A5A});  // no window of this process
  EXPECT_EQ(D3D11CreateDeviceAndSwapChain(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION,
                                          &desc, &swapChain, &other, nullptr, nullptr),
            DXGI_ERROR_INVALID_CALL);
  desc = Description(m_window);
  desc.BufferDesc.Format = DXGI_FORMAT_D24_UNORM_S8_UINT;
  EXPECT_EQ(D3D11CreateDeviceAndSwapChain(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION,
                                          &desc, &swapChain, &other, nullptr, nullptr),
            DXGI_ERROR_INVALID_CALL);
  EXPECT_EQ(swapChain, nullptr);

  ASSERT_EQ(CreateOnWindow(), S_OK);
  void* surface = nullptr;
  EXPECT_EQ(m_swapChain->GetBuffer(1, __uuidof(ID3D11Texture2D), &surface), DXGI_ERROR_INVALID_CALL);
  EXPECT_EQ(m_swapChain->GetBuffer(0, __uuidof(IDXGIFactory), &surface), E_NOINTERFACE);
  EXPECT_EQ(surface, nullptr);
  EXPECT_EQ(m_swapChain->Present(5, 0), DXGI_ERROR_INVALID_CALL);
}

TEST_F(SwapChainTest, PresentAfterTheDeviceIsGoneDoesNoHarm) {
  ASSERT_EQ(CreateOnWindow(), S_OK);
  DrawFrame();
  device = s_device.Get();
  context = s_context.Get();
  m_context = nullptr;
  m_device = nullptr;  // the GL context goes with the device
  EXPECT_EQ(m_swapChain->Present(1, 0), DXGI_ERROR_DEVICE_REMOVED);
  m_swapChain = nullptr;
}

}  // namespace
