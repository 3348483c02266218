// The renderer on a real window (Xvfb, Mesa's software GL): start-up, the
// cleared frame read back from the back buffer, the render-target stack, the
// states bound at start and the display-adapter list.
#include "engine/d3d_renderer11/d3d_renderer11.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bindable/cb_vs_vertex_shader.h"
#include "bindable/index_buffer_bindable.h"
#include "bindable/input_layout_bindable.h"
#include "bindable/pixel_shader_bindable.h"
#include "bindable/topology_bindable.h"
#include "bindable/vertex_buffer_bindable.h"
#include "bindable/vertex_constant_buffer_bindable.h"
#include "bindable/vertex_input_layout.h"
#include "bindable/vertex_shader_bindable.h"
#include "engine/app_window.h"
#include "engine/d3d_renderer11/adapter_list.h"
#include "foundation/string_helpers.h"
#include "graphics/pixel_shader.h"
#include "graphics/vertex_shader.h"
#include "platform/d3d11/gl_debug_log.h"
#include "platform/win32/message_box.h"
#include "platform/win32/win_user.h"
#include "tests/graphics/gpu_test_support.h"

namespace {

using namespace DirectX;
using gpu_test::Rgba;
using Microsoft::WRL::ComPtr;

// These are the bytes that Started passes as the clear colour, so a cleared pixel reads back as
// this value.
constexpr Rgba kClear{20, 20, 200, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};

// Passes every message straight to DefWindowProcW.
class PassingContainer : public IWindowContainer {
 public:
  LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override {
    return DefWindowProcW(window, message, wParam, lParam);
  }
};

class D3DRenderer11Test : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleared first so that the error count in TearDown covers only this test.
    gl_backend::GlDebugLog::Clear();
    // Each message box is recorded in boxes and answered with IDOK, so tests can check the text of
    // any box that start-up raises.
    SetMessageBoxHook([this](const MessageBoxRecord& box) {
      boxes.push_back(box);
      return IDOK;
    });
    // The window takes its size from the default EngineOptions; the tests below expect that size
    // to be 800x600.
    WindowParams params{EngineOptions()};
    params.SetInstance(GetModuleHandleW(nullptr)).SetTitle("Renderer test").SetClassName("RendererTestClass");
    ASSERT_TRUE(window.Create(&container, params));
  }

  void TearDown() override {
    // The hook captures this fixture, so it is removed before the fixture goes away.
    SetMessageBoxHook(nullptr);
    // The renderer is destroyed before the GL error count is read, so any errors logged while it
    // is destroyed are included.
    renderer.reset();
    EXPECT_EQ(gl_backend::GlDebugLog::ErrorCount(), 0u);
  }

  // A started renderer with the engine's clear colour.
  D3DRenderer11& Started() {
    // The new renderer is built before the unique_ptr destroys the previous one, if there is one.
    renderer = std::make_unique<D3DRenderer11>();
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value;
    // a failed start is reported and the test goes on.
    EXPECT_TRUE(renderer->Initialize(window));
    renderer->VSetClearColor(std::uint8_t{20}, std::uint8_t{20}, std::uint8_t{200}, std::uint8_t{255});
    return *renderer;
  }

  // GetBuffer adds a reference, and the ComPtr releases it.
  ComPtr<ID3D11Texture2D> BackBuffer() {
    ComPtr<ID3D11Texture2D> backBuffer;
    EXPECT_EQ(renderer->GetSwapChain()->GetBuffer(0, __uuidof(ID3D11Texture2D),
                                                  reinterpret_cast<void**>(backBuffer.GetAddressOf())),
              S_OK);
    return backBuffer;
  }

  std::vector<Rgba> BackBufferPixels() {
    return gpu_test::ReadTexels(renderer->GetDevice(), renderer->GetDeviceContext(), BackBuffer().Get());
  }
  Rgba Pixel(const std::vector<Rgba>& pixels, int x, int y) const {
    // Pixels are stored row by row, each row the window's width: (10, 10) in an 800-wide buffer is
    // index 8010. at() throws rather than reading past the end.
    return pixels.at(std::size_t(y) * window.GetWidth() + x);
  }

  // Draws a clockwise quad over x0..x1, y0..y1 of clip space at depth z in one
  // colour, through whatever targets, viewport and states are bound.
  void DrawQuad(float x0, float y0, float x1, float y1, float z, Rgba rgba) {
    ID3D11Device* device = renderer->GetDevice();
    ID3D11DeviceContext* context = renderer->GetDeviceContext();
    // The compiled shaders are loaded on the first draw and then reused for the rest of the test.
    if (!m_vertexShader.GetShader()) {
      ASSERT_TRUE(m_vertexShader.Initialize(device, ShaderDesc().SetFilePath(gpu_test::ShaderPath("mesh_vs.cso"))));
      ASSERT_TRUE(
          m_pixelShader.Initialize(device, ShaderDesc().SetFilePath(gpu_test::ShaderPath("vertex_color_ps.cso"))));
    }
    // One vertex serves as the template so that all four share the colour; only their positions
    // differ.
    Vertex like;
    // Each byte is scaled to 0..1, so 200 gives about 0.784.
    like.color = XMFLOAT4(rgba.r / 255.0f, rgba.g / 255.0f, rgba.b / 255.0f, rgba.a / 255.0f);
    std::vector<Vertex> vertices(4, like);
    // The corners go (x0,y0), (x0,y1), (x1,y1), (x1,y0), and the indices 0,1,2 and 0,2,3 make two
    // triangles. With x0 < x1 and y0 < y1 this winds clockwise on screen, and swapping x0 and x1
    // reverses the winding.
    vertices[0].pos = XMFLOAT3(x0, y0, z);
    vertices[1].pos = XMFLOAT3(x0, y1, z);
    vertices[2].pos = XMFLOAT3(x1, y1, z);
    vertices[3].pos = XMFLOAT3(x1, y0, z);
    CB_VS_VertexShader constants{};
    // An identity transform, so the given coordinates are used directly as clip space.
    XMStoreFloat4x4(&constants.worldViewProjection, XMMatrixIdentity());
    constants.diffuse = XMFLOAT4(1, 1, 1, 1);
    // The device context keeps the objects bound to it, so these temporary bindables can be
    // destroyed before DrawIndexed runs.
    VertexShaderBindable(device, m_vertexShader.GetBlob(), m_vertexShader.GetShader()).Bind(context);
    PixelShaderBindable(device, m_pixelShader.GetBlob(), m_pixelShader.GetShader()).Bind(context);
    InputLayoutBindable(device, VertexInputLayout(), m_vertexShader.GetBlob()).Bind(context);
    VertexBufferBindable(device, vertices).Bind(context);
    IndexBufferBindable(device, {0, 1, 2, 0, 2, 3}).Bind(context);
    TopologyBindable(device, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST).Bind(context);
    VertexConstantBufferBindable<CB_VS_VertexShader>(device, constants).Bind(context);
    context->DrawIndexed(6, 0, 0);
  }

  // A 64x64 depth-only target, as the shadow pass makes one, readable back.
  struct DepthTarget {
    ComPtr<ID3D11Texture2D> texture;
    ComPtr<ID3D11DepthStencilView> view;
  };
  DepthTarget MakeDepthTarget() {
    DepthTarget target;
    // The typeless R24G8 format lets the texture be both a depth target, through the D24S8 view,
    // and a shader resource; it has one mip, one array slice and no multisampling.
    D3D11_TEXTURE2D_DESC desc{64,
                              64,
                              1,
                              1,
                              DXGI_FORMAT_R24G8_TYPELESS,
                              {1, 0},
                              D3D11_USAGE_DEFAULT,
                              D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_SHADER_RESOURCE,
                              0,
                              0};
    EXPECT_EQ(renderer->GetDevice()->CreateTexture2D(&desc, nullptr, &target.texture), S_OK);
    D3D11_DEPTH_STENCIL_VIEW_DESC viewDesc{};
    viewDesc.Format = DXGI_FORMAT_D24_UNORM_S8_UINT;
    viewDesc.ViewDimension = D3D11_DSV_DIMENSION_TEXTURE2D;
    EXPECT_EQ(renderer->GetDevice()->CreateDepthStencilView(target.texture.Get(), &viewDesc, &target.view), S_OK);
    // Cleared to depth 1, the far plane, so any quad drawn nearer passes the less test.
    renderer->GetDeviceContext()->ClearDepthStencilView(target.view.Get(), D3D11_CLEAR_DEPTH, 1.0f, 0);
    return target;
  }
  // The depth of texel (x, y) of a depth target, 0..1.
  double DepthAt(const DepthTarget& target, int x, int y) {
    // The whole texture is read back for each texel that is asked for.
    const std::vector<std::uint8_t> bytes =
        gpu_test::ReadBack(renderer->GetDevice(), renderer->GetDeviceContext(), target.texture.Get());
    std::uint32_t packed = 0;
    // Each texel is four bytes and each row 64 texels, so (32, 32) starts at byte (32*64+32)*4 =
    // 8320.
    std::memcpy(&packed, bytes.data() + (std::size_t(y) * 64 + x) * 4, 4);
    // Depth is the low 24 bits as an unsigned normalized value, so 0xFFFFFF is 1.0; the stencil
    // byte above it is masked off.
    return double(packed & 0xFFFFFF) / double(0xFFFFFF);
  }

  PassingContainer container;
  AppWindow window;
  std::unique_ptr<D3DRenderer11> renderer;
  std::vector<MessageBoxRecord> boxes;

 private:
  VertexShader m_vertexShader;
  PixelShader m_pixelShader;
};

