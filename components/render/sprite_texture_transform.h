#pragma once
// The texture transform a lit mesh draws with: the current sprite-sheet frame
// of its actor's PersTextureAnimStateComponent, or the identity for an actor
// without one.
#include "platform/math/directx_math.h"

class Actor;

namespace sprite_texture_transform {

// Row-vector form, not transposed.
DirectX::XMFLOAT4X4 Of(const Actor* actor);

}  // namespace sprite_texture_transform
