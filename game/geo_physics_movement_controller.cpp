/*
 * Turns keys and pointer moves into motion and animation of the actor behind a scene node. Key
 * handlers pick an animation state, then record the key in m_keys; StepMovement reads those keys
 * and either pushes the actor's particle with a force and integrates it, or, without a particle,
 * moves the node itself at a speed ramping up to m_maxSpeed. Horizontal pointer motion turns the
 * actor about its up axis. The actor is looked up from the node on every call, never kept.
 */
#include "game/geo_physics_movement_controller.h"

#include <algorithm>

#include "actors/actor.h"
#include "actors/transform_component.h"
#include "components/gameplay/orientation_relation_component.h"
#include "components/gameplay/pers_texture_anim_state_component.h"
#include "engine/engine.h"
#include "engine/lock_weak.h"
#include "game/controlled_actor.h"
#include "nodes/human_view.h"
#include "nodes/scene_node.h"
#include "physics/particle.h"
#include "physics/particle_component.h"
#include "platform/win32/win_user.h"

using namespace DirectX;

namespace {

constexpr std::uint8_t kKeyW = 0x57;
constexpr std::uint8_t kKeyS = 0x53;
constexpr std::uint8_t kKeyA = 0x41;
constexpr std::uint8_t kKeyD = 0x44;
constexpr std::uint8_t kKeyC = 0x43;
constexpr std::uint8_t kKeyX = 0x58;
constexpr std::uint8_t kKeyI = 0x49;
constexpr std::uint8_t kKeySpace = 0x20;

// The animation states and the codes the component reports for them.
enum AnimState {
  WalkLeft = 0,
  WalkRight = 1,
  WalkToward = 2,
  WalkOutward = 3,
  // Each jump code is the walk code of the same direction plus 4 and each idle code plus 8, in the
  // order left, right, toward, outward.
  JumpLeft = 4,
  JumpRight = 5,
  JumpToward = 6,
  JumpOutward = 7,
  IdleLeft = 8,
  IdleRight = 9,
  IdleToward = 10,
  IdleOutward = 11,
};
// Any other action makes releases of keys other than space leave the state alone.
constexpr int kActionWalk = 0;
constexpr int kActionJump = 1;

const std::string kPointerRight = "PointerRight";

bool IsAnimationKey(std::uint8_t key) {
  return key == kKeyW || key == kKeyS || key == kKeyA || key == kKeyD || key == kKeySpace;
}

// x, y and z negated; w kept.
XMVECTOR Negate3(FXMVECTOR v) { return XMVectorMultiply(v, XMVectorSet(-1.0f, -1.0f, -1.0f, 1.0f)); }

}  // namespace

// m_position is an identity matrix carrying only the node's translation row; if GetCursorPos
// fails, m_lastX and m_lastY keep their initial values.
GeoPhysicsMovementController::GeoPhysicsMovementController(std::shared_ptr<SceneNode> node, bool rotateWhenRightDown)
    : m_rotateWhenRightDown(rotateWhenRightDown), m_node(std::move(node)) {
  XMStoreFloat4x4(&m_fromWorld, XMMatrixIdentity());
  XMStoreFloat4x4(&m_toWorld, XMMatrixIdentity());
  if (m_node) {
    m_fromWorld = m_node->VGetNodeProperties()->GetFromWorld();
    m_toWorld = m_node->VGetNodeProperties()->GetToWorld();
  }
  XMStoreFloat4x4(&m_position, XMMatrixIdentity());
  m_position._41 = m_toWorld._41;
  m_position._42 = m_toWorld._42;
  m_position._43 = m_toWorld._43;
  m_position._44 = m_toWorld._44;

  POINT cursor{};
  if (GetCursorPos(&cursor)) {
    m_lastX = cursor.x;
    m_lastY = cursor.y;
  }
}

bool GeoPhysicsMovementController::VPointerMove(int x, int y, int radius) {
  const bool elsewhere = x != m_lastX || y != m_lastY;
  // While turning needs the right button and it is up, the last position is not updated;
  // VPointerDown resets it on the next press, so motion in between causes no jump.
  if (!elsewhere || (m_rotateWhenRightDown && !m_rightDown)) return true;

  // Only horizontal motion turns: a move from x = 300 to 310 gives dx = -10, a turn of -10 *
  // kDegreesPerPixel.
  const int dx = m_lastX - x;
  m_lastX = x;
  m_lastY = y;
  if (!m_node) return true;
  const std::shared_ptr<Actor> actor = ControlledActor(*m_node);
  if (!actor) return true;
  const auto relation = ComponentOfActor<OrientationRelationComponent>(*actor);
  const auto transform = ComponentOfActor<TransformComponent>(*actor);
  // Moving the pointer to the right turns by a negative angle.
  if (relation && transform) relation->VRotateAroundUp(static_cast<float>(dx) * kDegreesPerPixel);
  return true;
}

