/*
 * Looks up the actor's PersTextureAnimStateComponent by its registered id and returns that
 * component's texture transform. It falls back to the identity when the actor is null or the weak
 * reference cannot be locked.
 */
#include "components/render/sprite_texture_transform.h"

#include <memory>

#include "actors/actor.h"
#include "components/gameplay/pers_texture_anim_state_component.h"
#include "engine/lock_weak.h"

using namespace DirectX;

namespace sprite_texture_transform {

XMFLOAT4X4 Of(const Actor* actor) {
  // Computed once: every lit mesh looks the component up before every draw.
  static const ComponentTypeId id = ActorComponent::ComponentIdFromName(PersTextureAnimStateComponent::g_Name);
  if (actor != nullptr) {
    const auto state = LockWeak(actor->GetComponentById<PersTextureAnimStateComponent>(id));
    if (state) return state->VGetTextureTransform();
  }
  // This is also reached when the component has expired since the actor held it.
  XMFLOAT4X4 identity;
  XMStoreFloat4x4(&identity, XMMatrixIdentity());
  return identity;
}

}  // namespace sprite_texture_transform
