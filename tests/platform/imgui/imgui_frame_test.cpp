// ImGui frames on a real window (Xvfb, Mesa's software GL): drawn over the
// presented back buffer, driven by SDL events that come through the window's
// messages, and never stopping a message on its way to the window procedure.
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/d3d11/d3d11.h"
#include "platform/imgui/imgui_impl_dx11.h"
#include "platform/imgui/imgui_impl_win32.h"
#include "platform/win32/sdl_window.h"
#include "platform/win32/virtual_keys.h"
#include "platform/win32/win_user.h"
#include "platform/win32/window_messages.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using Microsoft::WRL::ComPtr;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr float kClear[4] = {20 / 255.0f, 20 / 255.0f, 200 / 255.0f, 1.0f};

struct Pixel {
  std::uint8_t r, g, b, a;
  bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b; }
};

std::vector<UINT> g_received;

// The engine's window procedure in small: ImGui first, then the window's own handling.
LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (ImGui_ImplWin32_WndProcHandler(window, message, wParam, lParam) != 0) return 1;
  g_received.push_back(message);
  return DefWindowProcW(window, message, wParam, lParam);
}

class ImGuiFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_received.clear();
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = &WindowProc;
    windowClass.lpszClassName = L"ImGuiFrameTest";
    ASSERT_NE(RegisterClassExW(&windowClass), 0);
    RECT frame{0, 0, kWidth, kHeight};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    window = CreateWindowExW(0, L"ImGuiFrameTest", L"ImGui frame test", WS_OVERLAPPEDWINDOW, 40, 40,
                             frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOW);

    DXGI_SWAP_CHAIN_DESC desc{};
    desc.BufferDesc.Width = kWidth;
    desc.BufferDesc.Height = kHeight;
    desc.BufferDesc.RefreshRate = {0, 1};
    desc.BufferDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    desc.SampleDesc = {1, 0};
    desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    desc.BufferCount = 1;
    desc.OutputWindow = window;
    desc.Windowed = TRUE;
    const D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_11_0;
    ASSERT_EQ(D3D11CreateDeviceAndSwapChain(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, &level, 1, D3D11_SDK_VERSION,
                                            &desc, &swapChain, &device, nullptr, &context),
              S_OK);
    ComPtr<ID3D11Texture2D> backBuffer;
    ASSERT_EQ(swapChain->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void**>(&backBuffer)), S_OK);
    ASSERT_EQ(device->CreateRenderTargetView(backBuffer.Get(), nullptr, &backBufferView), S_OK);

    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;
    ASSERT_TRUE(ImGui_ImplWin32_Init(window));
    ASSERT_TRUE(ImGui_ImplDX11_Init(device.Get(), context.Get()));
  }

  void TearDown() override {
    ImGui_ImplDX11_Shutdown();
    ImGui_ImplWin32_Shutdown();
    if (ImGui::GetCurrentContext() != nullptr) ImGui::DestroyContext();
    backBufferView = nullptr;
    swapChain = nullptr;
    context = nullptr;
    device = nullptr;
    DestroyWindow(window);
    UnregisterClassW(L"ImGuiFrameTest", nullptr);
  }

  void Pump() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

  // One frame as the renderer makes it: clear, begin the UI frame, build the
  // menu window, render, present. True when "Play" was pressed in it.
  bool Frame() {
    Pump();
    context->ClearRenderTargetView(backBufferView.Get(), kClear);
    ImGui_ImplDX11_NewFrame();
    ImGui_ImplWin32_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(20, 20));
    ImGui::SetNextWindowSize(ImVec2(200, 100));
    ImGui::Begin("Main Menu", nullptr, 0);
    const bool pressed = ImGui::Button("Play", ImVec2(120, 40));
    buttonMin = ImGui::GetItemRectMin();
    buttonMax = ImGui::GetItemRectMax();
    ImGui::End();
    ImGui::Render();
    ImGui_ImplDX11_RenderDrawData(ImGui::GetDrawData());
    swapChain->Present(0, 0);
    return pressed;
  }

  // The window as the X server shows it, row 0 at the top.
  std::vector<Pixel> Shown() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    std::vector<Pixel> pixels(kWidth * kHeight, Pixel{0, 0, 0, 0});
    if (SDL_GetWindowWMInfo(SdlWindowFromHwnd(window), &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
      ADD_FAILURE() << "not an X11 window";
      return pixels;
    }
    XSync(info.info.x11.display, False);
    XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
    if (image == nullptr) {
      ADD_FAILURE() << "cannot read the window";
      return pixels;
    }
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const unsigned long value = XGetPixel(image, x, y);
        pixels[y * kWidth + x] = Pixel{std::uint8_t((value >> 16) & 0xFF), std::uint8_t((value >> 8) & 0xFF),
                                       std::uint8_t(value & 0xFF), 255};
      }
    }
    XDestroyImage(image);
    return pixels;
  }
  static Pixel At(const std::vector<Pixel>& pixels, int x, int y) { return pixels[y * kWidth + x]; }
  // The cleared back buffer as the window shows it, from a corner no UI reaches.
  static bool IsBackground(const std::vector<Pixel>& pixels, int x, int y) {
    return At(pixels, x, y) == At(pixels, kWidth - 2, kHeight - 2);
  }

  // The X pointer is put at the same place first: the server reports its own
  // position whenever the window gains focus or the pointer, as a real desktop does.
  void PushMouse(Uint32 type, int x, int y) {
    SDL_WarpMouseInWindow(SdlWindowFromHwnd(window), x, y);
    SDL_Event event{};
    event.type = type;
    const Uint32 id = SDL_GetWindowID(SdlWindowFromHwnd(window));
    if (type == SDL_MOUSEMOTION) {
      event.motion = SDL_MouseMotionEvent{type, 0, id, 0, 0, x, y, 0, 0};
    } else {
      event.button = SDL_MouseButtonEvent{
          type, 0, id, 0, SDL_BUTTON_LEFT, Uint8(type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED), 1, 0, x, y};
    }
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }

  HWND window = nullptr;
  ComPtr<ID3D11Device> device;
  ComPtr<ID3D11DeviceContext> context;
  ComPtr<IDXGISwapChain> swapChain;
  ComPtr<ID3D11RenderTargetView> backBufferView;
  ImVec2 buttonMin, buttonMax;
};

