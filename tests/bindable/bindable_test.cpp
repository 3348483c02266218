// Bindables on a real device: the buffers they make, constant-buffer updates,
// the Vertex input layout, states, and a triangle drawn through them alone.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bindable/blend_state_bindable.h"
#include "bindable/cb_ps_pixel_shader_light.h"
#include "bindable/cb_vs_vertex_shader.h"
#include "bindable/depth_stencil_state_bindable.h"
#include "bindable/index_buffer_bindable.h"
#include "bindable/input_layout_bindable.h"
#include "bindable/pixel_constant_buffer_bindable.h"
#include "bindable/pixel_shader_bindable.h"
#include "bindable/rasterizer_state_bindable.h"
#include "bindable/sampler_state_bindable.h"
#include "bindable/shader_resource_bindable.h"
#include "bindable/topology_bindable.h"
#include "bindable/vertex_buffer_bindable.h"
#include "bindable/vertex_constant_buffer_bindable.h"
#include "bindable/vertex_input_layout.h"
#include "bindable/vertex_shader_bindable.h"
#include "engine/com_exception.h"
#include "graphics/material_texture.h"
#include "graphics/pixel_shader.h"
#include "graphics/vertex_shader.h"
#include "tests/bindable/recording_device.h"
#include "tests/graphics/gpu_test_support.h"

namespace {

using namespace DirectX;
using gpu_test::GpuTest;
using gpu_test::Rgba;

// The blue clear colour makes undrawn pixels easy to tell from drawn ones.
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kClear{20, 20, 200, 255};

// A tolerance of 1 per channel allows for rounding floats to 8 bits, where 0.5 × 255 = 127.5 can
// land on 127 or 128.
void ExpectNear(Rgba actual, Rgba expected, int tolerance = 1) {
  EXPECT_NEAR(actual.r, expected.r, tolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.g, expected.g, tolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.b, expected.b, tolerance) << actual << " vs " << expected;
  EXPECT_NEAR(actual.a, expected.a, tolerance) << actual << " vs " << expected;
}

// Two clockwise triangles over x0..x1, y0..y1 of clip space, every vertex alike
// but for its position.
std::vector<Vertex> Quad(float x0, float y0, float x1, float y1, const Vertex& like = Vertex()) {
  std::vector<Vertex> vertices(4, like);
  // Depth 0.5 lies inside the 0 to 1 depth range, so the quad is never clipped by depth.
  vertices[0].pos = XMFLOAT3(x0, y0, 0.5f);
  vertices[1].pos = XMFLOAT3(x0, y1, 0.5f);
  vertices[2].pos = XMFLOAT3(x1, y1, 0.5f);
  vertices[3].pos = XMFLOAT3(x1, y0, 0.5f);
  return vertices;
}
// Two triangles share the 0 to 2 diagonal; MeshPipeline adds no index buffer, so callers push one
// built from these indices.
const std::vector<DWORD> kQuadIndices = {0, 1, 2, 0, 2, 3};

class BindableTest : public GpuTest {
 protected:
  void SetUp() override {
    GpuTest::SetUp();
    // If the mesh vertex shader fails to load, the test stops here, since every pipeline and input
    // layout below uses its blob.
    ASSERT_TRUE(vertexShader.Initialize(device, ShaderDesc().SetFilePath(gpu_test::ShaderPath("mesh_vs.cso"))));
  }

  // Copies the buffer back from the GPU so its bytes can be compared with the record it was made
  // from.
  std::vector<std::uint8_t> Contents(ID3D11Buffer* buffer) { return gpu_test::ReadBack(device, context, buffer); }

  template <typename T>
  static std::vector<std::uint8_t> BytesOf(const T& record) {
    // Takes the record's raw bytes, padding included, as the buffer is expected to hold them.
    std::vector<std::uint8_t> bytes(sizeof(T));
    std::memcpy(bytes.data(), &record, sizeof(T));
    return bytes;
  }