bool GeoPhysicsMovementController::VPointerDown(int x, int y, int radius, const std::string& buttonName) {
  if (buttonName != kPointerRight) return false;
  m_rightDown = true;
  m_lastX = x;
  m_lastY = y;
  return true;
}

bool GeoPhysicsMovementController::VPointerUp(int x, int y, int radius, const std::string& buttonName) {
  if (buttonName != kPointerRight) return false;
  m_rightDown = false;
  return true;
}

// The state is picked before m_keys records the key, and every key is reported handled.
bool GeoPhysicsMovementController::VKeyDown(std::uint8_t key) {
  PickAnimStateOnKeyDown(static_cast<char>(key));
  m_keys[key] = true;
  return true;
}

bool GeoPhysicsMovementController::VKeyUp(std::uint8_t key) {
  PickAnimStateOnKeyUp(static_cast<char>(key));
  if (key == kKeyI && g_engine != nullptr) {
    // The view defers the change until the key has reached all its handlers,
    // so this controller outlives the call even though the view drops it.
    if (const std::shared_ptr<HumanView> view = g_engine->FindHumanView()) view->VSetPlayerActor(0);
  }
  m_keys[key] = false;
  return true;
}

void GeoPhysicsMovementController::StepMovement(float elapsedSeconds) {
  if (!m_node) return;
  const std::shared_ptr<Actor> actor = ControlledActor(*m_node);
  std::shared_ptr<ParticleComponent> particle;
  std::shared_ptr<OrientationRelationComponent> relation;
  if (actor) {
    particle = ComponentOfActor<ParticleComponent>(*actor);
    relation = ComponentOfActor<OrientationRelationComponent>(*actor);
  }
  // The relation's axes are used only when the actor has both a particle and a relation; otherwise
  // the node's local axes are carried into world space by m_toWorld, whose translation drops out
  // because w is 0.
  const bool useAxes = particle && relation;
  const XMMATRIX toWorld = XMLoadFloat4x4(&m_toWorld);

  XMVECTOR at = XMVectorZero();
  XMVECTOR right = XMVectorZero();
  XMVECTOR up = XMVectorZero();
  bool moved = false;
  if (Held(kKeyW) || Held(kKeyS)) {
    XMVECTOR v = useAxes ? XMLoadFloat4(relation->VGetAt()) : XMVectorSet(0.0f, 0.0f, 1.0f, 0.0f);
    // S wins when both are held.
    if (Held(kKeyS)) v = Negate3(v);
    at = useAxes ? v : XMVector4Transform(v, toWorld);
    moved = true;
  }
  if (Held(kKeyA) || Held(kKeyD)) {
    XMVECTOR v = useAxes ? XMLoadFloat4(relation->VGetRight()) : XMVectorSet(1.0f, 0.0f, 0.0f, 0.0f);
    // A wins over D when both are held, as S wins over W.
    if (Held(kKeyA)) v = Negate3(v);
    right = useAxes ? v : XMVector4Transform(v, toWorld);
    moved = true;
  }
  // Space pushes up and C or X down, space winning; this vector never goes through m_toWorld, so
  // without the relation it stays world up.
  if (Held(kKeySpace) || Held(kKeyC) || Held(kKeyX)) {
    XMVECTOR v = useAxes ? XMLoadFloat4(relation->VGetUp()) : XMVectorSet(0.0f, 1.0f, 0.0f, 0.0f);
    if (!Held(kKeySpace)) v = Negate3(v);
    up = v;
    moved = true;
  }
  if (!moved) return;

  // A particle without a relation still gets a force, along the transformed node axes.
  if (particle) {
    // Forward and sideways share one scale, vertical has its own: with W and D held the force is
    // (at + right) * m_tangentialForceScale.
    const XMVECTOR force = XMVectorAdd(
        XMVectorAdd(XMVectorScale(at, m_tangentialForceScale), XMVectorScale(right, m_tangentialForceScale)),
        XMVectorScale(up, m_verticalForceScale));
    Particle* body = particle->VGetParticle();
    body->SetAwake(true);
    body->AddForce(force);
    // The force acts through this integration alone: the physics step clears
    // every accumulator before it applies its own generators.
    body->Integrate(elapsedSeconds);
    return;
  }

  // Without a particle the node is moved directly; the summed direction is normalised so diagonal
  // keys do not move faster.
  const XMVECTOR direction = XMVector3Normalize(XMVectorAdd(XMVectorAdd(at, right), up));
  // Speed grows by m_maxSpeed * dt² / 5 per call, capped at m_maxSpeed: with m_maxSpeed 10 and dt
  // 0.1 it grows by 0.02; the step below is m_speed per call, not scaled by dt.
  m_speed = std::min(m_maxSpeed, m_speed + m_maxSpeed * (elapsedSeconds * elapsedSeconds / 5.0f));
  XMFLOAT3 p;
  XMStoreFloat3(&p, XMVectorAdd(XMVectorSet(m_position._41, m_position._42, m_position._43, 0.0f),
                                XMVectorScale(direction, m_speed)));
  // Only the translation changes; the rotation in m_toWorld is kept and m_fromWorld is recomputed
  // as its inverse.
  m_position._41 = m_toWorld._41 = p.x;
  m_position._42 = m_toWorld._42 = p.y;
  m_position._43 = m_toWorld._43 = p.z;
  XMStoreFloat4x4(&m_fromWorld, XMMatrixInverse(nullptr, XMLoadFloat4x4(&m_toWorld)));
  m_node->VSetNodeTransform(&m_toWorld, &m_fromWorld);
}

