#pragma once
// GL names and enums as the back end's headers pass them around, so that no
// header outside the back end's sources needs the GL headers.
#include <cstdint>

namespace gl_backend {

using GlName = unsigned int;
using GlEnum = unsigned int;

// Every back-end object gets a serial that is never reused, unlike GL names,
// so caches and the bound-state record can compare objects safely after others
// have been deleted.
std::uint64_t NextObjectSerial();

}  // namespace gl_backend
