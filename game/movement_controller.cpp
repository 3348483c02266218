/*
 * Keeps the controlled node's pose in its own matrices: pointer input moves target angles, key
 * input fills a table of held keys, and StepMovement turns both into a new pose once per frame.
 * Angles ease toward their targets, the rotation is rebuilt from them around a separately kept
 * position, and the position then advances along the held directions. Each pose goes to the
 * actor's transform or, without one, to the node.
 */
#include "game/movement_controller.h"

#include <algorithm>

#include "actors/actor.h"
#include "actors/base_engine_logic.h"
#include "actors/transform_component.h"
#include "engine/engine.h"
#include "engine/lock_weak.h"
#include "game/controlled_actor.h"
#include "nodes/scene_node.h"
#include "platform/win32/win_user.h"

using namespace DirectX;

namespace {

constexpr std::uint8_t kKeyW = 0x57;
constexpr std::uint8_t kKeyS = 0x53;
constexpr std::uint8_t kKeyA = 0x41;
constexpr std::uint8_t kKeyD = 0x44;
constexpr std::uint8_t kKeyC = 0x43;
constexpr std::uint8_t kKeyX = 0x58;
constexpr std::uint8_t kKeySpace = 0x20;

const std::string kPointerLeft = "PointerLeft";
const std::string kPointerRight = "PointerRight";

}  // namespace

MovementController::MovementController(std::shared_ptr<SceneNode> node, float initialYaw, float initialPitch,
                                       bool rotateWhenLeftDown, bool rotateWhenRightDown)
    : m_targetYaw(-XMConvertToDegrees(initialYaw)),
      m_targetPitch(XMConvertToDegrees(initialPitch)),
      m_yaw(m_targetYaw),
      m_pitch(m_targetPitch),
      m_rotateWhenLeftDown(rotateWhenLeftDown),
      m_rotateWhenRightDown(rotateWhenRightDown),
      m_node(std::move(node)) {
  XMStoreFloat4x4(&m_fromWorld, XMMatrixIdentity());
  XMStoreFloat4x4(&m_toWorld, XMMatrixIdentity());
  if (m_node) {
    m_fromWorld = m_node->VGetNodeProperties()->GetFromWorld();
    m_toWorld = m_node->VGetNodeProperties()->GetToWorld();
  }
  XMStoreFloat4x4(&m_position, XMMatrixIdentity());
  // Only the translation is taken over; the first step replaces the node's starting rotation with
  // the angles.
  m_position._41 = m_toWorld._41;
  m_position._42 = m_toWorld._42;
  m_position._43 = m_toWorld._43;
  m_position._44 = m_toWorld._44;

  POINT cursor{};
  // Seeding from the cursor makes the first move turn by its distance from there, not from (0, 0);
  // if the call fails both stay 0.
  if (GetCursorPos(&cursor)) {
    m_lastX = cursor.x;
    m_lastY = cursor.y;
  }
}

bool MovementController::VPointerMove(int x, int y, int radius) {
  const bool elsewhere = x != m_lastX || y != m_lastY;
  bool turn = elsewhere;
  // The left flag wins when both are set; with neither, every move turns. A move that does not
  // turn leaves the last position as it is, and a button press resets it.
  if (m_rotateWhenLeftDown) {
    turn = elsewhere && m_leftDown;
  } else if (m_rotateWhenRightDown) {
    turn = elsewhere && m_rightDown;
  }
  if (!turn) return true;

  // Moving 10 pixels right lowers the target yaw by 10, which the rotation's -yaw turns into a 10
  // degree turn; moving down raises the pitch target.
  m_targetYaw += static_cast<float>(m_lastX - x);
  m_targetPitch += static_cast<float>(y - m_lastY);
  m_lastX = x;
  m_lastY = y;
  return true;
}

bool MovementController::VPointerDown(int x, int y, int radius, const std::string& buttonName) {
  if (buttonName == kPointerLeft) {
    m_leftDown = true;
  } else if (buttonName == kPointerRight) {
    m_rightDown = true;
  } else {
    return false;
  }
  m_lastX = x;
  m_lastY = y;
  return true;
}

bool MovementController::VPointerUp(int x, int y, int radius, const std::string& buttonName) {
  if (buttonName == kPointerLeft) {
    m_leftDown = false;
    return true;
  }
  if (buttonName == kPointerRight) {
    m_rightDown = false;
    return true;
  }
  return false;
}