// While the action is jump, a direction key only turns the jump; otherwise it starts a walk.
void GeoPhysicsMovementController::PickAnimStateOnKeyDown(char key) {
  const auto code = static_cast<std::uint8_t>(key);
  if (!IsAnimationKey(code)) return;
  const std::shared_ptr<PersTextureAnimStateComponent> anim = GetAnimComponent();
  if (!anim) return;
  const bool jumping = anim->VGetAction() == kActionJump;
  const int direction = anim->VGetDirection();
  switch (code) {
    case kKeyW: anim->VSetState(jumping ? JumpOutward : WalkOutward); break;
    case kKeyS: anim->VSetState(jumping ? JumpToward : WalkToward); break;
    case kKeyA: anim->VSetState(jumping ? JumpLeft : WalkLeft); break;
    case kKeyD: anim->VSetState(jumping ? JumpRight : WalkRight); break;
    // The jump of the way the character faces: left, right, toward, outward in order.
    case kKeySpace: anim->VSetState(JumpLeft + std::clamp(direction, 0, 3)); break;
    default: break;
  }
}

void GeoPhysicsMovementController::PickAnimStateOnKeyUp(char key) {
  const auto code = static_cast<std::uint8_t>(key);
  if (!IsAnimationKey(code)) return;
  const std::shared_ptr<PersTextureAnimStateComponent> anim = GetAnimComponent();
  if (!anim) return;
  const int action = anim->VGetAction();

  // Releasing space always lands in a walk chosen by the first held key in the order W, S, A, D,
  // or IdleToward when none is held, whatever the action was.
  if (code == kKeySpace) {
    if (Held(kKeyW)) {
      anim->VSetState(WalkOutward);
    } else if (Held(kKeyS)) {
      anim->VSetState(WalkToward);
    } else if (Held(kKeyA)) {
      anim->VSetState(WalkLeft);
    } else if (Held(kKeyD)) {
      anim->VSetState(WalkRight);
    } else {
      anim->VSetState(IdleToward);
    }
    return;
  }
  // Idle stays idle whatever is released.
  if (action != kActionWalk && action != kActionJump) return;
  const bool jumping = action == kActionJump;

  // Releasing a forward or backward key falls back to a sideways key still
  // held, and the other way round; walking with nothing left held comes to rest
  // facing the way it went, jumping stays in the air.
  int state = -1;
  // Walking with W and A held, releasing W gives WalkLeft; releasing W alone gives IdleOutward;
  // jumping with nothing else held leaves state at -1, so the state is unchanged.
  if (code == kKeyW || code == kKeyS) {
    if (Held(kKeyA)) {
      state = jumping ? JumpLeft : WalkLeft;
    } else if (Held(kKeyD)) {
      state = jumping ? JumpRight : WalkRight;
    } else if (!jumping) {
      state = code == kKeyW ? IdleOutward : IdleToward;
    }
  } else {
    if (Held(kKeyW)) {
      state = jumping ? JumpOutward : WalkOutward;
    } else if (Held(kKeyS)) {
      state = jumping ? JumpToward : WalkToward;
    } else if (!jumping) {
      state = code == kKeyA ? IdleLeft : IdleRight;
    }
  }
  if (state >= 0) anim->VSetState(state);
}

std::shared_ptr<PersTextureAnimStateComponent> GeoPhysicsMovementController::GetAnimComponent() const {
  if (!m_node) return nullptr;
  const std::shared_ptr<Actor> actor = ControlledActor(*m_node);
  if (!actor) return nullptr;
  return ComponentOfActor<PersTextureAnimStateComponent>(*actor);
}

// Without an animation component IdleToward is reported, and SetAnimState does nothing.
int GeoPhysicsMovementController::GetAnimState() const {
  const std::shared_ptr<PersTextureAnimStateComponent> anim = GetAnimComponent();
  return anim ? anim->VGetState() : IdleToward;
}

void GeoPhysicsMovementController::SetAnimState(int state) {
  if (const std::shared_ptr<PersTextureAnimStateComponent> anim = GetAnimComponent()) anim->VSetState(state);
}