  // The mesh vertex shader with identity transforms and white material, the
  // given pixel shader, the Vertex layout, and the vertices as a quad.
  std::vector<std::unique_ptr<Bindable>> MeshPipeline(PixelShader& pixelShader, const std::vector<Vertex>& vertices) {
    CB_VS_VertexShader constants{};
    XMStoreFloat4x4(&constants.worldViewProjection, XMMatrixIdentity());
    constants.diffuse = XMFLOAT4(1, 1, 1, 1);
    std::vector<std::unique_ptr<Bindable>> bindables;
    bindables.push_back(
        std::make_unique<VertexShaderBindable>(device, vertexShader.GetBlob(), vertexShader.GetShader()));
    bindables.push_back(std::make_unique<PixelShaderBindable>(device, pixelShader.GetBlob(), pixelShader.GetShader()));
    bindables.push_back(std::make_unique<InputLayoutBindable>(device, VertexInputLayout(), vertexShader.GetBlob()));
    bindables.push_back(std::make_unique<VertexBufferBindable>(device, vertices));
    bindables.push_back(std::make_unique<TopologyBindable>(device, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST));
    bindables.push_back(std::make_unique<VertexConstantBufferBindable<CB_VS_VertexShader>>(device, constants));
    return bindables;
  }

  void BindAllAndDraw(const std::vector<std::unique_ptr<Bindable>>& bindables, UINT indexCount) {
    // Binds in vector order, then draws from the first index with base vertex 0. It works only if
    // an index buffer bindable is in the list.
    for (const auto& bindable : bindables) bindable->Bind(context);
    context->DrawIndexed(indexCount, 0, 0);
  }

  PixelShader LoadPixelShader(const std::string& name) {
    PixelShader shader;
    // EXPECT rather than ASSERT, because this helper returns a value; a failed load still fails
    // the test.
    EXPECT_TRUE(shader.Initialize(device, ShaderDesc().SetFilePath(gpu_test::ShaderPath(name))));
    return shader;
  }

