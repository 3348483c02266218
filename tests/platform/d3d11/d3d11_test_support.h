/*
 * Provides the `D3D11Test` fixture. `SetUpTestSuite` makes one device and context per suite, and
 * each test borrows them as raw pointers, starts with an empty GL error log and fails at
 * `TearDown` if the log has errors. Helpers build shaders from files, buffers, colour and depth
 * targets, bind a colour pipeline and draw vertex lists through it. Results come back by copying a
 * texture into a staging texture and mapping it. `Rgba` and `Vertex` are the byte layouts shared
 * by these helpers, the shaders and the read-back code.
 */
#pragma once
// A device shared by the tests of one suite, the shader objects of
// tests/platform/d3d11/shaders (installed as ".cso" files next to the tests),
// and the way pixels come back: a staging texture, CopyResource, Map(READ).
// Every test fails when the GL reported an error through its debug output.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/d3d11/d3d11.h"
#include "platform/d3d11/d3dcompiler.h"
#include "platform/d3d11/device.h"
#include "platform/d3d11/device_context.h"
#include "platform/d3d11/gl_debug_log.h"
#include "tests/platform/d3d11/test_device.h"

using Microsoft::WRL::ComPtr;

// SDL would otherwise start a D-Bus session connection when its video starts
// (and leak it), with nothing on it for these tests.
inline const bool kNoSessionBus = setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0) == 0;

// Four bytes in R8G8B8A8 order, so `ReadRgba` can copy texel bytes straight into it; the defaulted
// `==` lets gtest compare colours.
struct Rgba {
  std::uint8_t r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
  // The casts make each channel print as a number rather than as a character.
  return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

// A colour target with its view, and its pixels read back.
struct ColorTarget {
  ComPtr<ID3D11Texture2D> texture;
  ComPtr<ID3D11RenderTargetView> view;
  // `At` uses `width` to find rows, so it must match the texture; `MakeTarget` sets both together.
  UINT width = 0;
  UINT height = 0;
};

// 28 bytes: position at offset 0 and colour at offset 12, which matches the `APPEND_ALIGNED` input
// layout used with it.
struct Vertex {
  float position[3];
  float color[4];
};

class D3D11Test : public ::testing::Test {
 protected:
  // An `ASSERT` here only leaves this static function, so `SetUp` checks the device again to fail
  // each test.
  static void SetUpTestSuite() { ASSERT_TRUE(CreateTestDevice(s_device, s_context)); }
  static void TearDownTestSuite() {
    // The context is dropped before the device it came from.
    s_context = nullptr;
    s_device = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(s_device, nullptr);
    // Cleared here so errors from earlier tests or from suite setup are not charged to this test.
    gl_backend::GlDebugLog::Clear();
    device = s_device.Get();
    context = s_context.Get();
    // The suite shares one device: each test starts from the context's
    // defaults, not from the states and targets the last test left bound.
    context->ClearState();
  }

  void TearDown() override {
    // The lambda joins every recorded GL message, one per line, into the failure text.
    EXPECT_EQ(gl_backend::GlDebugLog::ErrorCount(), 0u) << [] {
      std::string all;
      for (const std::string& error : gl_backend::GlDebugLog::Errors()) all += error + "\n";
      return all;
    }();
  }

  // --- objects -----------------------------------------------------------

  static std::string ShaderPath(const std::string& name) { return std::string(D3D11_TEST_SHADER_DIR) + "/" + name; }

  // Widens the path byte by byte, which is correct only for ASCII paths; on failure it reports the
  // name and returns an empty blob.
  static ComPtr<ID3DBlob> ReadShader(const std::string& name) {
    ComPtr<ID3DBlob> blob;
    const std::string narrow = ShaderPath(name);
    const std::wstring path(narrow.begin(), narrow.end());
    EXPECT_EQ(D3DReadFileToBlob(path.c_str(), &blob), S_OK) << name;
    return blob;
  }

  // `code` receives the bytecode, needed later for `CreateInputLayout`, and is set even when
  // reading failed.
  ComPtr<ID3D11VertexShader> VertexShader(const std::string& name, ComPtr<ID3DBlob>* code = nullptr) {
    ComPtr<ID3DBlob> blob = ReadShader(name);
    ComPtr<ID3D11VertexShader> shader;
    // With no blob there is nothing to create from, so an empty shader comes back after the read
    // failure is already recorded.
    if (blob) {
      EXPECT_EQ(device->CreateVertexShader(blob->GetBufferPointer(), blob->GetBufferSize(), nullptr, &shader), S_OK);
    }
    if (code != nullptr) *code = blob;
    return shader;
  }

