#pragma once
// A scene node that draws itself from a set of bindables kept under small
// integer keys: it binds each of them and issues one indexed draw whose index
// count is that of the index buffer under key 2.
#include <map>
#include <memory>

#include "bindable/bindable.h"
#include "nodes/scene_node.h"

class IndexBufferBindable;

class D3D11Drawable : public SceneNode {
 public:
  // The key of the index buffer whose count the draw uses.
  static constexpr int kIndexBufferKey = 2;

  // Render pass 1 (the actor group); no bindables yet.
  D3D11Drawable(ActorComponent* renderComponent, DirectX::FXMMATRIX toWorld, DirectX::CXMMATRIX fromWorld,
                bool calculateFromWorld);
  D3D11Drawable(ActorComponent* renderComponent, const DirectX::XMFLOAT4X4* toWorld);
  ~D3D11Drawable() override;

  // Binds every bindable and draws; without an index buffer under key 2 nothing is drawn.
  HRESULT VRender(Scene* scene) override;

  // Stores the bindable under the key; one stored there before is destroyed.
  virtual void VAddBindable(int key, std::unique_ptr<Bindable> bindable);

  // Null when nothing is stored under the key.
  Bindable* GetBindable(int key) const;
  std::size_t GetBindableCount() const { return m_bindables.size(); }
  // The number of indices the draw asks for; 0 without an index buffer under its key.
  UINT GetIndexCount() const;

 protected:
  // The device context of the engine's renderer; null without one.
  static ID3D11DeviceContext* RendererContext();
  static ID3D11Device* RendererDevice();

 private:
  std::map<int, std::unique_ptr<Bindable>> m_bindables;
};
