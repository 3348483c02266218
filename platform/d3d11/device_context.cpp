/*
 * Records the pipeline state that callers bind and turns it into one gl_backend::DrawState
 * (m_draw), which draw and clear calls hand to the GL context's drawer. Each setter keeps the
 * layer's own object, which holds a reference, and copies that object's GL handle into m_draw, so
 * the two stay in step. A null object, or one of another implementation, unbinds its slot, and
 * blend, depth-stencil, rasterizer and sampler slots then fall back to defaults made in the
 * constructor. Reading and writing the same texture is kept apart: binding a target unbinds shader
 * resources of its texture, and a resource whose texture is a bound target is refused.
 */
#include "platform/d3d11/device_context.h"

#include <algorithm>

#include "platform/d3d11/description_checks.h"
#include "platform/d3d11/gl_drawer.h"
#include "platform/d3d11/gl_format.h"
#include "platform/d3d11/texture_2d.h"

namespace d3d11_layer {
namespace {

using Microsoft::WRL::ComPtr;

// The only map flag Map lets through; any other bit makes Map return E_INVALIDARG.
constexpr UINT kMapDoNotWait = 0x100000;

// Objects of another implementation are taken as null.
template <typename Concrete, typename Interface>
Concrete* Implementation(Interface* object) {
  // dynamic_cast gives null for an interface not made by this layer, so passing such an object
  // unbinds the slot as passing null does.
  return object != nullptr ? dynamic_cast<Concrete*>(object) : nullptr;
}

// True only for a buffer that has a GL object and was created with this bind flag; callers bind
// null otherwise.
bool BindsAs(const Buffer* buffer, UINT bindFlag) {
  return buffer != nullptr && buffer->Gl() != nullptr && (buffer->Desc().BindFlags & bindFlag) != 0;
}

// Formats match when equal or when both are one of the two 24/8 depth formats, so a
// D24_UNORM_S8_UINT texture and an R24G8_TYPELESS texture can be copied into each other.
bool SameStorage(DXGI_FORMAT a, DXGI_FORMAT b) {
  auto depth = [](DXGI_FORMAT f) { return f == DXGI_FORMAT_D24_UNORM_S8_UINT || f == DXGI_FORMAT_R24G8_TYPELESS; };
  return a == b || (depth(a) && depth(b));
}

}  // namespace

DeviceContext::DeviceContext(std::shared_ptr<const DeviceLink> link, std::shared_ptr<gl_backend::GlContext> gl)
    : DeviceChild(link), m_gl(std::move(gl)) {
  // The defaults must exist before ClearState, which points m_draw at their GL states.
  m_defaultBlend.Attach(new BlendState(link, DefaultBlendDesc()));
  m_defaultDepthStencil.Attach(new DepthStencilState(link, DefaultDepthStencilDesc()));
  m_defaultRasterizer.Attach(new RasterizerState(link, DefaultRasterizerDesc()));
  m_defaultSampler = gl_backend::GlSampler::Create(m_gl, DefaultSamplerDesc());
  ClearState();
}

DeviceContext::~DeviceContext() = default;

// Drops every reference the context holds and rebuilds m_draw from scratch.
void DeviceContext::ClearState() {
  m_vertexShader = nullptr;
  m_geometryShader = nullptr;
  m_pixelShader = nullptr;
  m_inputLayout = nullptr;
  for (auto& buffer : m_vertexBuffers) buffer = nullptr;
  m_indexBuffer = nullptr;
  for (auto& buffer : m_constantBuffers) buffer = nullptr;
  for (auto& view : m_shaderResources) view = nullptr;
  for (auto& sampler : m_samplers) sampler = nullptr;
  m_blend = nullptr;
  m_depthStencil = nullptr;
  m_rasterizer = nullptr;
  for (auto& view : m_renderTargets) view = nullptr;
  m_depthStencilView = nullptr;

  m_draw = gl_backend::DrawState{};
  // Every texture unit starts with the default sampler and blend, depth-stencil and rasterizer
  // point at the defaults, so m_draw never holds null for them; Draw and NoteStencilWrites
  // dereference them without a check.
  m_draw.samplers.fill(m_defaultSampler.get());
  m_draw.blend = &m_defaultBlend->Gl();
  m_draw.blendFactor = {1.0f, 1.0f, 1.0f, 1.0f};
  m_draw.depthStencil = &m_defaultDepthStencil->Gl();
  m_draw.rasterizer = &m_defaultRasterizer->Gl();
}

// ---------------------------------------------------------------------------
// Shaders and their resources

void DeviceContext::VSSetShader(ID3D11VertexShader* shader, ID3D11ClassInstance* const*, UINT) {
  // Class instances are ignored; only the shader itself is bound.
  m_vertexShader = Implementation<VertexShaderObject>(shader);
  m_draw.vertexShader = m_vertexShader ? m_vertexShader->Gl() : nullptr;
}

void DeviceContext::GSSetShader(ID3D11GeometryShader* shader, ID3D11ClassInstance* const*, UINT) {
  m_geometryShader = Implementation<GeometryShaderObject>(shader);
  m_draw.geometryShader = m_geometryShader ? m_geometryShader->Gl() : nullptr;
}

void DeviceContext::GSGetShader(ID3D11GeometryShader** shader, ID3D11ClassInstance**, UINT* numInstances) {
  // The count is zeroed even when no shader pointer is given, as no class instances are ever
  // bound.
  if (numInstances != nullptr) *numInstances = 0;
  if (shader == nullptr) return;
  ID3D11GeometryShader* bound = m_geometryShader.Get();
  // The caller gets its own reference, which it must release.
  if (bound != nullptr) bound->AddRef();
  *shader = bound;
}

void DeviceContext::PSSetShader(ID3D11PixelShader* shader, ID3D11ClassInstance* const*, UINT) {
  m_pixelShader = Implementation<PixelShaderObject>(shader);
  m_draw.pixelShader = m_pixelShader ? m_pixelShader->Gl() : nullptr;
}

void DeviceContext::SetConstantBuffers(ShaderStage stage, UINT startSlot, UINT numBuffers,
                                       ID3D11Buffer* const* buffers) {
  // The whole call is ignored when the range goes past the stage's slots; comparing with the room
  // left avoids overflowing startSlot + numBuffers. For example, startSlot = count − 1 with two
  // buffers is refused.
  if (startSlot >= kConstantBufferSlotsPerStage || numBuffers > kConstantBufferSlotsPerStage - startSlot) return;
  for (UINT i = 0; i < numBuffers; ++i) {
    // Each stage's slots map to their own bindings in one shared array, so m_constantBuffers and
    // m_draw are indexed by binding, not slot.
    const UINT binding = ConstantBufferBinding(stage, startSlot + i);
    Buffer* buffer = buffers != nullptr ? Implementation<Buffer>(buffers[i]) : nullptr;
    // A buffer not created for constant use is bound as null.
    if (!BindsAs(buffer, D3D11_BIND_CONSTANT_BUFFER)) buffer = nullptr;
    m_constantBuffers[binding] = buffer;
    m_draw.constantBuffers[binding] = buffer != nullptr ? buffer->Gl() : nullptr;
  }
}

void DeviceContext::VSSetConstantBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers) {
  SetConstantBuffers(ShaderStage::Vertex, startSlot, numBuffers, buffers);
}

