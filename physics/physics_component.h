#pragma once
// Describes an actor as a rigid body (shape, density, material and a
// rigid-body transform) and holds the accelerations the game's thrust and
// steering handlers set. No rigid body is made from it; its one effect on the
// running physics is that its destruction takes the actor's particle out of
// the physics facade.
#include <string>
#include <vector>

#include "actors/actor_component.h"
#include "platform/math/directx_math.h"

class IEnginePhysics;

class PhysicsComponent : public ActorComponent {
 public:
  static const std::string g_Name;
  // The child elements its reader knows, each as its path below the component's element.
  static const std::vector<std::string> g_SettingElements;

  PhysicsComponent() = default;
  ~PhysicsComponent() override;

  // False when the game logic has no physics facade.
  bool VReadXml(TiXmlElement* element) override;
  void VAfterBuild() override {}
  void VUpdate(float elapsedSeconds) override {}
  // Written as the reader reads it, so the element reads back to the same values.
  TiXmlElement* VWriteXml() override;
  const std::string& VGetComponentName() const override { return g_Name; }

  void SetAcceleration(float acceleration) { m_acceleration = acceleration; }
  void ClearAcceleration() { m_acceleration = 0.0f; }
  void SetAngularAcceleration(float acceleration) { m_angularAcceleration = acceleration; }
  void ClearAngularAcceleration() { m_angularAcceleration = 0.0f; }
  float GetAcceleration() const { return m_acceleration; }
  float GetAngularAcceleration() const { return m_angularAcceleration; }

  const std::string& GetShape() const { return m_shape; }
  const std::string& GetDensity() const { return m_density; }
  const std::string& GetMaterial() const { return m_material; }
  const DirectX::XMFLOAT3& GetRigidBodyPosition() const { return m_position; }
  // Yaw, pitch, roll in radians.
  const DirectX::XMFLOAT3& GetRigidBodyOrientation() const { return m_orientation; }
  const DirectX::XMFLOAT3& GetRigidBodyScale() const { return m_scale; }

 private:
  void ReadRigidBodyTransform(const TiXmlElement* element);

  float m_acceleration = 0.0f;
  float m_angularAcceleration = 0.0f;
  std::string m_shape;
  // Kept as written: nothing converts it.
  std::string m_density;
  std::string m_material;
  DirectX::XMFLOAT3 m_position{0.0f, 0.0f, 0.0f};
  DirectX::XMFLOAT3 m_orientation{0.0f, 0.0f, 0.0f};
  DirectX::XMFLOAT3 m_scale{1.0f, 1.0f, 1.0f};
  IEnginePhysics* m_physics = nullptr;
};
