#pragma once
// What every scene node carries: whose node it is, where it is, how big, how it
// is drawn. Only SceneNode writes it; everyone else reads through the accessors.
#include <cstdint>
#include <string>

#include "events/id_types.h"
#include "nodes/node_material.h"
#include "nodes/render_pass.h"
#include "platform/math/directx_math.h"

// 0 while the alpha is exactly 1, 2 for any other alpha.
using AlphaType = std::int32_t;

class NodeProperties {
  friend class SceneNode;

 public:
  NodeProperties();

  ActorId GetActorId() const { return m_actorId; }
  ComponentTypeId GetComponentId() const { return m_componentId; }
  RenderPass GetRenderPass() const { return m_renderPass; }
  float GetRadius() const { return m_radius; }
  bool IsVisible() const { return m_visible; }

  // To-world: node space to world, row vectors, translation in the fourth row.
  const DirectX::XMFLOAT4X4& GetToWorld() const { return m_toWorld; }
  // From-world: normally the inverse of to-world.
  const DirectX::XMFLOAT4X4& GetFromWorld() const { return m_fromWorld; }
  DirectX::XMMATRIX GetToWorldXM() const { return DirectX::XMLoadFloat4x4(&m_toWorld); }
  DirectX::XMMATRIX GetFromWorldXM() const { return DirectX::XMLoadFloat4x4(&m_fromWorld); }

  // The translation of to-world.
  DirectX::XMFLOAT3 GetPosition() const { return {m_toWorld._41, m_toWorld._42, m_toWorld._43}; }
  // The same with w = 1.
  DirectX::XMFLOAT4 GetPositionFloat4() const { return {m_toWorld._41, m_toWorld._42, m_toWorld._43, 1.0f}; }
  DirectX::XMVECTOR GetPositionVector() const {
    return DirectX::XMVectorSet(m_toWorld._41, m_toWorld._42, m_toWorld._43, 1.0f);
  }

  const NodeMaterial& GetMaterial() const { return m_material; }
  float GetAlpha() const { return m_material.GetAlpha(); }
  bool HasAlpha() const { return m_material.HasAlpha(); }
  AlphaType GetAlphaType() const { return m_alphaType; }

  const std::string& GetName() const { return m_name; }
  const char* GetNameCStr() const { return m_name.c_str(); }

  const DirectX::XMFLOAT3& GetScale() const { return m_scale; }
  DirectX::XMVECTOR GetScaleVector() const { return DirectX::XMLoadFloat3(&m_scale); }
  // On a tie the later component wins.
  float GetMaxScale() const;

  // Alpha type 2 unless the alpha is exactly 1 (a NaN is not), then the material's alpha.
  void SetAlpha(float alpha);

 private:
  ActorId m_actorId;
  ComponentTypeId m_componentId;
  std::string m_name;
  DirectX::XMFLOAT4X4 m_toWorld;
  DirectX::XMFLOAT4X4 m_fromWorld;
  DirectX::XMFLOAT3 m_scale;
  float m_radius;
  bool m_visible;
  RenderPass m_renderPass;
  NodeMaterial m_material;
  AlphaType m_alphaType;
};