  ComPtr<ID3D11PixelShader> PixelShader(const std::string& name) {
    ComPtr<ID3DBlob> blob = ReadShader(name);
    ComPtr<ID3D11PixelShader> shader;
    if (blob) {
      EXPECT_EQ(device->CreatePixelShader(blob->GetBufferPointer(), blob->GetBufferSize(), nullptr, &shader), S_OK);
    }
    return shader;
  }

  ComPtr<ID3D11GeometryShader> GeometryShader(const std::string& name) {
    ComPtr<ID3DBlob> blob = ReadShader(name);
    ComPtr<ID3D11GeometryShader> shader;
    if (blob) {
      EXPECT_EQ(device->CreateGeometryShader(blob->GetBufferPointer(), blob->GetBufferSize(), nullptr, &shader), S_OK);
    }
    return shader;
  }

  ComPtr<ID3D11Buffer> MakeBuffer(const void* data, UINT size, UINT bindFlags,
                                  D3D11_USAGE usage = D3D11_USAGE_DEFAULT) {
    // CPU write access is asked for only on dynamic buffers; pitches are zero because they do not
    // apply to buffers.
    D3D11_BUFFER_DESC desc{size, usage, bindFlags, usage == D3D11_USAGE_DYNAMIC ? D3D11_CPU_ACCESS_WRITE : 0u, 0, 0};
    D3D11_SUBRESOURCE_DATA initial{data, 0, 0};
    ComPtr<ID3D11Buffer> buffer;
    // Initial data is passed only when there is some, so `nullptr` makes an uninitialised buffer.
    EXPECT_EQ(device->CreateBuffer(&desc, data != nullptr ? &initial : nullptr, &buffer), S_OK);
    return buffer;
  }

  // A dynamic constant buffer holding `value`.
  template <typename T>
  ComPtr<ID3D11Buffer> ConstantBuffer(const T& value) {
    // D3D11 constant buffer sizes must be multiples of 16 bytes; a 12-byte struct is rejected at
    // compile time.
    static_assert(sizeof(T) % 16 == 0);
    return MakeBuffer(&value, sizeof(T), D3D11_BIND_CONSTANT_BUFFER, D3D11_USAGE_DYNAMIC);
  }

  // One mip level, RGBA8, usable both as render target and as shader input.
  ColorTarget MakeTarget(UINT width = 64, UINT height = 64) {
    ColorTarget target;
    target.width = width;
    target.height = height;
    D3D11_TEXTURE2D_DESC desc{width,
                              height,
                              1,
                              1,
                              DXGI_FORMAT_R8G8B8A8_UNORM,
                              {1, 0},
                              D3D11_USAGE_DEFAULT,
                              D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE,
                              0,
                              0};
    EXPECT_EQ(device->CreateTexture2D(&desc, nullptr, &target.texture), S_OK);
    EXPECT_EQ(device->CreateRenderTargetView(target.texture.Get(), nullptr, &target.view), S_OK);
    return target;
  }

  // A D24S8 texture readable as depth, with its depth view and shader view.
  struct DepthTarget {
    ComPtr<ID3D11Texture2D> texture;
    ComPtr<ID3D11DepthStencilView> view;
    ComPtr<ID3D11ShaderResourceView> shaderView;
  };

  // The typeless format lets one texture be seen as D24S8 depth by the depth view and as R24 depth
  // by the shader view.
  DepthTarget MakeDepthTarget(UINT width = 64, UINT height = 64) {
    DepthTarget target;
    D3D11_TEXTURE2D_DESC desc{width,
                              height,
                              1,
                              1,
                              DXGI_FORMAT_R24G8_TYPELESS,
                              {1, 0},
                              D3D11_USAGE_DEFAULT,
                              D3D11_BIND_DEPTH_STENCIL | D3D11_BIND_SHADER_RESOURCE,
                              0,
                              0};
    EXPECT_EQ(device->CreateTexture2D(&desc, nullptr, &target.texture), S_OK);
    D3D11_DEPTH_STENCIL_VIEW_DESC dsv{};
    dsv.Format = DXGI_FORMAT_D24_UNORM_S8_UINT;
    dsv.ViewDimension = D3D11_DSV_DIMENSION_TEXTURE2D;
    EXPECT_EQ(device->CreateDepthStencilView(target.texture.Get(), &dsv, &target.view), S_OK);
    D3D11_SHADER_RESOURCE_VIEW_DESC srv{};
    srv.Format = DXGI_FORMAT_R24_UNORM_X8_TYPELESS;
    srv.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
    // Most detailed mip 0, one mip level.
    srv.Texture2D = {0, 1};
    EXPECT_EQ(device->CreateShaderResourceView(target.texture.Get(), &srv, &target.shaderView), S_OK);
    return target;
  }

