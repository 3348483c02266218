#pragma once
// Keeps an actor upright relative to the actor named by "RelateTo", as if it
// stood on a sphere centred there: up points from the related actor to this one,
// the heading is carried over from frame to frame onto the new tangent plane, and
// an enemy moving as a particle turns to follow its travel. Each update rewrites
// the actor's transform from these axes, its scale and its position.
//
// The axes are a valid frame from construction on (at +z, up +y, right +x), so a
// reader before the first update, such as a controller turning the heading, sees
// a real frame; the first update replaces the heading with a random one.
#include <memory>
#include <string>
#include <vector>

#include "actors/actor_component.h"
#include "platform/math/directx_math.h"

class TransformComponent;

class OrientationRelationComponent : public ActorComponent {
 public:
  static const std::string g_Name;
  // The child elements its reader knows, each as its path below the component's element.
  static const std::vector<std::string> g_SettingElements;

  // Above this tangential displacement in one frame an enemy turns toward its travel.
  static constexpr float kTurnThreshold = 0.0005f;

  OrientationRelationComponent() = default;
  ~OrientationRelationComponent() override = default;

  // Always true.
  bool VReadXml(TiXmlElement* element) override;
  void VAfterBuild() override {}
  // Says a name that finds no actor of the level, or its own actor.
  void VAfterLevelBuilt(BaseEngineLogic& logic) override;
  // Skipped for a frame in which this actor or the related actor has no transform.
  void VUpdate(float elapsedSeconds) override;
  TiXmlElement* VWriteXml() override { return nullptr; }
  const std::string& VGetComponentName() const override { return g_Name; }

  virtual const std::string& VGetRelateTo() const { return m_relateTo; }
  // Empty when no actor bears the name.
  virtual std::weak_ptr<Actor> VGetRelatedActor() const;
  virtual DirectX::XMFLOAT4* VGetAt() { return &m_at; }
  virtual DirectX::XMFLOAT4* VGetUp() { return &m_up; }
  virtual DirectX::XMFLOAT4* VGetRight() { return &m_right; }
  virtual DirectX::XMVECTOR VGetAtVector() const { return DirectX::XMLoadFloat4(&m_at); }
  virtual DirectX::XMVECTOR VGetUpVector() const { return DirectX::XMLoadFloat4(&m_up); }
  virtual DirectX::XMVECTOR VGetRightVector() const { return DirectX::XMLoadFloat4(&m_right); }
  // Rows right, up, at (fourth components 0) and (0, 0, 0, 1).
  virtual DirectX::XMMATRIX VGetMatrix() const;
  virtual DirectX::XMFLOAT4X4 VGetFloat4x4() const;
  // Turns at and right about up; the next update carries the turn on.
  virtual void VRotateAroundUp(float degrees);

  float GetAtSpeed() const { return m_atSpeed; }

 private:
  // at and right on the plane perpendicular to `up`, keeping the stored heading.
  void CarryHeading(DirectX::FXMVECTOR up, DirectX::XMVECTOR& at, DirectX::XMVECTOR& right) const;
  void StoreAxes(DirectX::FXMVECTOR at, DirectX::FXMVECTOR up, DirectX::FXMVECTOR right);
  void RewriteTransform(TransformComponent& transform) const;

  std::string m_relateTo = "NoRelation";
  // Where the content gave the related actor; empty while it is the default.
  std::string m_relateToWhere;
  DirectX::XMFLOAT4 m_at{0.0f, 0.0f, 1.0f, 0.0f};
  DirectX::XMFLOAT4 m_right{1.0f, 0.0f, 0.0f, 0.0f};
  DirectX::XMFLOAT4 m_up{0.0f, 1.0f, 0.0f, 0.0f};
  float m_atSpeed = 0.1f;
  bool m_firstUpdate = true;
};