void DeviceContext::GSSetConstantBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers) {
  SetConstantBuffers(ShaderStage::Geometry, startSlot, numBuffers, buffers);
}

void DeviceContext::PSSetConstantBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers) {
  SetConstantBuffers(ShaderStage::Pixel, startSlot, numBuffers, buffers);
}

void DeviceContext::PSSetShaderResources(UINT startSlot, UINT numViews, ID3D11ShaderResourceView* const* views) {
  // Checked against Direct3D's limit first; a range Direct3D accepts but this layer has fewer
  // slots for is bound up to the layer's last slot.
  if (startSlot >= D3D11_COMMONSHADER_INPUT_RESOURCE_SLOT_COUNT ||
      numViews > D3D11_COMMONSHADER_INPUT_RESOURCE_SLOT_COUNT - startSlot) {
    return;
  }
  for (UINT i = 0; i < numViews; ++i) {
    const UINT slot = startSlot + i;
    if (slot >= kShaderResourceSlotCount) break;  // no shader of this layer can read it
    ShaderResourceView* view = views != nullptr ? Implementation<ShaderResourceView>(views[i]) : nullptr;
    // A texture being drawn into cannot be read at the same time.
    if (view != nullptr && BoundAsTarget(view->Texture())) view = nullptr;
    m_shaderResources[slot] = view;
    // Slots are translated to GL texture units, which may differ from the slot number.
    m_draw.shaderResources[TextureUnitOfSlot(slot)] = view != nullptr ? view->Gl() : nullptr;
  }
}