TEST_F(D3DRenderer11Test, FrameAfterPreRenderIsTheClearColour) {
  D3DRenderer11& started = Started();
  // VRestore must succeed on a freshly started renderer before the frame begins.
  EXPECT_EQ(started.VRestore(), S_OK);
  ASSERT_TRUE(started.VPreRender());
  const std::vector<Rgba> pixels = BackBufferPixels();
  ASSERT_EQ(pixels.size(), 800u * 600u);
  // The four corners and the centre of the 800x600 buffer.
  for (const auto& [x, y] : {std::pair{0, 0}, {799, 0}, {0, 599}, {799, 599}, {400, 300}}) {
    EXPECT_EQ(Pixel(pixels, x, y), kClear) << x << ", " << y;
  }
  EXPECT_TRUE(started.VPostRender());
  EXPECT_TRUE(started.VPresent());
}

TEST_F(D3DRenderer11Test, ClearColourFromBytesOrFloats) {
  D3DRenderer11& started = Started();
  struct Case {
    std::function<void()> set;
    Rgba expected;
  };
  // Floats are scaled to bytes with rounding: 0.5 gives 128 and 0.25 gives 64. The last case puts
  // back the engine's colour.
  const Case cases[] = {
      {[&] { started.VSetClearColor(0.5f, 0.25f, 1.0f, 1.0f); }, {128, 64, 255, 255}},
      {[&] { started.VSetClearColor(std::uint8_t{1}, std::uint8_t{2}, std::uint8_t{3}, std::uint8_t{4}); },
       {1, 2, 3, 4}},
      {[&] { started.VSetClearColor(std::uint8_t{20}, std::uint8_t{20}, std::uint8_t{200}, std::uint8_t{255}); },
       kClear},
  };
  for (const Case& c : cases) {
    c.set();
    // Each case needs its own frame, since the clear happens in VPreRender.
    started.VPreRender();
    EXPECT_EQ(Pixel(BackBufferPixels(), 10, 10), c.expected);
    started.VPostRender();
    started.VPresent();
  }
}

