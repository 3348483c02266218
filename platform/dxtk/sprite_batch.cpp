/*
 * Batches textured quads for Direct3D 11. The constructor builds the buffers, shaders and default
 * states once. Begin records the states and transform for a batch, and each Draw overload works
 * out a source rectangle and scale and calls Queue, which appends one Sprite and four vertices.
 * End binds the pipeline once, uploads the vertices in chunks of up to 2048 sprites, issues one
 * DrawIndexed per run of consecutive sprites that share a texture, in the order they were queued,
 * and then empties the queue. Calls must go Begin, Draw..., End; Draw or End outside a Begin, or a
 * second Begin, throws std::logic_error.
 */
#include "platform/dxtk/sprite_batch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>

namespace DirectX {

namespace {

using Microsoft::WRL::ComPtr;

// A chunk of 2048 sprites uses 8192 vertices, which 16-bit indices can address. The vertex buffer
// is 8192 * 36 = 294912 bytes.
constexpr std::uint32_t kMaxBatchSprites = 2048;
constexpr std::uint32_t kVerticesPerSprite = 4;
constexpr std::uint32_t kIndicesPerSprite = 6;

// These asserts tie the struct to the input layout below, whose offsets 0, 12 and 28 must match
// the struct's fields.
static_assert(sizeof(SpriteBatch::Vertex) == 36, "the input layout below describes 36-byte vertices");
static_assert(offsetof(SpriteBatch::Vertex, color) == 12 && offsetof(SpriteBatch::Vertex, texCoord) == 28);
static_assert(kMaxBatchSprites * kVerticesPerSprite <= 65536, "indices are 16-bit");

// GLSL source passed as text. Transform sits at binding 0, the constant-buffer slot BindPipeline
// fills, and each position is multiplied as a row vector by it.
constexpr char kVertexShader[] = R"(#version 450
#pragma shader_stage(vertex)
layout(std140, binding = 0) uniform CB_SpriteBatch { mat4 Transform; };
in vec3 POSITION;
in vec4 COLOR;
in vec2 TEXCOORD;
layout(location = 0) out vec4 spriteColor;
layout(location = 1) out vec2 spriteTexCoord;
void main() {
  gl_Position = vec4(POSITION, 1.0) * Transform;
  spriteColor = COLOR;
  spriteTexCoord = TEXCOORD;
}
)";

// Multiplies the sampled texel by the vertex color, so a color of (1, 1, 1, 1) leaves the texel
// unchanged. The texture and sampler use slot 0, the slot that DrawRun and BindPipeline bind.
constexpr char kPixelShader[] = R"(#version 450
#pragma shader_stage(fragment)
layout(binding = 0) uniform sampler2D SpriteTexture;
layout(location = 0) in vec4 spriteColor;
layout(location = 1) in vec2 spriteTexCoord;
layout(location = 0) out vec4 outColor;
void main() { outColor = texture(SpriteTexture, spriteTexCoord) * spriteColor; }
)";

// Turns a failed creation into an exception, so a SpriteBatch either has every object or is never
// constructed. The ComPtr members created so far are released as the constructor unwinds.
void Check(HRESULT result, const char* what) {
  if (FAILED(result)) throw std::runtime_error(std::string("SpriteBatch: failed to create the ") + what);
}

}  // namespace