void DeviceContext::PSGetShaderResources(UINT startSlot, UINT numViews, ID3D11ShaderResourceView** views) {
  // Slots past the layer's count are returned as null; each non-null view is returned with a new
  // reference.
  if (views == nullptr) return;
  for (UINT i = 0; i < numViews; ++i) {
    const UINT slot = startSlot + i;
    ID3D11ShaderResourceView* view =
        slot < kShaderResourceSlotCount ? static_cast<ID3D11ShaderResourceView*>(m_shaderResources[slot].Get()) : nullptr;
    if (view != nullptr) view->AddRef();
    views[i] = view;
  }
}

void DeviceContext::PSSetSamplers(UINT startSlot, UINT numSamplers, ID3D11SamplerState* const* samplers) {
  if (startSlot >= kSamplerSlotCount || numSamplers > kSamplerSlotCount - startSlot) return;
  for (UINT i = 0; i < numSamplers; ++i) {
    const UINT slot = startSlot + i;
    SamplerState* sampler = samplers != nullptr ? Implementation<SamplerState>(samplers[i]) : nullptr;
    m_samplers[slot] = sampler;
    // Sampler slot s filters texture unit s.
    m_draw.samplers[slot] = sampler != nullptr ? sampler->Gl() : m_defaultSampler.get();
  }
}

// ---------------------------------------------------------------------------
// Input assembler

void DeviceContext::IASetInputLayout(ID3D11InputLayout* layout) {
  m_inputLayout = Implementation<InputLayout>(layout);
  m_draw.inputLayout = m_inputLayout ? m_inputLayout->Gl() : nullptr;
}

void DeviceContext::IASetVertexBuffers(UINT startSlot, UINT numBuffers, ID3D11Buffer* const* buffers,
                                       const UINT* strides, const UINT* offsets) {
  if (startSlot >= D3D11_IA_VERTEX_INPUT_RESOURCE_SLOT_COUNT ||
      numBuffers > D3D11_IA_VERTEX_INPUT_RESOURCE_SLOT_COUNT - startSlot) {
    return;
  }
  for (UINT i = 0; i < numBuffers; ++i) {
    const UINT slot = startSlot + i;
    if (slot >= gl_backend::kVertexBufferSlotCount) break;  // no input layout of this layer reads it
    Buffer* buffer = buffers != nullptr ? Implementation<Buffer>(buffers[i]) : nullptr;
    if (!BindsAs(buffer, D3D11_BIND_VERTEX_BUFFER)) buffer = nullptr;
    m_vertexBuffers[slot] = buffer;
    m_draw.vertexBuffers[slot] =
        gl_backend::BoundVertexBuffer{buffer != nullptr ? buffer->Gl() : nullptr, strides != nullptr ? strides[i] : 0,
                                      offsets != nullptr ? offsets[i] : 0};
  }
}

void DeviceContext::IASetIndexBuffer(ID3D11Buffer* buffer, DXGI_FORMAT format, UINT offset) {
  Buffer* index = Implementation<Buffer>(buffer);
  // GlIndexTypeOf gives 0 for a format with no GL index type; the call is then dropped and the
  // earlier index buffer stays bound. With a null buffer the format is not checked and the binding
  // is cleared.
  if (index != nullptr && gl_backend::GlIndexTypeOf(format) == 0) return;  // Direct3D refuses the call
  if (!BindsAs(index, D3D11_BIND_INDEX_BUFFER)) index = nullptr;
  m_indexBuffer = index;
  m_draw.indexBuffer = index != nullptr ? index->Gl() : nullptr;
  m_draw.indexType = index != nullptr ? gl_backend::GlIndexTypeOf(format) : 0;
  // The offset is stored even when no index buffer is bound.
  m_draw.indexOffset = offset;
}

