/*
 * Implements the drawable node. Bindables live in a map keyed by int. VRender fetches the engine
 * renderer's context, binds the bindables in ascending key order, then issues one draw using the
 * count of the index buffer bindable under key 2.
 */
#include "nodes/d3d11_drawable.h"

#include "bindable/index_buffer_bindable.h"
#include "engine/d3d_renderer11/d3d_renderer11.h"
#include "engine/engine.h"

using namespace DirectX;

D3D11Drawable::D3D11Drawable(ActorComponent* renderComponent, FXMMATRIX toWorld, CXMMATRIX fromWorld,
                             bool calculateFromWorld)
    : SceneNode(renderComponent, RenderPass_Actor, toWorld, fromWorld, calculateFromWorld) {}

D3D11Drawable::D3D11Drawable(ActorComponent* renderComponent, const XMFLOAT4X4* toWorld)
    : SceneNode(renderComponent, RenderPass_Actor, toWorld, nullptr) {}

D3D11Drawable::~D3D11Drawable() = default;

void D3D11Drawable::VAddBindable(int key, std::unique_ptr<Bindable> bindable) {
  m_bindables[key] = std::move(bindable);
}

Bindable* D3D11Drawable::GetBindable(int key) const {
  const auto found = m_bindables.find(key);
  return found == m_bindables.end() ? nullptr : found->second.get();
}

UINT D3D11Drawable::GetIndexCount() const {
  // If key 2 holds some other bindable type, the cast yields null and that also counts as no index
  // buffer.
  const auto* indices = dynamic_cast<const IndexBufferBindable*>(GetBindable(kIndexBufferKey));
  return indices != nullptr ? indices->GetCount() : 0;
}

namespace {

// Null while there is no engine, or when its renderer is not the Direct3D 11 one.
D3DRenderer11* EngineRenderer() {
  if (g_engine == nullptr) return nullptr;
  return dynamic_cast<D3DRenderer11*>(g_engine->GetRenderer());
}

}  // namespace

ID3D11Device* D3D11Drawable::RendererDevice() {
  D3DRenderer11* renderer = EngineRenderer();
  return renderer != nullptr ? renderer->GetDevice() : nullptr;
}

ID3D11DeviceContext* D3D11Drawable::RendererContext() {
  D3DRenderer11* renderer = EngineRenderer();
  return renderer != nullptr ? renderer->GetDeviceContext() : nullptr;
}

HRESULT D3D11Drawable::VRender(Scene* scene) {
  ID3D11DeviceContext* context = RendererContext();
  const UINT indexCount = GetIndexCount();
  // Skipping here keeps a node without a renderer or indices from binding state it would not use;
  // the result is still S_OK.
  if (context == nullptr || indexCount == 0) return S_OK;
  for (const auto& [key, bindable] : m_bindables) {
    if (bindable) bindable->Bind(context);
  }
  // Start index 0 and base vertex 0, so the indices must address the bound vertex buffer from its
  // first vertex.
  context->DrawIndexed(indexCount, 0, 0);
  return S_OK;
}