TEST_F(D3DRenderer11Test, PopAfterADepthOnlyPassRebindsTheBackBufferAndTheFullViewport) {
  D3DRenderer11& started = Started();
  const DepthTarget shadow = MakeDepthTarget();
  started.VPreRender();
  // A null colour target makes this a depth-only push, as a shadow pass uses.
  started.VPushRenderTarget(nullptr, shadow.view);
  const D3D11_VIEWPORT shadowViewport{0, 0, 64, 64, 0.0f, 1.0f};
  // A viewport matching the 64x64 target, so the full-screen quad covers all of it.
  started.GetDeviceContext()->RSSetViewports(1, &shadowViewport);
  DrawQuad(-1, -1, 1, 1, 0.25f, kGreen);
  EXPECT_NEAR(DepthAt(shadow, 32, 32), 0.25, 1e-3);  // the pushed target was drawn into
  // The back buffer is untouched while the depth target is bound.
  EXPECT_EQ(Pixel(BackBufferPixels(), 10, 10), kClear);

  // The pop must restore both the back buffer and the full 800x600 viewport; if the 64x64 viewport
  // were kept, the corners checked below would still show the clear colour.
  started.VPopRenderTarget();
  DrawQuad(-1, -1, 1, 1, 0.5f, kRed);
  const std::vector<Rgba> pixels = BackBufferPixels();
  for (const auto& [x, y] : {std::pair{0, 0}, {799, 0}, {0, 599}, {799, 599}, {400, 300}}) {
    EXPECT_EQ(Pixel(pixels, x, y), kRed) << x << ", " << y;
  }
  started.VPostRender();
  started.VPresent();
}