void DeviceContext::IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY topology) {
  m_draw.primitiveMode = gl_backend::GlPrimitiveModeOf(topology);
}

// ---------------------------------------------------------------------------
// Output merger and rasterizer

bool DeviceContext::BoundAsTarget(const Texture2D* texture) const {
  // A texture counts as a target when any colour view or the depth-stencil view is made on it.
  if (texture == nullptr) return false;
  if (m_depthStencilView && m_depthStencilView->Texture() == texture) return true;
  return std::any_of(m_renderTargets.begin(), m_renderTargets.end(),
                     [texture](const auto& view) { return view && view->Texture() == texture; });
}

// Clears both the kept view and m_draw's entry for each slot reading this texture.
void DeviceContext::UnbindShaderResourcesOf(const Texture2D* texture) {
  for (UINT slot = 0; slot < kShaderResourceSlotCount; ++slot) {
    if (m_shaderResources[slot] && m_shaderResources[slot]->Texture() == texture) {
      m_shaderResources[slot] = nullptr;
      m_draw.shaderResources[slot] = nullptr;
    }
  }
}

void DeviceContext::OMSetRenderTargets(UINT numViews, ID3D11RenderTargetView* const* renderTargetViews,
                                       ID3D11DepthStencilView* depthStencilView) {
  // Too many views ignores the whole call; otherwise every colour slot is rewritten, and slots
  // from numViews on are cleared.
  if (numViews > D3D11_SIMULTANEOUS_RENDER_TARGET_COUNT) return;
  for (UINT i = 0; i < D3D11_SIMULTANEOUS_RENDER_TARGET_COUNT; ++i) {
    RenderTargetView* view =
        i < numViews && renderTargetViews != nullptr ? Implementation<RenderTargetView>(renderTargetViews[i]) : nullptr;
    m_renderTargets[i] = view;
    m_draw.targets.colors[i] = view != nullptr ? view->Attachment() : gl_backend::GlAttachment{};
    // Binding a target wins over reading: resources of its texture are unbound here, while
    // PSSetShaderResources instead refuses a resource whose texture is already a target.
    if (view != nullptr) UnbindShaderResourcesOf(view->Texture());
  }
  m_depthStencilView = Implementation<DepthStencilView>(depthStencilView);
  m_draw.targets.depthStencil = m_depthStencilView ? m_depthStencilView->Attachment() : gl_backend::GlAttachment{};
  if (m_depthStencilView) UnbindShaderResourcesOf(m_depthStencilView->Texture());
}

// The sample mask is not used; a null blend factor means all ones, as after ClearState.
void DeviceContext::OMSetBlendState(ID3D11BlendState* state, const FLOAT blendFactor[4], UINT /*sampleMask*/) {
  m_blend = Implementation<BlendState>(state);
  m_draw.blend = m_blend ? &m_blend->Gl() : &m_defaultBlend->Gl();
  if (blendFactor != nullptr) {
    m_draw.blendFactor = {blendFactor[0], blendFactor[1], blendFactor[2], blendFactor[3]};
  } else {
    m_draw.blendFactor = {1.0f, 1.0f, 1.0f, 1.0f};
  }
}

void DeviceContext::OMSetDepthStencilState(ID3D11DepthStencilState* state, UINT stencilRef) {
  m_depthStencil = Implementation<DepthStencilState>(state);
  m_draw.depthStencil = m_depthStencil ? &m_depthStencil->Gl() : &m_defaultDepthStencil->Gl();
  // The stencil reference is stored even when the default state is used.
  m_draw.stencilReference = stencilRef;
}

void DeviceContext::RSSetState(ID3D11RasterizerState* state) {
  m_rasterizer = Implementation<RasterizerState>(state);
  m_draw.rasterizer = m_rasterizer ? &m_rasterizer->Gl() : &m_defaultRasterizer->Gl();
}

