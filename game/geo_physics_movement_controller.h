#pragma once
// The player's keyboard-and-mouse control of an actor in a level. W, S, A, D
// move along the actor's own axes and Space, C, X along its up axis: an actor
// with a particle is pushed by a force, any other moves its scene node directly.
// A right-button drag turns the heading through the actor's orientation
// relation. The keys also pick the sprite animation state, and releasing I
// hands control back to the view.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "nodes/i_keyboard_handler.h"
#include "nodes/i_pointer_handler.h"
#include "platform/math/directx_math.h"

class PersTextureAnimStateComponent;
class SceneNode;

class GeoPhysicsMovementController final : public IPointerHandler, public IKeyboardHandler {
 public:
  static constexpr float kMaxSpeed = 30.0f;
  static constexpr float kTangentialForceScale = 100.0f;
  static constexpr float kVerticalForceScale = 2000.0f;
  // Degrees of heading per pixel of drag.
  static constexpr float kDegreesPerPixel = 0.5f;

  // With the flag set the pointer turns the actor only while the right button is held.
  GeoPhysicsMovementController(std::shared_ptr<SceneNode> node, bool rotateWhenRightDown);
  ~GeoPhysicsMovementController() = default;

  // Always true.
  bool VPointerMove(int x, int y, int radius) override;
  // True for "PointerRight" only.
  bool VPointerDown(int x, int y, int radius, const std::string& buttonName) override;
  bool VPointerUp(int x, int y, int radius, const std::string& buttonName) override;
  // Always true. Releasing I asks the first human view to take control back; the
  // view does so once it has delivered the key to all its handlers.
  bool VKeyDown(std::uint8_t key) override;
  bool VKeyUp(std::uint8_t key) override;

  // Once per frame; nothing without a node or while no movement key is held.
  void StepMovement(float elapsedSeconds);

  // Both see the key table as it was before the key changed it.
  void PickAnimStateOnKeyDown(char key);
  void PickAnimStateOnKeyUp(char key);
  // Empty without a node, an actor or the component.
  std::shared_ptr<PersTextureAnimStateComponent> GetAnimComponent() const;

  const DirectX::XMFLOAT4X4* GetToWorld() const { return &m_toWorld; }
  const DirectX::XMFLOAT4X4* GetFromWorld() const { return &m_fromWorld; }
  DirectX::XMMATRIX GetToWorldXM() const { return DirectX::XMLoadFloat4x4(&m_toWorld); }
  DirectX::XMMATRIX GetFromWorldXM() const { return DirectX::XMLoadFloat4x4(&m_fromWorld); }
  // 10 (IdleToward) without the component.
  int GetAnimState() const;
  void SetAnimState(int state);
  void SetControlledObject(std::shared_ptr<SceneNode> node) { m_node = std::move(node); }
  float GetSpeed() const { return m_speed; }

 private:
  bool Held(std::uint8_t key) const { return m_keys[key]; }

  DirectX::XMFLOAT4X4 m_fromWorld;
  DirectX::XMFLOAT4X4 m_toWorld;
  // Only its translation row is used: where the node is, apart from its turn.
  DirectX::XMFLOAT4X4 m_position;
  float m_maxSpeed = kMaxSpeed;
  float m_speed = 0.0f;
  float m_tangentialForceScale = kTangentialForceScale;
  float m_verticalForceScale = kVerticalForceScale;
  int m_lastX = 0;
  int m_lastY = 0;
  std::array<bool, 256> m_keys{};
  bool m_rightDown = false;
  bool m_rotateWhenRightDown;
  std::shared_ptr<SceneNode> m_node;
};
