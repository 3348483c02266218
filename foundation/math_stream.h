#pragma once
// Text form of the maths types for the debug dumps (events, matrix stack).
#include <ostream>

#include "platform/math/directx_math.h"

namespace DirectX {

std::ostream& operator<<(std::ostream& stream, const XMFLOAT2& value);
std::ostream& operator<<(std::ostream& stream, const XMFLOAT3& value);
std::ostream& operator<<(std::ostream& stream, const XMVECTOR& value);
// Four lines, each value right-aligned in six characters, each line flushed.
std::ostream& operator<<(std::ostream& stream, const XMFLOAT4X4& value);
std::ostream& operator<<(std::ostream& stream, const XMMATRIX& value);

}  // namespace DirectX