void DeviceContext::RSSetViewports(UINT numViewports, const D3D11_VIEWPORT* viewports) {
  // Too many viewports or a missing array with a nonzero count ignores the call; a count of zero
  // leaves no viewports bound.
  if (numViewports > gl_backend::kViewportCount || (numViewports > 0 && viewports == nullptr)) return;
  m_draw.viewportCount = numViewports;
  for (UINT i = 0; i < numViewports; ++i) {
    const D3D11_VIEWPORT& v = viewports[i];
    m_draw.viewports[i] = gl_backend::GlViewport{v.TopLeftX, v.TopLeftY, v.Width, v.Height, v.MinDepth, v.MaxDepth};
  }
}

void DeviceContext::RSSetScissorRects(UINT numRects, const D3D11_RECT* rects) {
  if (numRects > gl_backend::kViewportCount || (numRects > 0 && rects == nullptr)) return;
  m_draw.scissorCount = numRects;
  for (UINT i = 0; i < numRects; ++i) {
    const D3D11_RECT& r = rects[i];
    m_draw.scissors[i] =
        gl_backend::GlScissor{r.left, r.top, std::max(0, r.right - r.left), std::max(0, r.bottom - r.top)};
  }
}

void DeviceContext::RSGetViewports(UINT* numViewports, D3D11_VIEWPORT* viewports) {
  if (numViewports == nullptr) return;
  const UINT bound = m_draw.viewportCount;
  // With no array the call only reports how many viewports are bound.
  if (viewports == nullptr) {
    *numViewports = bound;
    return;
  }
  // Copies at most the bound count and zeroes the rest of the caller's entries; asking for 4 with
  // 2 bound fills 2, zeroes 2 and reports 2.
  const UINT copied = std::min(*numViewports, bound);
  for (UINT i = 0; i < *numViewports; ++i) {
    const gl_backend::GlViewport& v = m_draw.viewports[i];
    viewports[i] = i < copied ? D3D11_VIEWPORT{v.x, v.y, v.width, v.height, v.minDepth, v.maxDepth} : D3D11_VIEWPORT{};
  }
  *numViewports = copied;
}

// ---------------------------------------------------------------------------
// Drawing

void DeviceContext::NoteStencilWrites() {
  // Before a draw that can write the stencil, the texture is told, so its record of a single known
  // stencil value, used by ClearDepthStencilView, no longer holds.
  if (m_depthStencilView && m_draw.depthStencil->WritesStencil()) {
    m_depthStencilView->Texture()->Gl()->NoteStencilWritten(m_depthStencilView->Attachment());
  }
}

void DeviceContext::Draw(UINT vertexCount, UINT startVertexLocation) {
  // Without a vertex shader Direct3D draws nothing.
  if (m_draw.vertexShader == nullptr || !m_gl->MakeCurrent()) return;
  NoteStencilWrites();
  m_gl->Drawer().Draw(m_draw, vertexCount, startVertexLocation);
}

void DeviceContext::DrawIndexed(UINT indexCount, UINT startIndexLocation, INT baseVertexLocation) {
  if (m_draw.vertexShader == nullptr || !m_gl->MakeCurrent()) return;
  NoteStencilWrites();
  m_gl->Drawer().DrawIndexed(m_draw, indexCount, startIndexLocation, baseVertexLocation);
}

void DeviceContext::ClearRenderTargetView(ID3D11RenderTargetView* view, const FLOAT color[4]) {
  RenderTargetView* target = Implementation<RenderTargetView>(view);
  // A missing colour array makes the clear do nothing.
  if (target == nullptr || color == nullptr || !m_gl->MakeCurrent()) return;
  m_gl->Drawer().ClearColor(m_draw, target->Attachment(), {color[0], color[1], color[2], color[3]});
}

