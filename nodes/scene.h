#pragma once
// One scene graph and what it takes to draw it: the root node with its groups,
// the camera, the matrix stack the walk accumulates world matrices on, the light
// manager, the shadow map, the transparent nodes put aside by the walk, and the
// maps from actors to their nodes. It keeps the graph in step with the game
// through four events: render components announce their nodes, moved actors
// move them, destroyed actors lose them, modified components restore them.
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "events/i_event_data.h"
#include "events/id_types.h"
#include "nodes/alpha_scene_node.h"
#include "nodes/scene_node_key.h"
#include "platform/com/hresult.h"
#include "platform/math/directx_math.h"

class CameraNode;
class IRenderer;
class ISceneNode;
class LightManager;
class MatrixStack;
class RayCast;
class RootNode;
class ShadowManager;

class Scene {
 public:
  // The most light nodes the scene lights with; further light nodes are attached but stay dark.
  static constexpr int kMaxLightNodes = 24;

  // The renderer is not owned and may be null (nothing is then handed to it).
  // Subscribes the four listeners with the global event manager, when there is one.
  explicit Scene(IRenderer* renderer);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  virtual ~Scene();

  // One frame: the camera follows its target, the lights are collected, the
  // shadow map is drawn, the groups are walked, then the transparent nodes are
  // drawn farthest first. Without a camera nothing is drawn. Always S_OK.
  HRESULT Render();
  HRESULT Update(float elapsedSeconds);
  // The renderer's restore, then the whole tree's; stops at a failing renderer.
  HRESULT Restore();
  HRESULT LoseDevice();
  HRESULT Pick(RayCast* ray);

  // Records a node of a non-zero actor under (actor, component), replacing an
  // earlier one, lists a light node with the light manager while it has room,
  // and attaches the node to its group. The result is the attach's.
  bool AddNode(ActorId actorId, ComponentTypeId componentId, std::shared_ptr<ISceneNode> node);
  // Forgets and detaches the node recorded under the key; false for actor 0 or an unknown key.
  bool RemoveNode(ActorId actorId, ComponentTypeId componentId);
  std::shared_ptr<ISceneNode> FindNode(ActorId actorId, ComponentTypeId componentId) const;
  // The component ids under which the actor has nodes here; null when it has none.
  const std::unordered_set<ComponentTypeId>* FindActorComponents(ActorId actorId) const;

  void SetActive(bool active) { m_active = active; }
  bool IsActive() const { return m_active; }
  void SetCamera(std::shared_ptr<CameraNode> camera);
  std::shared_ptr<CameraNode> GetCamera() const { return m_camera; }
  IRenderer* GetRenderer() const { return m_renderer; }
  RootNode* GetRoot() const { return m_root.get(); }
  LightManager* GetLightManager() const { return m_lightManager.get(); }
  ShadowManager* GetShadowManager() const { return m_shadowManager.get(); }

  // The scene owns the record from now on and frees it once drawn.
  void AddAlphaNode(AlphaSceneNode* alphaNode);
  std::size_t GetAlphaNodeCount() const { return m_alphaSceneNodes.size(); }
  // A record for AddAlphaNode: one the scene drew earlier when it has one,
  // so that see-through nodes cost no allocation frame after frame.
  std::unique_ptr<AlphaSceneNode> NewAlphaNode();

  // New top = matrix x old top.
  void PushWorldMatrix(const DirectX::XMFLOAT4X4& toWorld);
  void PushWorldMatrix(DirectX::FXMMATRIX toWorld);
  void PopWorldMatrix();
  const DirectX::XMFLOAT4X4& GetCurrentWorldMatrix();
  DirectX::XMMATRIX GetTopXM();
  DirectX::XMFLOAT4X4 GetTopTransposed();
  DirectX::XMFLOAT4X4 GetTopInverse();
  DirectX::XMMATRIX GetTopInverseXM();
  DirectX::XMFLOAT4X4 GetTopInverseTransposed();
  MatrixStack* GetMatrixStack() const { return m_matrixStack.get(); }

  // While the scene is inactive, new render components and moves are not taken in.
  void OnNewRenderComponent(std::shared_ptr<IEventData> event);
  void OnDestroyActor(std::shared_ptr<IEventData> event);
  void OnMoveActor(std::shared_ptr<IEventData> event);
  // Ignored for actor 0 and while the game logic loads the game (state 3).
  void OnModifiedRenderComponent(std::shared_ptr<IEventData> event);

 protected:
  void RenderAlphaPass();

  bool m_active;
  std::shared_ptr<RootNode> m_root;
  std::shared_ptr<CameraNode> m_camera;
  IRenderer* m_renderer;
  std::shared_ptr<MatrixStack> m_matrixStack;
  std::vector<std::unique_ptr<AlphaSceneNode>> m_alphaSceneNodes;
  std::vector<std::unique_ptr<AlphaSceneNode>> m_spareAlphaNodes;
  std::unordered_map<SceneNodeKey, std::shared_ptr<ISceneNode>, SceneNodeKeyHash> m_nodes;
  std::unordered_map<ActorId, std::unordered_set<ComponentTypeId>> m_actorComponents;
  std::unique_ptr<LightManager> m_lightManager;
  std::unique_ptr<ShadowManager> m_shadowManager;
};
