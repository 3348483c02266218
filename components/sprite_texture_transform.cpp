#include "components/sprite_texture_transform.h"

#include <memory>
#include <string>

#include "actors/actor.h"
#include "actors/actor_component.h"
#include "engine/lock_weak.h"

// The sprite animation state is a game component of its own; the lit meshes
// only read its transform, so they are built with or without it.
#if __has_include("components/pers_texture_anim_state_component.h")
#include "components/pers_texture_anim_state_component.h"
#define OSTREL_HAS_SPRITE_ANIMATION_STATE 1
#endif

using namespace DirectX;

namespace sprite_texture_transform {

namespace {

XMFLOAT4X4 Identity() {
  XMFLOAT4X4 identity;
  XMStoreFloat4x4(&identity, XMMatrixIdentity());
  return identity;
}

#ifdef OSTREL_HAS_SPRITE_ANIMATION_STATE
XMFLOAT4X4 Stored(const XMFLOAT4X4& matrix) { return matrix; }
XMFLOAT4X4 Stored(FXMMATRIX matrix) {
  XMFLOAT4X4 stored;
  XMStoreFloat4x4(&stored, matrix);
  return stored;
}

// Computed once: every lit mesh looks the component up before every draw.
ComponentTypeId ComponentId() {
  static const ComponentTypeId id = ActorComponent::ComponentIdFromName(kComponentName);
  return id;
}
#endif

}  // namespace

XMFLOAT4X4 Of(const Actor* actor) {
#ifdef OSTREL_HAS_SPRITE_ANIMATION_STATE
  if (actor != nullptr) {
    const std::shared_ptr<ActorComponent> found = LockWeak(actor->GetComponentById<ActorComponent>(ComponentId()));
    if (auto* state = dynamic_cast<PersTextureAnimStateComponent*>(found.get())) {
      return Stored(state->VGetTextureTransform());
    }
  }
#else
  (void)actor;
#endif
  return Identity();
}

}  // namespace sprite_texture_transform