void DeviceContext::ClearDepthStencilView(ID3D11DepthStencilView* view, UINT clearFlags, FLOAT depth, UINT8 stencil) {
  DepthStencilView* target = Implementation<DepthStencilView>(view);
  if (target == nullptr || !m_gl->MakeCurrent()) return;
  const bool clearDepth = (clearFlags & D3D11_CLEAR_DEPTH) != 0;
  bool clearStencil = (clearFlags & D3D11_CLEAR_STENCIL) != 0;
  gl_backend::GlTexture* texture = target->Texture()->Gl();
  // A stencil that holds one known value is cleared with the depth to that
  // same value: the result is what a depth-only clear leaves, made faster.
  if (clearDepth && !clearStencil) {
    // For example, after a stencil clear to 0 and no draws that write the stencil, a depth-only
    // clear also clears the stencil to 0.
    if (const std::optional<std::uint8_t> uniform = texture->UniformStencil(target->Attachment())) {
      clearStencil = true;
      stencil = *uniform;
    }
  }
  m_gl->Drawer().ClearDepthStencil(m_draw, target->Attachment(), clearDepth, clearStencil,
                                   std::clamp(depth, 0.0f, 1.0f), stencil);
  // Records the value the whole stencil now holds, so later depth-only clears can take the
  // combined path.
  if (clearStencil) texture->NoteStencilCleared(target->Attachment(), stencil);
}

void DeviceContext::GenerateMips(ID3D11ShaderResourceView* view) {
  ShaderResourceView* resource = Implementation<ShaderResourceView>(view);
  if (resource == nullptr) return;
  // Direct3D generates only for textures made for it, and ignores the call otherwise.
  if ((resource->Texture()->Desc().MiscFlags & D3D11_RESOURCE_MISC_GENERATE_MIPS) == 0) return;
  resource->Gl()->GenerateMips();
}

// ---------------------------------------------------------------------------
// Resource access

HRESULT DeviceContext::Map(ID3D11Resource* resource, UINT subresource, D3D11_MAP mapType, UINT mapFlags,
                           D3D11_MAPPED_SUBRESOURCE* mapped) {
  // The output is zeroed first, so every failure leaves it empty.
  if (mapped != nullptr) *mapped = D3D11_MAPPED_SUBRESOURCE{};
  if (resource == nullptr || (mapFlags & ~kMapDoNotWait) != 0) return E_INVALIDARG;
  if (Buffer* buffer = Implementation<Buffer>(resource)) {
    // A buffer has only subresource 0.
    if (subresource != 0) return E_INVALIDARG;
    return buffer->Map(mapType, mapped);
  }
  if (Texture2D* texture = Implementation<Texture2D>(resource)) return texture->Map(subresource, mapType, mapped);
  return E_INVALIDARG;
}

void DeviceContext::Unmap(ID3D11Resource* resource, UINT subresource) {
  if (Buffer* buffer = Implementation<Buffer>(resource)) {
    // For a buffer, any other subresource is ignored, matching Map.
    if (subresource == 0) buffer->Unmap();
    return;
  }
  if (Texture2D* texture = Implementation<Texture2D>(resource)) texture->Unmap(subresource);
}

void DeviceContext::CopyResource(ID3D11Resource* destination, ID3D11Resource* source) {
  // Copying a resource onto itself does nothing.
  if (destination == nullptr || source == nullptr || destination == source) return;
  if (Buffer* to = Implementation<Buffer>(destination)) {
    Buffer* from = Implementation<Buffer>(source);
    // A texture source for a buffer destination, an immutable destination, or a different byte
    // width drops the copy without a report.
    if (from == nullptr || to->Desc().Usage == D3D11_USAGE_IMMUTABLE) return;
    if (from->Desc().ByteWidth != to->Desc().ByteWidth) return;
    to->CopyFrom(*from);
    return;
  }
  Texture2D* to = Implementation<Texture2D>(destination);
  Texture2D* from = Implementation<Texture2D>(source);
  if (to == nullptr || from == nullptr || to->Desc().Usage == D3D11_USAGE_IMMUTABLE) return;
  const D3D11_TEXTURE2D_DESC& a = to->Desc();
  const D3D11_TEXTURE2D_DESC& b = from->Desc();
  // Textures must match in size, mip count, array size and storage format, where SameStorage lets
  // the two depth formats pair; any mismatch drops the copy.
  if (a.Width != b.Width || a.Height != b.Height || a.MipLevels != b.MipLevels || a.ArraySize != b.ArraySize ||
      !SameStorage(a.Format, b.Format)) {
    return;
  }
  to->CopyFrom(*from);
}

}  // namespace d3d11_layer