TEST_F(D3DRenderer11Test, PopThatEmptiesTheStackBindsNothing) {
  D3DRenderer11& started = Started();
  started.VPreRender();
  started.VPostRender();  // the stack is empty between frames; the back buffer stays bound
  // This quad covers the lower-left quarter of clip space, and (100, 500) lies inside it because
  // screen y grows downward.
  DrawQuad(-1, -1, 0, 0, 0.5f, kRed);
  EXPECT_EQ(Pixel(BackBufferPixels(), 100, 500), kRed);

  const DepthTarget shadow = MakeDepthTarget();
  started.VPushRenderTarget(nullptr, shadow.view);
  started.VPopRenderTarget();
  // Still the depth-only target: the draw lands there, not in the back buffer.
  DrawQuad(-1, -1, 1, 1, 0.75f, kGreen);
  EXPECT_NEAR(DepthAt(shadow, 32, 32), 0.75, 1e-3);
  // A green full-screen quad in the back buffer would have covered (700, 100), so finding the
  // clear colour there shows that the draw went elsewhere.
  EXPECT_EQ(Pixel(BackBufferPixels(), 700, 100), kClear);
  // A pop of an empty stack changes nothing either.
  started.VPopRenderTarget();
  started.VPresent();
}

TEST_F(D3DRenderer11Test, StatesSetAtStartTestDepthAndCullBackFaces) {
  D3DRenderer11& started = Started();
  started.VPreRender();
  // Holding a pass changes nothing: there is no pass state.
  const std::shared_ptr<RenderPassState> sky = started.VBeginSkyPass();
  EXPECT_EQ(sky, nullptr);
  EXPECT_EQ(started.VBeginAlphaPass(), nullptr);
  // Red at depth 0.3 is drawn first, so the green quad at 0.6 that follows fails the less test
  // against it.
  DrawQuad(-1, -1, 1, 1, 0.3f, kRed);
  DrawQuad(-1, -1, 1, 1, 0.6f, kGreen);  // behind: the depth test (less) keeps red
  DrawQuad(1, -1, -1, 1, 0.1f, kGreen);  // counter-clockwise: a back face, culled
  EXPECT_EQ(Pixel(BackBufferPixels(), 400, 300), kRed);
  started.VPostRender();
  started.VPresent();
}

