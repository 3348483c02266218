/*
 * Gives the DirectX vector and matrix types stream operators. Each one formats floats through
 * FloatToString and restores the caller's flags with a FormatGuard. The register types XMVECTOR
 * and XMMATRIX are first stored into XMFLOAT3 and XMFLOAT4X4 and then printed through those
 * operators. Defining them in namespace DirectX lets argument-dependent lookup find the operators
 * for the XMFLOAT types.
 */
#include "foundation/math_stream.h"

#include <iomanip>

#include "foundation/string_helpers.h"

namespace DirectX {

namespace {

constexpr int kPrecision = 6;

// Restores the caller's formatting however the operator leaves.
class FormatGuard {
 public:
  explicit FormatGuard(std::ostream& stream) : m_stream(stream), m_flags(stream.flags()) {}
  ~FormatGuard() { m_stream.flags(m_flags); }
  FormatGuard(const FormatGuard&) = delete;
  FormatGuard& operator=(const FormatGuard&) = delete;

 private:
  std::ostream& m_stream;
  std::ios_base::fmtflags m_flags;
};

}  // namespace

std::ostream& operator<<(std::ostream& stream, const XMFLOAT2& value) {
  FormatGuard guard(stream);
  return stream << "(" << FloatToString(value.x, kPrecision) << ", " << FloatToString(value.y, kPrecision) << ")";
}

std::ostream& operator<<(std::ostream& stream, const XMFLOAT3& value) {
  FormatGuard guard(stream);
  return stream << "(" << FloatToString(value.x, kPrecision) << ", " << FloatToString(value.y, kPrecision) << ", "
                << FloatToString(value.z, kPrecision) << ")";
}

std::ostream& operator<<(std::ostream& stream, const XMVECTOR& value) {
  XMFLOAT3 stored;
  // Storing into XMFLOAT3 drops the w lane, so only x, y and z are printed.
  XMStoreFloat3(&stored, value);
  return stream << stored;
}

std::ostream& operator<<(std::ostream& stream, const XMFLOAT4X4& value) {
  FormatGuard guard(stream);
  stream << std::right;
  for (const auto& row : value.m) {
    // setw resets after each insertion, so it is set again for every element. For example, a
    // 3-character string gets three leading spaces to fill the width of 6.
    for (const float element : row) stream << std::setw(6) << FloatToString(element, kPrecision);
    stream << std::endl;
  }
  return stream;
}

std::ostream& operator<<(std::ostream& stream, const XMMATRIX& value) {
  XMFLOAT4X4 stored;
  XMStoreFloat4x4(&stored, value);
  return stream << stored;
}

}  // namespace DirectX