  // Binds a colour target (and optional depth view) with a viewport over it.
  void BindTarget(const ColorTarget& target, ID3D11DepthStencilView* depth = nullptr) {
    ID3D11RenderTargetView* views[] = {target.view.Get()};
    context->OMSetRenderTargets(1, views, depth);
    // The viewport covers the whole target with depth range 0 to 1, so clip-space -1..1 spans
    // every pixel.
    const D3D11_VIEWPORT viewport{0, 0, float(target.width), float(target.height), 0.0f, 1.0f};
    context->RSSetViewports(1, &viewport);
  }

  void Clear(const ColorTarget& target, Rgba color) {
    // Bytes become 0..1 floats: 255 gives 1.0 and 20 gives about 0.078.
    const float rgba[4] = {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
    context->ClearRenderTargetView(target.view.Get(), rgba);
  }

  // The colour shaders, an input layout for Vertex, the vertices bound as a
  // triangle list.
  void UseColorPipeline(const std::string& vertexShader = "color.cso") {
    ComPtr<ID3DBlob> code;
    // The bytecode comes out through `code`, because the input layout below must be checked
    // against this shader's input signature.
    m_vertexShader = VertexShader(vertexShader, std::addressof(code));
    m_pixelShader = PixelShader("color_ps.cso");
    const D3D11_INPUT_ELEMENT_DESC elements[] = {
        {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
        {"COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, D3D11_APPEND_ALIGNED_ELEMENT, D3D11_INPUT_PER_VERTEX_DATA, 0},
    };
    ASSERT_TRUE(code);
    // Each call makes a fresh layout and releases the previous one through `m_layout`; cache tests
    // depend on that.
    ASSERT_EQ(device->CreateInputLayout(elements, 2, code->GetBufferPointer(), code->GetBufferSize(), &m_layout), S_OK);
    context->VSSetShader(m_vertexShader.Get(), nullptr, 0);
    context->PSSetShader(m_pixelShader.Get(), nullptr, 0);
    context->IASetInputLayout(m_layout.Get());
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
  }

  // Draws the vertices as a triangle list through whatever is bound.
  void DrawVertices(const std::vector<Vertex>& vertices) {
    // Makes a new immutable-content buffer on each call, sized for exactly these vertices.
    ComPtr<ID3D11Buffer> buffer =
        MakeBuffer(vertices.data(), UINT(vertices.size() * sizeof(Vertex)), D3D11_BIND_VERTEX_BUFFER);
    const UINT stride = sizeof(Vertex);
    const UINT offset = 0;
    ID3D11Buffer* buffers[] = {buffer.Get()};
    context->IASetVertexBuffers(0, 1, buffers, &stride, &offset);
    context->Draw(UINT(vertices.size()), 0);
  }

  // Two triangles covering x0..x1, y0..y1 (clip space) at depth z, clockwise.
  static std::vector<Vertex> Quad(float x0, float y0, float x1, float y1, float z, Rgba c) {
    const float color[4] = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    auto v = [&](float x, float y) { return Vertex{{x, y, z}, {color[0], color[1], color[2], color[3]}}; };
    // With y up, the six vertices are top-left, top-right, bottom-left, then bottom-left,
    // top-right, bottom-right; `FullScreen` gives (-1,1), (1,1), (-1,-1), (-1,-1), (1,1), (1,-1).
    return {v(x0, y1), v(x1, y1), v(x0, y0), v(x0, y0), v(x1, y1), v(x1, y0)};
  }
  static std::vector<Vertex> FullScreen(float z, Rgba c) { return Quad(-1, -1, 1, 1, z, c); }

  // --- reading back --------------------------------------------------------

  // The bytes of one subresource of a texture, through a staging copy.
  std::vector<std::uint8_t> ReadSubresource(ID3D11Texture2D* texture, UINT subresource, UINT* rowPitch) {
    D3D11_TEXTURE2D_DESC desc{};
    texture->GetDesc(&desc);
    // A CPU-readable copy must use staging usage, no bind flags and read access.
    desc.Usage = D3D11_USAGE_STAGING;
    desc.BindFlags = 0;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
    // Only the cube flag survives, so a source with flags such as mip generation still yields a
    // description a staging texture accepts.
    desc.MiscFlags &= D3D11_RESOURCE_MISC_TEXTURECUBE;
    ComPtr<ID3D11Texture2D> staging;
    EXPECT_EQ(device->CreateTexture2D(&desc, nullptr, &staging), S_OK);
    // Creation failed and is already reported; the empty result makes `At` throw instead of
    // reading garbage.
    if (!staging) return {};
    context->CopyResource(staging.Get(), texture);
    D3D11_MAPPED_SUBRESOURCE mapped{};
    EXPECT_EQ(context->Map(staging.Get(), subresource, D3D11_MAP_READ, 0, &mapped), S_OK);
    // Copies `DepthPitch` bytes, the whole 2D subresource including any row padding.
    std::vector<std::uint8_t> bytes(static_cast<const std::uint8_t*>(mapped.pData),
                                    static_cast<const std::uint8_t*>(mapped.pData) + mapped.DepthPitch);
    *rowPitch = mapped.RowPitch;
    context->Unmap(staging.Get(), subresource);
    return bytes;
  }

  std::vector<Rgba> ReadPixels(const ColorTarget& target) { return ReadRgba(target.texture.Get(), 0); }

  std::vector<Rgba> ReadRgba(ID3D11Texture2D* texture, UINT subresource) {
    UINT pitch = 0;
    const std::vector<std::uint8_t> bytes = ReadSubresource(texture, subresource, &pitch);
    // Four bytes per pixel, so a 64-by-64 target with packed rows gives 4096 `Rgba` values.
    std::vector<Rgba> pixels(bytes.size() / 4);
    std::memcpy(pixels.data(), bytes.data(), pixels.size() * 4);
    return pixels;
  }

  static Rgba At(const std::vector<Rgba>& pixels, const ColorTarget& target, UINT x, UINT y) {
    // Row-major index: (4, 4) on an 8-wide target is element 36; `at` throws when it is out of
    // range.
    return pixels.at(std::size_t(y) * target.width + x);
  }

  // Depth values (0..1) of a D24S8 texture, and its stencil values.
  std::vector<std::uint32_t> ReadDepthStencil(ID3D11Texture2D* texture) {
    UINT pitch = 0;
    const std::vector<std::uint8_t> bytes = ReadSubresource(texture, 0, &pitch);
    std::vector<std::uint32_t> values(bytes.size() / 4);
    std::memcpy(values.data(), bytes.data(), values.size() * 4);
    return values;
  }
  // The low 24 bits are depth: 0xFFFFFF gives 1.0 and 0x800000 gives about 0.5.
  static double DepthOf(std::uint32_t packed) { return double(packed & 0xFFFFFF) / double(0xFFFFFF); }
  // The top byte is stencil.
  static unsigned StencilOf(std::uint32_t packed) { return packed >> 24; }

  // What the next draw would hand to the back end.
  const gl_backend::DrawState& DrawStateOf() const {
    // Reaches the draw state through the layer's concrete context class, which is not part of the
    // D3D11 interface.
    return dynamic_cast<d3d11_layer::DeviceContext*>(context)->Bound();
  }

  // Borrowed from the statics below without adding references; valid from `SetUp` until the suite
  // tears down.
  ID3D11Device* device = nullptr;
  ID3D11DeviceContext* context = nullptr;

  static inline ComPtr<ID3D11Device> s_device;
  static inline ComPtr<ID3D11DeviceContext> s_context;

 private:
  // These hold the current pipeline's shaders and layout alive until the next `UseColorPipeline`
  // call or the end of the test.
  ComPtr<ID3D11VertexShader> m_vertexShader;
  ComPtr<ID3D11PixelShader> m_pixelShader;
  ComPtr<ID3D11InputLayout> m_layout;
};

// A clear colour distinct from the draw colours, so a missed draw shows as a different pixel.
constexpr Rgba kClearColor{20, 20, 200, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