TEST_F(D3DRenderer11Test, FirstPresentWithoutPreRenderDoesNoHarm) {
  D3DRenderer11& started = Started();
  // Presenting twice before any frame has begun must still succeed.
  EXPECT_TRUE(started.VPresent());
  EXPECT_TRUE(started.VPresent());
  started.VPreRender();
  EXPECT_EQ(Pixel(BackBufferPixels(), 1, 1), kClear);
  started.VPostRender();
  EXPECT_TRUE(started.VPresent());
  EXPECT_TRUE(started.VPresent());  // no frame begun since the last present
}

TEST_F(D3DRenderer11Test, FrameAfterTheWindowIsGoneDoesNoHarm) {
  D3DRenderer11& started = Started();
  started.VPreRender();
  started.VPostRender();
  started.VPresent();
  // The engine may run one more frame after the window was destroyed.
  ASSERT_TRUE(DestroyWindow(window.GetHwnd()));
  // The loop pumps until PumpMessages returns false, so the destroy messages are handled before
  // the next frame.
  while (window.PumpMessages()) {
  }
  EXPECT_TRUE(started.VPreRender());
  // The UI keeps the window's last size rather than reading a window that is gone.
  EXPECT_EQ(ImGui::GetIO().DisplaySize.x, 800.0f);
  EXPECT_EQ(ImGui::GetIO().DisplaySize.y, 600.0f);
  // A UI window can still be built in the UI frame that VPreRender opened.
  ImGui::Begin("Main Menu");
  ImGui::End();
  EXPECT_TRUE(started.VPostRender());
  EXPECT_TRUE(started.VPresent());
}

TEST_F(D3DRenderer11Test, UserInterfaceFrameOpensAtPreRenderInTheLightStyle) {
  D3DRenderer11& started = Started();
  ASSERT_NE(ImGui::GetCurrentContext(), nullptr);
  const ImVec4 windowBackground = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
  EXPECT_FLOAT_EQ(windowBackground.x, 0.94f);  // the light style's window background
  for (int frame = 0; frame < 2; ++frame) {
    started.VPreRender();
    ImGui::Begin("Main Menu");
    ImGui::Button("Play");
    ImGui::End();
    started.VPostRender();
    started.VPresent();
  }
  // Two full frames bring the UI frame count to exactly 2.
  EXPECT_EQ(ImGui::GetFrameCount(), 2);
}

TEST_F(D3DRenderer11Test, TwoViewsDrawingInOneFrameShareOneUserInterfaceFrame) {
  D3DRenderer11& started = Started();
  started.VPreRender();
  ImGui::Begin("First view");
  ImGui::End();
  started.VPostRender();
  // A second VPreRender before the present opens no second UI frame, as the frame count of 1
  // shows.
  started.VPreRender();
  ImGui::Begin("Second view");
  ImGui::End();
  started.VPostRender();
  started.VPresent();
  EXPECT_EQ(ImGui::GetFrameCount(), 1);
  EXPECT_EQ(Pixel(BackBufferPixels(), 400, 300), kClear);
}

TEST_F(D3DRenderer11Test, SwapChainFollowsTheWindow) {
  D3DRenderer11& started = Started();
  DXGI_SWAP_CHAIN_DESC desc{};
  ASSERT_EQ(started.GetSwapChain()->GetDesc(&desc), S_OK);
  EXPECT_EQ(desc.BufferDesc.Width, 800u);
  EXPECT_EQ(desc.BufferDesc.Height, 600u);
  EXPECT_EQ(desc.BufferDesc.Format, DXGI_FORMAT_R8G8B8A8_UNORM);
  EXPECT_EQ(desc.Windowed, TRUE);
  // ALLOW_MODE_SWITCH is the only flag set.
  EXPECT_EQ(desc.Flags, UINT(DXGI_SWAP_CHAIN_FLAG_ALLOW_MODE_SWITCH));
  EXPECT_EQ(desc.OutputWindow, window.GetHwnd());
  EXPECT_EQ(started.GetDevice()->GetFeatureLevel(), D3D_FEATURE_LEVEL_11_0);
}