TEST_F(ImGuiFrameTest, WindowIsDrawnInItsRectangleTheRightWayUp) {
  Frame();
  const auto pixels = Shown();
  int inside = 0;
  for (int y = 22; y < 118; ++y) {
    for (int x = 22; x < 218; ++x) inside += IsBackground(pixels, x, y) ? 0 : 1;
  }
  EXPECT_GT(inside, 196 * 96 * 9 / 10);
  // Nothing outside: not below the window (where an upside-down UI would be), not beside it.
  EXPECT_TRUE(IsBackground(pixels, 100, 200));
  EXPECT_TRUE(IsBackground(pixels, 300, 60));
  EXPECT_TRUE(IsBackground(pixels, 5, 5));
  // The title bar is at the window's top and looks unlike its body.
  EXPECT_FALSE(At(pixels, 100, 26) == At(pixels, 200, 110));
}

TEST_F(ImGuiFrameTest, ClickInjectedAsSdlEventsPressesTheButton) {
  Frame();
  const int x = int((buttonMin.x + buttonMax.x) / 2), y = int((buttonMin.y + buttonMax.y) / 2);
  PushMouse(SDL_MOUSEMOTION, x, y);
  EXPECT_FALSE(Frame());
  PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
  EXPECT_FALSE(Frame());
  PushMouse(SDL_MOUSEBUTTONUP, x, y);
  EXPECT_TRUE(Frame());
  EXPECT_FALSE(Frame());
  // The pointer messages went on to the window procedure too.
  EXPECT_NE(std::count(g_received.begin(), g_received.end(), WM_LBUTTONDOWN), 0);
}

TEST_F(ImGuiFrameTest, KeyMessagesReachImGuiAndTheWindowProcedure) {
  Frame();
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = SDL_GetWindowID(SdlWindowFromHwnd(window));
  key.key.state = SDL_PRESSED;
  key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  key.key.keysym.sym = SDLK_ESCAPE;
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  Pump();
  EXPECT_NE(std::count(g_received.begin(), g_received.end(), WM_KEYDOWN), 0);
  EXPECT_TRUE(ImGui::GetIO().KeysDown[SDL_SCANCODE_ESCAPE]);
  EXPECT_EQ(ImGui_ImplWin32_WndProcHandler(window, WM_KEYDOWN, VK_ESCAPE, 1), 0);
  EXPECT_EQ(ImGui_ImplWin32_WndProcHandler(window, WM_CHAR, 'a', 1), 0);
}

TEST_F(ImGuiFrameTest, HandlerDoesNothingWithoutAContext) {
  ImGuiContext* saved = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(nullptr);
  EXPECT_EQ(ImGui_ImplWin32_WndProcHandler(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)), 0);
  EXPECT_EQ(ImGui_ImplWin32_WndProcHandler(window, WM_KEYDOWN, VK_TAB, 1), 0);
  ImGui::SetCurrentContext(saved);
}

// A present without a new UI frame shows no UI, and two views beginning frames
// before one present do not trip ImGui's checks.
TEST_F(ImGuiFrameTest, OnlyABegunFrameIsDrawnAndOnlyOnce) {
  Frame();
  EXPECT_FALSE(IsBackground(Shown(), 100, 60));

  context->ClearRenderTargetView(backBufferView.Get(), kClear);
  ImGui_ImplDX11_RenderDrawData(ImGui::GetDrawData());
  swapChain->Present(0, 0);
  EXPECT_TRUE(IsBackground(Shown(), 100, 60));

  for (int view = 0; view < 2; ++view) {
    ImGui_ImplDX11_NewFrame();
    ImGui_ImplWin32_NewFrame();
    ImGui::NewFrame();
    ImGui::Begin(view == 0 ? "First view" : "Second view");
    ImGui::End();
  }
  ImGui::Render();
  ImGui_ImplDX11_RenderDrawData(ImGui::GetDrawData());
  swapChain->Present(0, 0);
  Frame();
  EXPECT_FALSE(IsBackground(Shown(), 100, 60));
}

}  // namespace