bool MovementController::VKeyDown(std::uint8_t key) {
  m_keys[key] = true;
  return true;
}

bool MovementController::VKeyUp(std::uint8_t key) {
  m_keys[key] = false;
  return true;
}

void MovementController::WritePose(TransformComponent* transform) {
  if (transform != nullptr) {
    transform->SetTransform(m_toWorld);
    return;
  }
  m_node->VSetNodeTransform(&m_toWorld, &m_fromWorld);
}

void MovementController::StepMovement(float elapsedSeconds) {
  if (!m_node) return;
  const std::shared_ptr<Actor> actor = ControlledActor(*m_node);
  const std::shared_ptr<TransformComponent> transform = actor ? ComponentOfActor<TransformComponent>(*actor) : nullptr;

  // Both axes come from the pose of the last frame.
  const XMMATRIX toWorld = XMLoadFloat4x4(&m_toWorld);
  XMVECTOR at = XMVectorZero();
  XMVECTOR right = XMVectorZero();
  XMVECTOR up = XMVectorZero();
  bool moved = false;
  // S wins over W and A over D. With w at 0 the pose's translation row does not enter these axes.
  if (m_keys[kKeyW] || m_keys[kKeyS]) {
    at = XMVector4Transform(XMVectorSet(0.0f, 0.0f, m_keys[kKeyS] ? -1.0f : 1.0f, 0.0f), toWorld);
    moved = true;
  }
  if (m_keys[kKeyA] || m_keys[kKeyD]) {
    right = XMVector4Transform(XMVectorSet(m_keys[kKeyA] ? -1.0f : 1.0f, 0.0f, 0.0f, 0.0f), toWorld);
    moved = true;
  }
  if (m_keys[kKeySpace] || m_keys[kKeyC] || m_keys[kKeyX]) {
    // Space wins over C and X, and this axis is world up, not the node's.
    up = XMVectorSet(0.0f, m_keys[kKeySpace] ? 1.0f : -1.0f, 0.0f, 0.0f);
    moved = true;
  }

  // With target 10 and yaw 0, one frame gives 3.5 and the next 5.775. Only the pitch target is
  // clamped, and the eased pitch follows it.
  m_yaw += (m_targetYaw - m_yaw) * kEasing;
  m_targetPitch = std::max(-kPitchLimitDegrees, std::min(kPitchLimitDegrees, m_targetPitch));
  m_pitch += (m_targetPitch - m_pitch) * kEasing;

  XMMATRIX rotation = XMMatrixRotationRollPitchYaw(XMConvertToRadians(m_pitch), XMConvertToRadians(-m_yaw), 0.0f);
  // The rotation's last row takes the kept position, so turning alone never moves the node.
  rotation.r[3] = XMVectorSet(m_position._41, m_position._42, m_position._43, m_position._44);
  XMStoreFloat4x4(&m_toWorld, rotation);
  XMStoreFloat4x4(&m_fromWorld, XMMatrixInverse(nullptr, rotation));
  WritePose(transform.get());

  if (!moved) {
    m_speed = 0.0f;
    return;
  }
  const XMVECTOR direction = XMVector3Normalize(XMVectorAdd(XMVectorAdd(at, right), up));
  // Gain per call is max speed times elapsed squared over 5: about 0.0015 at 0.016 s, and 6 for a
  // 1 s frame, capped at 30. The position moves by the speed itself on each call.
  m_speed = std::min(m_maxSpeed, m_speed + m_maxSpeed * (elapsedSeconds * elapsedSeconds / 5.0f));
  XMFLOAT3 p;
  XMStoreFloat3(&p, XMVectorAdd(XMVectorSet(m_position._41, m_position._42, m_position._43, 0.0f),
                                XMVectorScale(direction, m_speed)));
  // Both matrices take the new translation, so the next frame's rotation is built around it.
  m_position._41 = m_toWorld._41 = p.x;
  m_position._42 = m_toWorld._42 = p.y;
  m_position._43 = m_toWorld._43 = p.z;
  XMStoreFloat4x4(&m_fromWorld, XMMatrixInverse(nullptr, XMLoadFloat4x4(&m_toWorld)));
  WritePose(transform.get());
}