TEST_F(D3DRenderer11Test, AdapterListIsBuiltOnce) {
  std::vector<AdapterData>& first = GetAdapters();
  ASSERT_FALSE(first.empty());
  IDXGIAdapter* adapter = first[0].pAdapter.Get();
  std::vector<AdapterData>& second = GetAdapters();
  // Both calls must return the same list object holding the same adapters, not a list built again.
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(second.size(), first.size());
  EXPECT_EQ(second[0].pAdapter.Get(), adapter);
  EXPECT_NE(first[0].description.Description[0], L'\0');
  ASSERT_FALSE(first[0].outputs.empty());
  EXPECT_FALSE(first[0].outputs[0].modes.empty());
  // Every listed mode of the first output is in the swap chain's format.
  for (const DXGI_MODE_DESC& mode : first[0].outputs[0].modes) EXPECT_EQ(mode.Format, DXGI_FORMAT_R8G8B8A8_UNORM);
}

TEST_F(D3DRenderer11Test, UnreadableSpriteFontFailsStartUpNamingTheFile) {
  // The font as the build made it, then cut short, then something else entirely.
  std::ifstream in("data/fonts/comic_sans_ms_16.sprite", std::ios::binary);
  // The font is read relative to the working directory, and it must be over 64 bytes so that the
  // cut-down versions below differ from it.
  const std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(font.size(), 64u);
  struct Case {
    const char* name;
    std::optional<std::string> contents;  // none: no file; "/": a folder in its place
    const char* reason;
  };
  // Each case names a phrase that must appear in the single error box. A cut-down real font and
  // plain junk give different reasons, so the checks that fail for each are told apart.
  const Case cases[] = {
      {"missing", std::nullopt, "no such file"},
      {"folder", std::string("/"), "not a regular file"},
      {"empty", std::string(), "missing the sprite-font signature"},
      {"truncated", font.substr(0, font.size() / 2), "Not a sprite font"},
      {"header only", font.substr(0, 16), "Not a sprite font"},
      {"not a font", std::string(200, 'x'), "missing the sprite-font signature"},
  };
  // Kept so the working directory can be restored after each case.
  const std::filesystem::path previous = std::filesystem::current_path();
  // Of this process alone: another test program may run the same test meanwhile.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("ostrel_renderer_fonts_" + std::to_string(::getpid()));
  for (const Case& c : cases) {
    // The folder is cleared at the start of each case, so a file or folder left by the previous
    // case cannot carry over.
    std::filesystem::remove_all(folder);
    const std::filesystem::path fonts = folder / "data" / "fonts";
    std::filesystem::create_directories(fonts);
    if (c.contents == "/") {
      std::filesystem::create_directory(fonts / "comic_sans_ms_16.sprite");
    } else if (c.contents) {
      std::ofstream(fonts / "comic_sans_ms_16.sprite", std::ios::binary) << *c.contents;
    }
    boxes.clear();
    std::filesystem::current_path(folder);
    renderer = std::make_unique<D3DRenderer11>();
    EXPECT_FALSE(renderer->Initialize(window)) << c.name;
    // Restored before any ASSERT below can return early, so a failing case does not leave later
    // tests running in the temporary folder.
    std::filesystem::current_path(previous);
    renderer.reset();
    ASSERT_EQ(boxes.size(), 1u) << c.name;
    const std::string text = ToNarrow(boxes[0].text);
    // rfind from position 0 checks that the text starts with this prefix.
    EXPECT_EQ(text.rfind("Error: Failed to load the sprite font \"data/fonts/comic_sans_ms_16.sprite\": ", 0), 0u)
        << c.name << ": " << text;
    EXPECT_NE(text.find(c.reason), std::string::npos) << c.name << ": " << text;
  }
  // Removes the temporary folder that the last case left.
  std::filesystem::remove_all(folder);
}

}  // namespace
