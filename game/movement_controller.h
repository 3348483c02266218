#pragma once
// Free look and free flight for one scene node: pointer moves turn it (yaw and
// pitch eased toward their targets, pitch held within 90 degrees up or down),
// W, S, A, D move it along its own forward and right axes and Space, C, X along
// world up, at a speed that builds while a key is held and drops to zero when
// none is. The pose goes to the node's actor's transform when it has one, else
// to the node itself.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "nodes/i_keyboard_handler.h"
#include "nodes/i_pointer_handler.h"
#include "platform/math/directx_math.h"

class SceneNode;
class TransformComponent;

class MovementController final : public IPointerHandler, public IKeyboardHandler {
 public:
  static constexpr float kMaxSpeed = 30.0f;
  // Each frame an angle moves this share of the way left to its target.
  static constexpr float kEasing = 0.35f;
  static constexpr float kPitchLimitDegrees = 90.0f;

  // Yaw and pitch in radians. With a button flag set, the pointer turns the node
  // only while that button is held.
  MovementController(std::shared_ptr<SceneNode> node, float initialYaw, float initialPitch, bool rotateWhenLeftDown,
                     bool rotateWhenRightDown);
  ~MovementController() = default;

  // One degree per pixel; always true.
  bool VPointerMove(int x, int y, int radius) override;
  // True for "PointerLeft" and "PointerRight".
  bool VPointerDown(int x, int y, int radius, const std::string& buttonName) override;
  bool VPointerUp(int x, int y, int radius, const std::string& buttonName) override;
  bool VKeyDown(std::uint8_t key) override;
  bool VKeyUp(std::uint8_t key) override;

  // Once per frame; nothing without a node.
  void StepMovement(float elapsedSeconds);

  const DirectX::XMFLOAT4X4* GetToWorld() const { return &m_toWorld; }
  const DirectX::XMFLOAT4X4* GetFromWorld() const { return &m_fromWorld; }
  DirectX::XMMATRIX GetToWorldXM() const { return DirectX::XMLoadFloat4x4(&m_toWorld); }
  DirectX::XMMATRIX GetFromWorldXM() const { return DirectX::XMLoadFloat4x4(&m_fromWorld); }
  void SetControlledObject(std::shared_ptr<SceneNode> node) { m_node = std::move(node); }
  float GetSpeed() const { return m_speed; }

 private:
  void WritePose(TransformComponent* transform);

  DirectX::XMFLOAT4X4 m_fromWorld;
  DirectX::XMFLOAT4X4 m_toWorld;
  // Only its translation row is used: where the node is, apart from its turn.
  DirectX::XMFLOAT4X4 m_position;
  int m_lastX = 0;
  int m_lastY = 0;
  std::array<bool, 256> m_keys{};
  // Degrees. The yaw fields hold the negated yaw; the rotation is built from -yaw.
  float m_targetYaw;
  float m_targetPitch;
  float m_yaw;
  float m_pitch;
  float m_maxSpeed = kMaxSpeed;
  float m_speed = 0.0f;
  bool m_leftDown = false;
  bool m_rotateWhenLeftDown;
  bool m_rightDown = false;
  bool m_rotateWhenRightDown;
  std::shared_ptr<SceneNode> m_node;
};
