#pragma once
// The texture transform a lit mesh draws with: the current sprite-sheet frame
// of its actor's PersTextureAnimStateComponent (found by that component's
// name), or the identity for an actor without one.
#include "platform/math/directx_math.h"

class Actor;

namespace sprite_texture_transform {

// The name the sprite animation state is registered and looked up under.
inline constexpr const char* kComponentName = "PersTextureAnimStateComponent";

// Row-vector form, not transposed.
DirectX::XMFLOAT4X4 Of(const Actor* actor);

}  // namespace sprite_texture_transform
