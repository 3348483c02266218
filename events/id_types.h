#pragma once
// Identifiers that events carry for the actor layer. They live here, below the
// actors library, so that events can name actors without depending on them.
#include <cstdint>

// 0 means "no actor".
using ActorId = std::uint32_t;
// Low 32 bits of the FNV-1a hash of a component's name.
using ComponentTypeId = std::uint32_t;