  // Shared by every pipeline, and each input layout is checked against this shader's blob.
  VertexShader vertexShader;
};

TEST_F(BindableTest, IndexBufferOf36IndicesIs144Bytes) {
  RecordingDevice recording(device);
  std::vector<DWORD> indices(36);
  // Indices run 35 down to 0, so a copy with the wrong order or offset would not match. 36 indices
  // × 4 bytes each = 144.
  for (DWORD i = 0; i < 36; ++i) indices[i] = 35 - i;
  const IndexBufferBindable bindable(&recording, indices);
  EXPECT_EQ(bindable.GetCount(), 36u);
  ASSERT_EQ(recording.Buffers().size(), 1u);
  const D3D11_BUFFER_DESC& desc = recording.Buffers()[0].desc;
  EXPECT_EQ(desc.ByteWidth, 144u);
  EXPECT_EQ(desc.Usage, D3D11_USAGE_DEFAULT);
  EXPECT_EQ(desc.BindFlags, UINT(D3D11_BIND_INDEX_BUFFER));
  EXPECT_EQ(desc.CPUAccessFlags, 0u);
  EXPECT_EQ(desc.StructureByteStride, 4u);
  // Viewing the vector's data as a DWORD[36] lets BytesOf take all 144 bytes at once.
  EXPECT_EQ(Contents(recording.Buffers()[0].buffer.Get()), BytesOf(*reinterpret_cast<DWORD(*)[36]>(indices.data())));
}

TEST_F(BindableTest, VertexBufferOf24VerticesIs1440BytesWithStride60) {
  RecordingDevice recording(device);
  std::vector<Vertex> vertices(24);
  // The first and last fields vary per vertex, so swapped or shifted vertices would show in the
  // memcmp below. 1440 / 24 = 60 bytes per vertex.
  for (int i = 0; i < 24; ++i) vertices[i] = Vertex(float(i), 1, 2, 3, 4, 5, 6, 7, 8, 9, float(-i));
  const VertexBufferBindable bindable(&recording, vertices);
  ASSERT_EQ(recording.Buffers().size(), 1u);
  const D3D11_BUFFER_DESC& desc = recording.Buffers()[0].desc;
  EXPECT_EQ(desc.ByteWidth, 1440u);
  EXPECT_EQ(desc.StructureByteStride, 60u);
  EXPECT_EQ(desc.Usage, D3D11_USAGE_DEFAULT);
  EXPECT_EQ(desc.BindFlags, UINT(D3D11_BIND_VERTEX_BUFFER));
  const std::vector<std::uint8_t> bytes = Contents(recording.Buffers()[0].buffer.Get());
  ASSERT_EQ(bytes.size(), 1440u);
  EXPECT_EQ(std::memcmp(bytes.data(), vertices.data(), 1440), 0);
}

TEST_F(BindableTest, EmptyBuffersFailAsDirect3DFails) {
  try {
    IndexBufferBindable(device, {});
    ADD_FAILURE() << "no exception";
  } catch (const COMException& exception) {
    const std::wstring text = exception.what();
    // rfind(…, 0) == 0 checks that the text starts with the message. The function line must appear
    // further in, and the result code is that of Direct3D.
    EXPECT_EQ(text.rfind(L"Msg: Failed to create index buffer\n", 0), 0u) << text;
    EXPECT_NE(text.find(L"\nFunction: IndexBufferBindable::IndexBufferBindable\n"), std::wstring::npos) << text;
    EXPECT_EQ(exception.GetResult(), E_INVALIDARG);
  }
  EXPECT_THROW(VertexBufferBindable(device, {}), COMException);
}

TEST_F(BindableTest, UpdateCopiesTheWholeRecord) {
  RecordingDevice recording(device);
  CB_VS_VertexShader vertexRecord{};
  VertexConstantBufferBindable<CB_VS_VertexShader> vertexConstants(&recording, vertexRecord);
  CB_PS_PixelShader_Light pixelRecord{};
  PixelConstantBufferBindable<CB_PS_PixelShader_Light> pixelConstants(&recording, pixelRecord);
  ASSERT_EQ(recording.Buffers().size(), 2u);
  // The vertex record is 384 bytes and the pixel record 240. Both buffers are dynamic with CPU
  // write access, so Update can map and overwrite them.
  EXPECT_EQ(recording.Buffers()[0].desc.ByteWidth, 384u);
  EXPECT_EQ(recording.Buffers()[0].desc.Usage, D3D11_USAGE_DYNAMIC);
  EXPECT_EQ(recording.Buffers()[0].desc.CPUAccessFlags, UINT(D3D11_CPU_ACCESS_WRITE));
  EXPECT_EQ(recording.Buffers()[0].desc.BindFlags, UINT(D3D11_BIND_CONSTANT_BUFFER));
  EXPECT_EQ(recording.Buffers()[1].desc.ByteWidth, 240u);
  EXPECT_EQ(Contents(recording.Buffers()[0].buffer.Get()), BytesOf(vertexRecord));

  // Every byte of the record changes, up to the last.
  std::memset(static_cast<void*>(&vertexRecord), 0x5A, sizeof(vertexRecord));
  vertexRecord.textureTransform._44 = 44.0f;
  vertexConstants.Update(context, vertexRecord);
  EXPECT_EQ(Contents(recording.Buffers()[0].buffer.Get()), BytesOf(vertexRecord));

  std::memset(static_cast<void*>(&pixelRecord), 0xA5, sizeof(pixelRecord));
  pixelRecord.directionalLights[2].direction.z = 2.5f;
  // These are distinct values deep inside the light record, so a partial copy would differ from
  // the expected bytes.
  pixelRecord.unused[35] = 7;
  pixelConstants.Update(context, pixelRecord);
  EXPECT_EQ(Contents(recording.Buffers()[1].buffer.Get()), BytesOf(pixelRecord));
}

TEST_F(BindableTest, UpdateOfABufferThatCannotBeMappedThrowsAndLeavesIt) {
  RecordingDevice recording(device);
  const CB_PS_PixelShader_Light before{};
  PixelConstantBufferBindable<CB_PS_PixelShader_Light> constants(&recording, before);
  ID3D11Buffer* buffer = recording.Buffers()[0].buffer.Get();
  D3D11_MAPPED_SUBRESOURCE mapped{};
  // The buffer is left mapped here, so the mapping in Update is expected to fail. A write-discard
  // map leaves the contents undefined, so the original bytes are copied back in.
  ASSERT_EQ(context->Map(buffer, 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped), S_OK);
  std::memcpy(mapped.pData, &before, sizeof(before));
  CB_PS_PixelShader_Light after{};
  after.reserved = XMFLOAT3(1, 2, 3);
  try {
    constants.Update(context, after);
    ADD_FAILURE() << "no exception";
  } catch (const COMException& exception) {
    const std::wstring text = exception.what();
    EXPECT_EQ(text.rfind(L"Msg: Failed to update constant buffer\n", 0), 0u) << text;
    EXPECT_NE(text.find(L"\nFunction: ConstantBufferBindable<struct CB_PS_PixelShader_Light>::Update\n"),
              std::wstring::npos)
        << text;
  }
  // Unmapping before the read-back, the bytes must still equal before, showing the failed Update
  // wrote nothing.
  context->Unmap(buffer, 0);
  EXPECT_EQ(Contents(buffer), BytesOf(before));
}

TEST_F(BindableTest, CreationFailuresThrowWithTheirMessages) {
  D3D11_SAMPLER_DESC tooAnisotropic{};
  tooAnisotropic.Filter = D3D11_FILTER_ANISOTROPIC;
  tooAnisotropic.AddressU = tooAnisotropic.AddressV = tooAnisotropic.AddressW = D3D11_TEXTURE_ADDRESS_WRAP;
  // 17 is above the Direct3D 11 maximum anisotropy of 16, so the sampler cannot be created.
  tooAnisotropic.MaxAnisotropy = 17;
  tooAnisotropic.ComparisonFunc = D3D11_COMPARISON_ALWAYS;
  std::vector<D3D11_INPUT_ELEMENT_DESC> positionOnly = VertexInputLayout();
  // Keeping only the first element leaves inputs of the shader's signature unmatched, so the
  // layout is refused.
  positionOnly.resize(1);
  struct Case {
    const char* name;
    std::function<void()> create;
    std::wstring message;
    std::wstring function;
  };
  // Each creation sits in a lambda, so the temporary is built inside the try below. The expected
  // messages are matched exactly, including the blend message's full stop.
  const Case cases[] = {
      {"blend", [&] { BlendStateBindable(device, nullptr); }, L"Failed to create blend state.",
       L"BlendStateBindable::BlendStateBindable"},
      {"depth", [&] { DepthStencilStateBindable(device, nullptr); }, L"Failed to create depth stencil state",
       L"DepthStencilStateBindable::DepthStencilStateBindable"},
      {"rasterizer", [&] { RasterizerStateBindable(device, nullptr); }, L"Failed to create rasterizer state",
       L"RasterizerStateBindable::RasterizerStateBindable"},
      {"sampler", [&] { SamplerStateBindable(device, &tooAnisotropic); }, L"Failed to create sampler state",
       L"SamplerStateBindable::SamplerStateBindable"},
      {"layout", [&] { InputLayoutBindable(device, positionOnly, vertexShader.GetBlob()); },
       L"Failed to create input layout", L"InputLayoutBindable::InputLayoutBindable"},
      {"vertices", [&] { VertexBufferBindable(device, {}); }, L"Failed to create vertex buffer",
       L"VertexBufferBindable::VertexBufferBindable"},
  };
  for (const Case& c : cases) {
    try {
      c.create();
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const COMException& exception) {
      const std::wstring text = exception.what();
      EXPECT_EQ(text.rfind(L"Msg: " + c.message + L"\n", 0), 0u) << c.name;
      EXPECT_NE(text.find(L"\nFunction: " + c.function + L"\n"), std::wstring::npos) << c.name;
    }
  }
  // The defaults are all accepted.
  EXPECT_NO_THROW(BlendStateBindable{device});
  EXPECT_NO_THROW(DepthStencilStateBindable{device});
  EXPECT_NO_THROW(RasterizerStateBindable{device});
  EXPECT_NO_THROW(SamplerStateBindable{device});
}

TEST_F(BindableTest, VertexLayoutReadsEachFieldAtItsOffset) {
  Vertex like(0, 0, 0, 0.5f, 0.7f, 0.9f, 0.25f, 0.75f, 0.125f, 0.1f, 0.3f);
  like.color = XMFLOAT4(0.2f, 0.4f, 0.6f, 0.8f);
  const std::vector<Vertex> vertices = Quad(-1, -1, 1, 1, like);
  // Each expected channel is one of like's values times 255. For example, the colour 0.2, 0.4,
  // 0.6, 0.8 gives 51, 102, 153, 204, and 0.1 × 255 = 25.5 is read as 26 within the tolerance. A
  // field read at the wrong offset would give other numbers.
  const std::pair<const char*, Rgba> cases[] = {
      {"vertex_color_ps.cso", {51, 102, 153, 204}},
      {"texcoord_normal_ps.cso", {26, 77, 128, 179}},
      {"normal_tangent_ps.cso", {230, 64, 191, 32}},
  };
  for (const auto& [shaderName, expected] : cases) {
    PixelShader pixelShader = LoadPixelShader(shaderName);
    auto bindables = MeshPipeline(pixelShader, vertices);
    bindables.push_back(std::make_unique<IndexBufferBindable>(device, kQuadIndices));
    // A fresh 4 × 4 target per shader; pixel 2, 2 lies inside the quad, which covers the whole
    // target.
    const Target target = BindTarget(4, 4, kBlack);
    BindAllAndDraw(bindables, 6);
    SCOPED_TRACE(shaderName);
    ExpectNear(At(Pixels(target), target, 2, 2), expected);
  }
}

TEST_F(BindableTest, TriangleDrawnThroughBindablesAppearsInTheFrame) {
  PixelShader pixelShader = LoadPixelShader("textured_ps.cso");
  const Color texel(200, 100, 50, 255);
  const MaterialTexture texture(device, &texel, TextureType_Diffuse, 0);

  // The buffer's world-view-projection halves the triangle; it is stored transposed.
  CB_VS_VertexShader vertexConstants{};
  XMStoreFloat4x4(&vertexConstants.worldViewProjection, XMMatrixTranspose(XMMatrixScaling(0.5f, 0.5f, 1.0f)));
  vertexConstants.diffuse = XMFLOAT4(1, 1, 1, 1);
  CB_PS_PixelShader_Light lights{};
  lights.directionalLights[0].diffuse = XMFLOAT4(0.5f, 1.0f, 1.0f, 1.0f);

  std::vector<Vertex> vertices = Quad(-1, -1, 1, 1);
  std::vector<std::unique_ptr<Bindable>> bindables;
  bindables.push_back(std::make_unique<VertexShaderBindable>(device, vertexShader.GetBlob(), vertexShader.GetShader()));
  bindables.push_back(std::make_unique<PixelShaderBindable>(device, pixelShader.GetBlob(), pixelShader.GetShader()));
  bindables.push_back(std::make_unique<InputLayoutBindable>(device, VertexInputLayout(), vertexShader.GetBlob()));
  bindables.push_back(std::make_unique<VertexBufferBindable>(device, vertices));
  auto indices = std::make_unique<IndexBufferBindable>(device, std::vector<DWORD>{0, 1, 2});  // the upper-left half
  // The count is read before the move, since indices is empty afterwards.
  const UINT count = indices->GetCount();
  bindables.push_back(std::move(indices));
  bindables.push_back(std::make_unique<TopologyBindable>(device, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST));
  bindables.push_back(std::make_unique<VertexConstantBufferBindable<CB_VS_VertexShader>>(device, vertexConstants));
  bindables.push_back(std::make_unique<PixelConstantBufferBindable<CB_PS_PixelShader_Light>>(device, lights));
  bindables.push_back(std::make_unique<ShaderResourceBindable>(device, texture.GetTextureResourceViewAddress()));
  bindables.push_back(std::make_unique<SamplerStateBindable>(device));
  bindables.push_back(std::make_unique<RasterizerStateBindable>(device));
  bindables.push_back(std::make_unique<DepthStencilStateBindable>(device));
  bindables.push_back(std::make_unique<BlendStateBindable>(device));

  const Target target = BindTarget(64, 64, kClear);
  BindAllAndDraw(bindables, count);
  const std::vector<Rgba> pixels = Pixels(target);
  // The texel 200, 100, 50 times the light's diffuse 0.5, 1, 1 gives 100, 100, 50.
  const Rgba drawn{100, 100, 50, 255};
  // Halved, the triangle's corners are at pixels (16, 48), (16, 16) and (48, 16). Pixel (20, 20)
  // lies inside it, while (40, 40) lies beyond the diagonal.
  ExpectNear(At(pixels, target, 20, 20), drawn);  // inside the halved triangle, upper left
  EXPECT_EQ(At(pixels, target, 40, 40), kClear);  // its other half was not drawn
  EXPECT_EQ(At(pixels, target, 5, 5), kClear);    // outside the halved square
  EXPECT_EQ(At(pixels, target, 60, 32), kClear);
}

TEST_F(BindableTest, DefaultBlendWritesEveryChannelWithoutBlending) {
  PixelShader pixelShader = LoadPixelShader("vertex_color_ps.cso");
  Vertex halfRed;
  halfRed.color = XMFLOAT4(1.0f, 0.0f, 0.0f, 0.5f);
  auto bindables = MeshPipeline(pixelShader, Quad(-1, -1, 1, 1, halfRed));
  bindables.push_back(std::make_unique<IndexBufferBindable>(device, kQuadIndices));

  const Target plain = BindTarget(4, 4, kClear);
  // The temporary is destroyed after Bind, and the context keeps the state bound for the draw.
  BlendStateBindable(device).Bind(context);
  BindAllAndDraw(bindables, 6);
  // With no blending the source is written as is, so alpha 0.5 becomes 128 over the blue clear
  // colour.
  ExpectNear(At(Pixels(plain), plain, 1, 1), Rgba{255, 0, 0, 128});

  D3D11_BLEND_DESC alphaBlend{};
  alphaBlend.RenderTarget[0] = {TRUE,
                                D3D11_BLEND_SRC_ALPHA,
                                D3D11_BLEND_INV_SRC_ALPHA,
                                D3D11_BLEND_OP_ADD,
                                D3D11_BLEND_ONE,
                                D3D11_BLEND_ZERO,
                                D3D11_BLEND_OP_ADD,
                                D3D11_COLOR_WRITE_ENABLE_ALL};
  const Target blended = BindTarget(4, 4, kClear);
  BlendStateBindable(device, &alphaBlend).Bind(context);
  BindAllAndDraw(bindables, 6);
  // With source alpha 0.5, red = 255 × 0.5 + 20 × 0.5 = 137.5, green = 20 × 0.5 = 10 and blue =
  // 200 × 0.5 = 100. Alpha is ONE × 0.5 + ZERO, giving 128, and the tolerance of 2 covers the
  // rounding.
  ExpectNear(At(Pixels(blended), blended, 1, 1), Rgba{138, 10, 100, 128}, 2);
}

}  // namespace