SpriteBatch::SpriteBatch(ID3D11DeviceContext* deviceContext) : m_context(deviceContext) {
  if (deviceContext == nullptr) throw std::invalid_argument("SpriteBatch: no device context");
  ComPtr<ID3D11Device> device;
  deviceContext->GetDevice(device.GetAddressOf());
  if (!device) throw std::runtime_error("SpriteBatch: the context has no device");

  // The vertex buffer holds one chunk, and it is dynamic with CPU write access so End can refill
  // it with WRITE_DISCARD for each chunk.
  D3D11_BUFFER_DESC vertexDesc{kMaxBatchSprites * kVerticesPerSprite * sizeof(Vertex),
                               D3D11_USAGE_DYNAMIC,
                               D3D11_BIND_VERTEX_BUFFER,
                               D3D11_CPU_ACCESS_WRITE,
                               0,
                               0};
  Check(device->CreateBuffer(&vertexDesc, nullptr, m_vertexBuffer.GetAddressOf()), "vertex buffer");

  std::vector<std::uint16_t> indices;
  indices.reserve(kMaxBatchSprites * kIndicesPerSprite);
  // Queue numbers the corners 0 top-left, 1 top-right, 2 bottom-left and 3 bottom-right, so each
  // sprite becomes triangles (0,1,2) and (1,3,2). Example: sprite 1 has base 4 and indices
  // 4,5,6,5,7,6. The pattern never changes, so the buffer is immutable.
  for (std::uint32_t sprite = 0; sprite < kMaxBatchSprites; ++sprite) {
    const auto base = static_cast<std::uint16_t>(sprite * kVerticesPerSprite);
    for (std::uint16_t corner : {0, 1, 2, 1, 3, 2}) indices.push_back(static_cast<std::uint16_t>(base + corner));
  }
  D3D11_BUFFER_DESC indexDesc{static_cast<UINT>(indices.size() * sizeof(std::uint16_t)),
                              D3D11_USAGE_IMMUTABLE,
                              D3D11_BIND_INDEX_BUFFER,
                              0,
                              0,
                              0};
  D3D11_SUBRESOURCE_DATA indexData{indices.data(), 0, 0};
  Check(device->CreateBuffer(&indexDesc, &indexData, m_indexBuffer.GetAddressOf()), "index buffer");

  // Holds the single combined matrix: 16 floats, 64 bytes.
  D3D11_BUFFER_DESC constantDesc{
      sizeof(XMFLOAT4X4), D3D11_USAGE_DYNAMIC, D3D11_BIND_CONSTANT_BUFFER, D3D11_CPU_ACCESS_WRITE, 0, 0};
  Check(device->CreateBuffer(&constantDesc, nullptr, m_constantBuffer.GetAddressOf()), "constant buffer");

  // `sizeof - 1` drops the terminating null from the source length.
  Check(device->CreateVertexShader(kVertexShader, sizeof kVertexShader - 1, nullptr, m_vertexShader.GetAddressOf()),
        "vertex shader");
  Check(device->CreatePixelShader(kPixelShader, sizeof kPixelShader - 1, nullptr, m_pixelShader.GetAddressOf()),
        "pixel shader");
  const D3D11_INPUT_ELEMENT_DESC elements[] = {
      {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
      {"COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
      {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 28, D3D11_INPUT_PER_VERTEX_DATA, 0},
  };
  // The layout is checked against the vertex shader text, so the element names must match its
  // inputs.
  Check(device->CreateInputLayout(elements, 3, kVertexShader, sizeof kVertexShader - 1, m_inputLayout.GetAddressOf()),
        "input layout");

  // ONE and INV_SRC_ALPHA blend for premultiplied alpha: the result is src + dst * (1 - srcA).
  // Example: a texel with alpha 0.25 keeps 0.75 of the pixel behind it.
  D3D11_BLEND_DESC blend{};
  blend.RenderTarget[0] = {TRUE,
                           D3D11_BLEND_ONE,
                           D3D11_BLEND_INV_SRC_ALPHA,
                           D3D11_BLEND_OP_ADD,
                           D3D11_BLEND_ONE,
                           D3D11_BLEND_INV_SRC_ALPHA,
                           D3D11_BLEND_OP_ADD,
                           D3D11_COLOR_WRITE_ENABLE_ALL};
  Check(device->CreateBlendState(&blend, m_defaultBlend.GetAddressOf()), "blend state");

  // Linear filtering with clamped addressing keeps the edge texels from wrapping to the far side.
  // MaxLOD set to the float maximum leaves every mip level usable.
  D3D11_SAMPLER_DESC sampler{};
  sampler.Filter = D3D11_FILTER_MIN_MAG_MIP_LINEAR;
  sampler.AddressU = sampler.AddressV = sampler.AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
  sampler.MaxAnisotropy = 1;
  sampler.ComparisonFunc = D3D11_COMPARISON_NEVER;
  sampler.MaxLOD = D3D11_FLOAT32_MAX;
  Check(device->CreateSamplerState(&sampler, m_defaultSampler.GetAddressOf()), "sampler state");

  // With the depth test off and no depth writes, sprites cover one another in submission order;
  // layerDepth reaches only the position's z.
  D3D11_DEPTH_STENCIL_DESC depth{};
  depth.DepthEnable = FALSE;
  depth.DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ZERO;
  depth.DepthFunc = D3D11_COMPARISON_LESS_EQUAL;
  depth.StencilReadMask = D3D11_DEFAULT_STENCIL_READ_MASK;
  depth.StencilWriteMask = D3D11_DEFAULT_STENCIL_WRITE_MASK;
  depth.FrontFace =
      depth.BackFace = {D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP, D3D11_COMPARISON_ALWAYS};
  Check(device->CreateDepthStencilState(&depth, m_defaultDepth.GetAddressOf()), "depth-stencil state");

  D3D11_RASTERIZER_DESC rasterizer{};
  rasterizer.FillMode = D3D11_FILL_SOLID;
  // With no culling, mirrored quads from flips or negative scales, whose winding is reversed,
  // still draw.
  rasterizer.CullMode = D3D11_CULL_NONE;
  rasterizer.DepthClipEnable = TRUE;
  Check(device->CreateRasterizerState(&rasterizer, m_defaultRasterizer.GetAddressOf()), "rasterizer state");

  // Reserving one chunk up front means a batch of up to 2048 sprites never reallocates.
  m_sprites.reserve(kMaxBatchSprites);
  m_vertices.reserve(std::size_t{kMaxBatchSprites} * kVerticesPerSprite);
  m_transform = XMMatrixIdentity();
}

SpriteBatch::~SpriteBatch() = default;

void SpriteBatch::Begin(SpriteSortMode sortMode, ID3D11BlendState* blendState, ID3D11SamplerState* samplerState,
                        ID3D11DepthStencilState* depthStencilState, ID3D11RasterizerState* rasterizerState,
                        std::function<void()> setCustomShaders, FXMMATRIX transformMatrix) {
  // This check comes before any state changes, so a second Begin leaves the open batch as it was.
  if (m_begun) throw std::logic_error("SpriteBatch: Begin called twice without End");
  m_begun = true;
  // A null state selects the default built in the constructor. The raw pointers are not AddRef'd,
  // so the caller's states must live until End.
  m_blend = blendState != nullptr ? blendState : m_defaultBlend.Get();
  m_sampler = samplerState != nullptr ? samplerState : m_defaultSampler.Get();
  m_depth = depthStencilState != nullptr ? depthStencilState : m_defaultDepth.Get();
  m_rasterizer = rasterizerState != nullptr ? rasterizerState : m_defaultRasterizer.Get();
  // The callback runs after the batch's own shaders are bound, so it can replace them.
  m_setCustomShaders = std::move(setCustomShaders);
  m_transform = transformMatrix;
}

void SpriteBatch::SetViewport(const D3D11_VIEWPORT& viewport) {
  // Once set, this viewport is used by every later End instead of the one bound on the context.
  m_viewport = viewport;
  m_hasViewport = true;
}

// Caches one view's size so that runs of the same texture skip GetResource and GetDesc. The
// returned reference is to the cache and is replaced by the next lookup of a different view. A
// view whose resource is not a 2D texture throws.
const SpriteBatch::TextureSize& SpriteBatch::SizeOf(ID3D11ShaderResourceView* texture) {
  if (texture == m_lastTexture.view) return m_lastTexture;
  ComPtr<ID3D11Resource> resource;
  texture->GetResource(resource.GetAddressOf());
  ComPtr<ID3D11Texture2D> texture2D;
  if (!resource || FAILED(resource.As(texture2D.GetAddressOf()))) {
    throw std::invalid_argument("SpriteBatch: the view is not of a 2D texture");
  }
  D3D11_TEXTURE2D_DESC desc{};
  texture2D->GetDesc(&desc);
  m_lastTexture = TextureSize{texture, static_cast<float>(desc.Width), static_cast<float>(desc.Height)};
  return m_lastTexture;
}

// Builds the four corners from the corner index: u = corner & 1 and v = corner >> 1. Each corner
// is offset from the origin, scaled, then rotated about (x, y). Example: sourceWidth 32, originX
// 16, scaleX 2 and no rotation at x = 100 put the corners at 68 and 132.
void SpriteBatch::Queue(ID3D11ShaderResourceView* texture, float x, float y, float sourceX, float sourceY,
                        float sourceWidth, float sourceHeight, FXMVECTOR color, float rotation, float originX,
                        float originY, float scaleX, float scaleY, SpriteEffects effects, float layerDepth) {
  const TextureSize& size = SizeOf(texture);
  // A rotation of 0 keeps the exact identity and skips the trig call.
  float sine = 0.0f, cosine = 1.0f;
  if (rotation != 0.0f) XMScalarSinCos(&sine, &cosine, rotation);
  const bool flipX = (effects & SpriteEffects_FlipHorizontally) != 0;
  const bool flipY = (effects & SpriteEffects_FlipVertically) != 0;

  // m_sprites and m_vertices grow together, four vertices per sprite, which End's chunk offsets
  // rely on.
  m_sprites.push_back(Sprite{texture});
  for (int corner = 0; corner < 4; ++corner) {
    const float u = static_cast<float>(corner & 1), v = static_cast<float>(corner >> 1);
    const float localX = (u * sourceWidth - originX) * scaleX;
    const float localY = (v * sourceHeight - originY) * scaleY;
    Vertex vertex;
    vertex.position[0] = x + localX * cosine - localY * sine;
    vertex.position[1] = y + localX * sine + localY * cosine;
    vertex.position[2] = layerDepth;
    // The color is copied as four floats straight from the vector.
    std::memcpy(vertex.color, color.f, sizeof vertex.color);
    // Texture coordinates are the source rectangle divided by the texture size. A flip swaps u for
    // 1 - u, so the corner's position stays put while it takes the opposite edge of the rectangle.
    // Example: a source of 0..32 in a 64-wide texture gives u 0.5 on the right, or 0 when flipped.
    vertex.texCoord[0] = (sourceX + (flipX ? 1.0f - u : u) * sourceWidth) / size.width;
    vertex.texCoord[1] = (sourceY + (flipY ? 1.0f - v : v) * sourceHeight) / size.height;
    m_vertices.push_back(vertex);
  }
}

void SpriteBatch::Draw(ID3D11ShaderResourceView* texture, const XMFLOAT2& position, FXMVECTOR color) {
  // Forwards without a source rectangle, so the whole texture is drawn with the remaining
  // defaults.
  Draw(texture, position, nullptr, color);
}

void SpriteBatch::Draw(ID3D11ShaderResourceView* texture, const XMFLOAT2& position, const RECT* sourceRectangle,
                       FXMVECTOR color, float rotation, const XMFLOAT2& origin, float scale, SpriteEffects effects,
                       float layerDepth) {
  // A single scale is applied equally to both axes.
  Draw(texture, position, sourceRectangle, color, rotation, origin, XMFLOAT2(scale, scale), effects, layerDepth);
}

void SpriteBatch::Draw(ID3D11ShaderResourceView* texture, const XMFLOAT2& position, const RECT* sourceRectangle,
                       FXMVECTOR color, float rotation, const XMFLOAT2& origin, const XMFLOAT2& scale,
                       SpriteEffects effects, float layerDepth) {
  if (!m_begun) throw std::logic_error("SpriteBatch: Draw called without Begin");
  if (texture == nullptr) throw std::invalid_argument("SpriteBatch: no texture");
  float sourceX = 0.0f, sourceY = 0.0f, sourceWidth = 0.0f, sourceHeight = 0.0f;
  // A RECT becomes its position and size in texels; with no rectangle, the whole texture is the
  // source.
  if (sourceRectangle != nullptr) {
    sourceX = static_cast<float>(sourceRectangle->left);
    sourceY = static_cast<float>(sourceRectangle->top);
    sourceWidth = static_cast<float>(sourceRectangle->right - sourceRectangle->left);
    sourceHeight = static_cast<float>(sourceRectangle->bottom - sourceRectangle->top);
  } else {
    const TextureSize& size = SizeOf(texture);
    sourceWidth = size.width;
    sourceHeight = size.height;
  }
  Queue(texture, position.x, position.y, sourceX, sourceY, sourceWidth, sourceHeight, color, rotation, origin.x,
        origin.y, scale.x, scale.y, effects, layerDepth);
}

// Fits the whole texture into the rectangle by scaling. Example: a 64 x 32 texture into a 128 x
// 128 rectangle gets scale 2 and 4.
void SpriteBatch::Draw(ID3D11ShaderResourceView* texture, const RECT& destinationRectangle, FXMVECTOR color) {
  if (!m_begun) throw std::logic_error("SpriteBatch: Draw called without Begin");
  if (texture == nullptr) throw std::invalid_argument("SpriteBatch: no texture");
  const TextureSize& size = SizeOf(texture);
  const float width = static_cast<float>(destinationRectangle.right - destinationRectangle.left);
  const float height = static_cast<float>(destinationRectangle.bottom - destinationRectangle.top);
  Queue(texture, static_cast<float>(destinationRectangle.left), static_cast<float>(destinationRectangle.top), 0.0f,
        0.0f, size.width, size.height, color, 0.0f, 0.0f, 0.0f, width / size.width, height / size.height,
        SpriteEffects_None, 0.0f);
}

void SpriteBatch::BindPipeline() {
  D3D11_VIEWPORT viewport = m_viewport;
  // Without SetViewport, the first viewport bound on the context is used.
  if (!m_hasViewport) {
    UINT count = 1;
    m_context->RSGetViewports(&count, &viewport);
    if (count == 0) throw std::logic_error("SpriteBatch: no viewport is bound");
  }
  // Pixels of the viewport (y down) to clip space (y up).
  const XMMATRIX toClip(XMVectorSet(2.0f / viewport.Width, 0, 0, 0), XMVectorSet(0, -2.0f / viewport.Height, 0, 0),
                        XMVectorSet(0, 0, 1, 0), XMVectorSet(-1, 1, 0, 1));
  D3D11_MAPPED_SUBRESOURCE mapped{};
  // WRITE_DISCARD replaces the whole 64-byte buffer on each End.
  if (FAILED(m_context->Map(m_constantBuffer.Get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped))) {
    throw std::runtime_error("SpriteBatch: cannot write the transform");
  }
  // m_transform is applied first, in pixels, then toClip. The product is stored transposed to
  // match the shader's vec4 * Transform product.
  XMStoreFloat4x4(static_cast<XMFLOAT4X4*>(mapped.pData), XMMatrixTranspose(XMMatrixMultiply(m_transform, toClip)));
  m_context->Unmap(m_constantBuffer.Get(), 0);

  const UINT stride = sizeof(Vertex), offset = 0;
  m_context->IASetInputLayout(m_inputLayout.Get());
  m_context->IASetVertexBuffers(0, 1, m_vertexBuffer.GetAddressOf(), &stride, &offset);
  m_context->IASetIndexBuffer(m_indexBuffer.Get(), DXGI_FORMAT_R16_UINT, 0);
  m_context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
  m_context->VSSetShader(m_vertexShader.Get(), nullptr, 0);
  m_context->GSSetShader(nullptr, nullptr, 0);
  m_context->PSSetShader(m_pixelShader.Get(), nullptr, 0);
  m_context->VSSetConstantBuffers(0, 1, m_constantBuffer.GetAddressOf());
  m_context->PSSetSamplers(0, 1, &m_sampler);
  m_context->OMSetBlendState(m_blend, nullptr, 0xFFFFFFFFu);
  m_context->OMSetDepthStencilState(m_depth, 0);
  m_context->RSSetState(m_rasterizer);
  // Called last so it overrides anything bound above.
  if (m_setCustomShaders) m_setCustomShaders();
}

// firstSprite counts from the start of the current chunk, because the vertex buffer holds only
// that chunk. The base vertex stays 0, since the indices already add sprite * 4. Example:
// firstSprite 3 with count 2 draws 12 indices from index 18, which are vertices 12 to 19.
void SpriteBatch::DrawRun(ID3D11ShaderResourceView* texture, std::uint32_t firstSprite, std::uint32_t spriteCount) {
  m_context->PSSetShaderResources(0, 1, &texture);
  m_context->DrawIndexed(spriteCount * kIndicesPerSprite, firstSprite * kIndicesPerSprite, 0);
}

void SpriteBatch::End() {
  if (!m_begun) throw std::logic_error("SpriteBatch: End called without Begin");
  m_begun = false;
  // An empty batch binds nothing and draws nothing.
  if (m_sprites.empty()) return;
  BindPipeline();

  const auto total = static_cast<std::uint32_t>(m_sprites.size());
  // Example: 5000 queued sprites are drawn in chunks of 2048, 2048 and 904.
  for (std::uint32_t chunk = 0; chunk < total; chunk += kMaxBatchSprites) {
    const std::uint32_t count = std::min(kMaxBatchSprites, total - chunk);
    D3D11_MAPPED_SUBRESOURCE mapped{};
    // If the buffer cannot be mapped, drawing stops there, and the queue is still cleared below.
    if (FAILED(m_context->Map(m_vertexBuffer.Get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped))) break;
    std::memcpy(mapped.pData, &m_vertices[std::size_t{chunk} * kVerticesPerSprite],
                std::size_t{count} * kVerticesPerSprite * sizeof(Vertex));
    m_context->Unmap(m_vertexBuffer.Get(), 0);

    std::uint32_t runStart = 0;
    // i runs up to count so the last run is flushed as well. Example: textures A B A A draw as
    // runs (0,1), (1,1) and (2,2). A run never crosses a chunk boundary, because runStart starts
    // over in each chunk.
    for (std::uint32_t i = 1; i <= count; ++i) {
      if (i == count || m_sprites[chunk + i].texture != m_sprites[chunk + runStart].texture) {
        DrawRun(m_sprites[chunk + runStart].texture, runStart, i - runStart);
        runStart = i;
      }
    }
  }
  m_sprites.clear();
  m_vertices.clear();
  // Resetting the cache makes the next batch look up each view's size again instead of matching a
  // pointer from this one.
  m_lastTexture = TextureSize{};
}

}  // namespace DirectX
