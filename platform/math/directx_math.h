/*
 * Provides the engine's vector, matrix, plane and quaternion math as plain float code. XMVECTOR
 * and XMMATRIX are the working types that the vector and matrix operations take and return. The
 * XMFLOAT* structs are packed storage, and XMLoad* and XMStore* copy data between them and the
 * working types. Dot products and lengths return their scalar replicated in all four lanes, and
 * the callers here read lane 0. Operators on XMVECTOR work per component, while XMMATRIX's
 * operator* and operator*= with a matrix are true matrix products.
 */
#pragma once
// The vector and matrix library the engine is written against: row vectors
// (p x M), translation in the fourth row, A x B applies A first, left-handed
// view space and projections with depth 0..1. Plain scalar code; the results
// follow the library's documented formulas.
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace DirectX {

constexpr float XM_PI = 3.141592654f;
constexpr float XM_2PI = 6.283185307f;
constexpr float XM_1DIVPI = 0.318309886f;
constexpr float XM_1DIV2PI = 0.159154943f;
constexpr float XM_PIDIV2 = 1.570796327f;
constexpr float XM_PIDIV4 = 0.785398163f;

// Being constexpr, these conversions work in constant expressions; for example, 180 degrees times
// pi/180 gives XM_PI.
constexpr float XMConvertToRadians(float degrees) { return degrees * (XM_PI / 180.0f); }
constexpr float XMConvertToDegrees(float radians) { return radians * (180.0f / XM_PI); }

// ---------------------------------------------------------------------------
// Register types

struct alignas(16) XMVECTOR {
  // Lanes are x, y, z, w in order. There is no member initializer, so a plain `XMVECTOR v;` is
  // indeterminate until every lane is written, as the conversion operator and XMVector4Transform
  // do.
  float f[4];
};

using FXMVECTOR = const XMVECTOR;
using GXMVECTOR = const XMVECTOR;
using HXMVECTOR = const XMVECTOR;
using CXMVECTOR = const XMVECTOR&;

struct alignas(16) XMMATRIX {
  XMVECTOR r[4];

  // Leaves all sixteen floats indeterminate; XMMatrixMultiply declares its result this way and
  // then fills every row before returning it.
  XMMATRIX() = default;
  constexpr XMMATRIX(FXMVECTOR r0, FXMVECTOR r1, FXMVECTOR r2, CXMVECTOR r3) : r{r0, r1, r2, r3} {}
  constexpr XMMATRIX(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13,
                     float m20, float m21, float m22, float m23, float m30, float m31, float m32, float m33)
      : r{{{m00, m01, m02, m03}}, {{m10, m11, m12, m13}}, {{m20, m21, m22, m23}}, {{m30, m31, m32, m33}}} {}
  // Reads array[0] to array[15] row by row, so the pointer must reach sixteen contiguous floats;
  // XMLoadFloat4x4 passes &m[0][0] for this.
  explicit XMMATRIX(const float* array)
      : r{{{array[0], array[1], array[2], array[3]}},
          {{array[4], array[5], array[6], array[7]}},
          {{array[8], array[9], array[10], array[11]}},
          {{array[12], array[13], array[14], array[15]}}} {}

  // Neither index is checked, so both must be below 4.
  float operator()(std::size_t row, std::size_t column) const { return r[row].f[column]; }
  float& operator()(std::size_t row, std::size_t column) { return r[row].f[column]; }

  XMMATRIX operator+() const { return *this; }
  XMMATRIX operator-() const;
  XMMATRIX& operator+=(const XMMATRIX& m);
  XMMATRIX& operator-=(const XMMATRIX& m);
  // A matrix product that replaces *this; compare operator*=(float), which scales each element.
  XMMATRIX& operator*=(const XMMATRIX& m);
  XMMATRIX& operator*=(float s);
  XMMATRIX& operator/=(float s);
  XMMATRIX operator+(const XMMATRIX& m) const;
  XMMATRIX operator-(const XMMATRIX& m) const;
  XMMATRIX operator*(const XMMATRIX& m) const;
  XMMATRIX operator*(float s) const;
  XMMATRIX operator/(float s) const;
  // Lets the scalar stand on the left and gives the same result as m * s.
  friend XMMATRIX operator*(float s, const XMMATRIX& m) { return m * s; }
};

using FXMMATRIX = const XMMATRIX&;
using CXMMATRIX = const XMMATRIX&;

// Constant vectors written as literals.
struct alignas(16) XMVECTORF32 {
  float f[4];
  // Copies the four lanes so that XMVECTORF32 literals can be passed wherever an XMVECTOR is
  // expected.
  operator XMVECTOR() const { return XMVECTOR{{f[0], f[1], f[2], f[3]}}; }
  operator const float*() const { return f; }
};

struct alignas(16) XMVECTORU32 {
  std::uint32_t u[4];
  operator XMVECTOR() const;
};

// ---------------------------------------------------------------------------
// Storage types

struct XMFLOAT2 {
  float x = 0.0f;
  float y = 0.0f;
  // Unlike XMVECTOR, the storage structs zero their members when default-constructed.
  XMFLOAT2() = default;
  constexpr XMFLOAT2(float x_, float y_) : x(x_), y(y_) {}
  // The pointer must reach two readable floats; the three- and four-component versions read three
  // and four.
  explicit XMFLOAT2(const float* array) : x(array[0]), y(array[1]) {}
};

struct XMFLOAT3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  XMFLOAT3() = default;
  constexpr XMFLOAT3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  explicit XMFLOAT3(const float* array) : x(array[0]), y(array[1]), z(array[2]) {}
};

struct XMFLOAT4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;
  XMFLOAT4() = default;
  constexpr XMFLOAT4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  explicit XMFLOAT4(const float* array) : x(array[0]), y(array[1]), z(array[2]), w(array[3]) {}
};

// Adds only 16-byte alignment and inherits the constructors; XMLoadFloat4A and XMStoreFloat4A
// forward to the unaligned versions, so the alignment affects only where the data sits.
struct alignas(16) XMFLOAT4A : XMFLOAT4 {
  using XMFLOAT4::XMFLOAT4;
};

struct XMINT2 {
  std::int32_t x = 0;
  std::int32_t y = 0;
  XMINT2() = default;
  constexpr XMINT2(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}
};

struct XMUINT2 {
  std::uint32_t x = 0;
  std::uint32_t y = 0;
  XMUINT2() = default;
  constexpr XMUINT2(std::uint32_t x_, std::uint32_t y_) : x(x_), y(y_) {}
};

struct XMFLOAT3X3 {
  // The union overlays the named fields on m[row][column], so _12 is the same float as m[0][1].
  // XMLoadFloat3x3 reads the names, and XMStoreFloat3x3 writes the array.
  union {
    struct {
      float _11, _12, _13;
      float _21, _22, _23;
      float _31, _32, _33;
    };
    float m[3][3];
  };
  // The m{} initializer zeroes all nine floats.
  XMFLOAT3X3() : m{} {}
  constexpr XMFLOAT3X3(float m00, float m01, float m02, float m10, float m11, float m12, float m20, float m21,
                       float m22)
      : m{{m00, m01, m02}, {m10, m11, m12}, {m20, m21, m22}} {}
  float operator()(std::size_t row, std::size_t column) const { return m[row][column]; }
  float& operator()(std::size_t row, std::size_t column) { return m[row][column]; }
};

struct XMFLOAT4X4 {
  union {
    struct {
      float _11, _12, _13, _14;
      float _21, _22, _23, _24;
      float _31, _32, _33, _34;
      float _41, _42, _43, _44;
    };
    float m[4][4];
  };
  XMFLOAT4X4() : m{} {}
  constexpr XMFLOAT4X4(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13,
                       float m20, float m21, float m22, float m23, float m30, float m31, float m32, float m33)
      : m{{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}} {}
  float operator()(std::size_t row, std::size_t column) const { return m[row][column]; }
  float& operator()(std::size_t row, std::size_t column) { return m[row][column]; }
};

struct alignas(16) XMFLOAT4X4A : XMFLOAT4X4 {
  using XMFLOAT4X4::XMFLOAT4X4;
};

// These sizes prove there is no padding, so arrays of these structs have packed 12-, 16-, 36- and
// 64-byte strides, and XMMATRIX stays 64 bytes despite its alignment.
static_assert(sizeof(XMFLOAT3) == 12);
static_assert(sizeof(XMFLOAT4) == 16);
static_assert(sizeof(XMFLOAT3X3) == 36);
static_assert(sizeof(XMFLOAT4X4) == 64);
static_assert(sizeof(XMMATRIX) == 64);

// ---------------------------------------------------------------------------
// Scalars

inline float XMScalarSin(float value) { return std::sin(value); }
inline float XMScalarCos(float value) { return std::cos(value); }
// Writes through both pointers, so neither may be null.
inline void XMScalarSinCos(float* sin, float* cos, float value) {
  *sin = std::sin(value);
  *cos = std::cos(value);
}
// The inverse functions clamp their argument: rounding can push a cosine just past 1.
inline float XMScalarACos(float value) { return std::acos(value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value)); }
// Clamps the same way as XMScalarACos; for example, 1.0000001f becomes 1 and yields pi/2.
inline float XMScalarASin(float value) { return std::asin(value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value)); }
// The bound is inclusive, so values exactly epsilon apart count as equal.
inline bool XMScalarNearEqual(float s1, float s2, float epsilon) { return std::fabs(s1 - s2) <= epsilon; }
// Wraps an angle into [-pi, pi).
inline float XMScalarModAngle(float angle) {
  // Shifting by pi before the floor and back afterwards centres the range on zero. For an angle of
  // 4: 4 + pi = 7.1416, times 1/(2 pi) gives 1.1366, which floors to 1, leaving 0.8584, and minus
  // pi gives -2.2832, which equals 4 - 2 pi.
  angle += XM_PI;
  angle -= XM_2PI * std::floor(angle * XM_1DIV2PI);
  return angle - XM_PI;
}

// There is no instruction set to check for: scalar code runs everywhere.
inline bool XMVerifyCPUSupport() { return true; }

// ---------------------------------------------------------------------------
// Vectors: construction and access

inline XMVECTOR XMVectorSet(float x, float y, float z, float w) { return XMVECTOR{{x, y, z, w}}; }
inline XMVECTOR XMVectorZero() { return XMVECTOR{{0.0f, 0.0f, 0.0f, 0.0f}}; }
inline XMVECTOR XMVectorReplicate(float value) { return XMVECTOR{{value, value, value, value}}; }
inline XMVECTOR XMVectorSplatOne() { return XMVectorReplicate(1.0f); }
inline XMVECTOR XMVectorSplatX(FXMVECTOR v) { return XMVectorReplicate(v.f[0]); }
inline XMVECTOR XMVectorSplatY(FXMVECTOR v) { return XMVectorReplicate(v.f[1]); }
inline XMVECTOR XMVectorSplatZ(FXMVECTOR v) { return XMVectorReplicate(v.f[2]); }
inline XMVECTOR XMVectorSplatW(FXMVECTOR v) { return XMVectorReplicate(v.f[3]); }
inline float XMVectorGetX(FXMVECTOR v) { return v.f[0]; }
inline float XMVectorGetY(FXMVECTOR v) { return v.f[1]; }
inline float XMVectorGetZ(FXMVECTOR v) { return v.f[2]; }
inline float XMVectorGetW(FXMVECTOR v) { return v.f[3]; }
// The index is not checked and must be 0 to 3.
inline float XMVectorGetByIndex(FXMVECTOR v, std::size_t i) { return v.f[i]; }
// The Set* functions return a modified copy and leave v unchanged.
inline XMVECTOR XMVectorSetX(FXMVECTOR v, float x) { return XMVECTOR{{x, v.f[1], v.f[2], v.f[3]}}; }
inline XMVECTOR XMVectorSetY(FXMVECTOR v, float y) { return XMVECTOR{{v.f[0], y, v.f[2], v.f[3]}}; }
inline XMVECTOR XMVectorSetZ(FXMVECTOR v, float z) { return XMVECTOR{{v.f[0], v.f[1], z, v.f[3]}}; }
inline XMVECTOR XMVectorSetW(FXMVECTOR v, float w) { return XMVECTOR{{v.f[0], v.f[1], v.f[2], w}}; }

// ---------------------------------------------------------------------------
// Loads and stores

inline XMVECTOR XMLoadFloat(const float* source) { return XMVECTOR{{*source, 0.0f, 0.0f, 0.0f}}; }
// Lanes the source lacks are set to zero, so XMLoadFloat3 gives w = 0. XMVector3Transform and
// XMVector3TransformNormal set w themselves rather than relying on it.
inline XMVECTOR XMLoadFloat2(const XMFLOAT2* s) { return XMVECTOR{{s->x, s->y, 0.0f, 0.0f}}; }
inline XMVECTOR XMLoadFloat3(const XMFLOAT3* s) { return XMVECTOR{{s->x, s->y, s->z, 0.0f}}; }
inline XMVECTOR XMLoadFloat4(const XMFLOAT4* s) { return XMVECTOR{{s->x, s->y, s->z, s->w}}; }
inline XMVECTOR XMLoadFloat4A(const XMFLOAT4A* s) { return XMLoadFloat4(s); }
// The fourth row and column are filled from the identity, so the loaded matrix has no translation
// and w passes through unchanged.
inline XMMATRIX XMLoadFloat3x3(const XMFLOAT3X3* s) {
  return XMMATRIX(s->_11, s->_12, s->_13, 0.0f, s->_21, s->_22, s->_23, 0.0f, s->_31, s->_32, s->_33, 0.0f, 0.0f,
                  0.0f, 0.0f, 1.0f);
}
// Relies on m being sixteen contiguous floats in row order, which matches the XMMATRIX array
// constructor.
inline XMMATRIX XMLoadFloat4x4(const XMFLOAT4X4* s) { return XMMATRIX(&s->m[0][0]); }
inline XMMATRIX XMLoadFloat4x4A(const XMFLOAT4X4A* s) { return XMLoadFloat4x4(s); }

inline void XMStoreFloat(float* d, FXMVECTOR v) { *d = v.f[0]; }
inline void XMStoreFloat2(XMFLOAT2* d, FXMVECTOR v) { *d = XMFLOAT2(v.f[0], v.f[1]); }
inline void XMStoreFloat3(XMFLOAT3* d, FXMVECTOR v) { *d = XMFLOAT3(v.f[0], v.f[1], v.f[2]); }
inline void XMStoreFloat4(XMFLOAT4* d, FXMVECTOR v) { *d = XMFLOAT4(v.f[0], v.f[1], v.f[2], v.f[3]); }
inline void XMStoreFloat4A(XMFLOAT4A* d, FXMVECTOR v) { XMStoreFloat4(d, v); }
// Drops the fourth row and column, so any translation in the matrix is lost.
inline void XMStoreFloat3x3(XMFLOAT3X3* d, FXMMATRIX m) {
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) d->m[row][column] = m.r[row].f[column];
}
inline void XMStoreFloat4x4(XMFLOAT4X4* d, FXMMATRIX m) {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) d->m[row][column] = m.r[row].f[column];
}
inline void XMStoreFloat4x4A(XMFLOAT4X4A* d, FXMMATRIX m) { XMStoreFloat4x4(d, m); }

// ---------------------------------------------------------------------------
// Vectors: per-component arithmetic

inline XMVECTOR XMVectorAdd(FXMVECTOR a, FXMVECTOR b) {
  return XMVECTOR{{a.f[0] + b.f[0], a.f[1] + b.f[1], a.f[2] + b.f[2], a.f[3] + b.f[3]}};
}
inline XMVECTOR XMVectorSubtract(FXMVECTOR a, FXMVECTOR b) {
  return XMVECTOR{{a.f[0] - b.f[0], a.f[1] - b.f[1], a.f[2] - b.f[2], a.f[3] - b.f[3]}};
}
inline XMVECTOR XMVectorMultiply(FXMVECTOR a, FXMVECTOR b) {
  return XMVECTOR{{a.f[0] * b.f[0], a.f[1] * b.f[1], a.f[2] * b.f[2], a.f[3] * b.f[3]}};
}
inline XMVECTOR XMVectorDivide(FXMVECTOR a, FXMVECTOR b) {
  // A zero lane in b follows ordinary float division, giving an infinity or NaN in that lane.
  return XMVECTOR{{a.f[0] / b.f[0], a.f[1] / b.f[1], a.f[2] / b.f[2], a.f[3] / b.f[3]}};
}
// a * b + c, rounded after each step (no fused multiply-add).
inline XMVECTOR XMVectorMultiplyAdd(FXMVECTOR a, FXMVECTOR b, FXMVECTOR c) {
  return XMVectorAdd(XMVectorMultiply(a, b), c);
}
inline XMVECTOR XMVectorScale(FXMVECTOR v, float s) {
  return XMVECTOR{{v.f[0] * s, v.f[1] * s, v.f[2] * s, v.f[3] * s}};
}
inline XMVECTOR XMVectorNegate(FXMVECTOR v) { return XMVECTOR{{-v.f[0], -v.f[1], -v.f[2], -v.f[3]}}; }
inline XMVECTOR XMVectorAbs(FXMVECTOR v) {
  return XMVECTOR{{std::fabs(v.f[0]), std::fabs(v.f[1]), std::fabs(v.f[2]), std::fabs(v.f[3])}};
}
// Each lane takes b whenever the comparison is false, so ties, and a NaN in either lane, yield b's
// value.
inline XMVECTOR XMVectorMin(FXMVECTOR a, FXMVECTOR b) {
  return XMVECTOR{{a.f[0] < b.f[0] ? a.f[0] : b.f[0], a.f[1] < b.f[1] ? a.f[1] : b.f[1],
                   a.f[2] < b.f[2] ? a.f[2] : b.f[2], a.f[3] < b.f[3] ? a.f[3] : b.f[3]}};
}
inline XMVECTOR XMVectorMax(FXMVECTOR a, FXMVECTOR b) {
  return XMVECTOR{{a.f[0] > b.f[0] ? a.f[0] : b.f[0], a.f[1] > b.f[1] ? a.f[1] : b.f[1],
                   a.f[2] > b.f[2] ? a.f[2] : b.f[2], a.f[3] > b.f[3] ? a.f[3] : b.f[3]}};
}
// Computes v0 + (v1 - v0) * t with t unclamped; for example, v0 = 2, v1 = 6 and t = 0.25 give 3,
// and t = 2 extrapolates to 10.
inline XMVECTOR XMVectorLerp(FXMVECTOR v0, FXMVECTOR v1, float t) {
  return XMVectorAdd(v0, XMVectorScale(XMVectorSubtract(v1, v0), t));
}
inline XMVECTOR XMVectorSqrt(FXMVECTOR v) {
  return XMVECTOR{{std::sqrt(v.f[0]), std::sqrt(v.f[1]), std::sqrt(v.f[2]), std::sqrt(v.f[3])}};
}
inline XMVECTOR XMVectorReciprocal(FXMVECTOR v) {
  // A zero lane follows float division and gives an infinity.
  return XMVECTOR{{1.0f / v.f[0], 1.0f / v.f[1], 1.0f / v.f[2], 1.0f / v.f[3]}};
}
inline XMVECTOR XMVectorSaturate(FXMVECTOR v) {
  // Clamps each lane to [0, 1], for example 1.5 to 1 and -0.2 to 0. A NaN lane becomes 0, because
  // the Max comparison fails and picks the zero.
  return XMVectorMin(XMVectorMax(v, XMVectorZero()), XMVectorSplatOne());
}
// Uses exact comparison, so -0 equals +0, and a NaN lane never matches.
inline bool XMVector4Equal(FXMVECTOR a, FXMVECTOR b) {
  return a.f[0] == b.f[0] && a.f[1] == b.f[1] && a.f[2] == b.f[2] && a.f[3] == b.f[3];
}
// Each lane is checked against its own tolerance in the matching lane of epsilon.
inline bool XMVector4NearEqual(FXMVECTOR a, FXMVECTOR b, FXMVECTOR epsilon) {
  for (int i = 0; i < 4; ++i)
    if (std::fabs(a.f[i] - b.f[i]) > epsilon.f[i]) return false;
  return true;
}

inline XMVECTOR operator+(FXMVECTOR v) { return v; }
inline XMVECTOR operator-(FXMVECTOR v) { return XMVectorNegate(v); }
inline XMVECTOR operator+(FXMVECTOR a, FXMVECTOR b) { return XMVectorAdd(a, b); }
inline XMVECTOR operator-(FXMVECTOR a, FXMVECTOR b) { return XMVectorSubtract(a, b); }
// Multiplies component by component; it is not a dot product.
inline XMVECTOR operator*(FXMVECTOR a, FXMVECTOR b) { return XMVectorMultiply(a, b); }
inline XMVECTOR operator/(FXMVECTOR a, FXMVECTOR b) { return XMVectorDivide(a, b); }
inline XMVECTOR operator*(FXMVECTOR v, float s) { return XMVectorScale(v, s); }
inline XMVECTOR operator*(float s, FXMVECTOR v) { return XMVectorScale(v, s); }
// Multiplies by the reciprocal, so a result can differ in the last bit from dividing each lane. An
// s of zero gives infinities, or NaN for zero lanes.
inline XMVECTOR operator/(FXMVECTOR v, float s) { return XMVectorScale(v, 1.0f / s); }
inline XMVECTOR& operator+=(XMVECTOR& a, FXMVECTOR b) { return a = XMVectorAdd(a, b); }
inline XMVECTOR& operator-=(XMVECTOR& a, FXMVECTOR b) { return a = XMVectorSubtract(a, b); }
inline XMVECTOR& operator*=(XMVECTOR& a, FXMVECTOR b) { return a = XMVectorMultiply(a, b); }
inline XMVECTOR& operator/=(XMVECTOR& a, FXMVECTOR b) { return a = XMVectorDivide(a, b); }
inline XMVECTOR& operator*=(XMVECTOR& a, float s) { return a = XMVectorScale(a, s); }
inline XMVECTOR& operator/=(XMVECTOR& a, float s) { return a = XMVectorScale(a, 1.0f / s); }

// Reinterprets each 32-bit pattern as a float without converting the number, so 1u becomes the
// float with that bit pattern, not 1.0f.
inline XMVECTORU32::operator XMVECTOR() const {
  XMVECTOR v;
  for (int i = 0; i < 4; ++i) {
    static_assert(sizeof(float) == sizeof(std::uint32_t));
    // Copying bytes avoids the aliasing problems of reading a uint32_t through a float pointer.
    __builtin_memcpy(&v.f[i], &u[i], sizeof(float));
  }
  return v;
}

// ---------------------------------------------------------------------------
// 2D, 3D and 4D vector operations (results replicated where the library does)

inline XMVECTOR XMVector2Dot(FXMVECTOR a, FXMVECTOR b) { return XMVectorReplicate(a.f[0] * b.f[0] + a.f[1] * b.f[1]); }
inline XMVECTOR XMVector2LengthSq(FXMVECTOR v) { return XMVector2Dot(v, v); }
// Takes lane 0 of the replicated dot product and returns the square root, again replicated.
inline XMVECTOR XMVector2Length(FXMVECTOR v) { return XMVectorReplicate(std::sqrt(XMVector2Dot(v, v).f[0])); }
// Scales all four lanes, not just x and y. For (3, 4, z, w) the length is 5, giving (0.6, 0.8, z /
// 5, w / 5). A zero length returns the zero vector instead of dividing.
inline XMVECTOR XMVector2Normalize(FXMVECTOR v) {
  const float length = XMVector2Length(v).f[0];
  if (length == 0.0f) return XMVectorZero();
  return XMVectorScale(v, 1.0f / length);
}

inline XMVECTOR XMVector3Dot(FXMVECTOR a, FXMVECTOR b) {
  return XMVectorReplicate(a.f[0] * b.f[0] + a.f[1] * b.f[1] + a.f[2] * b.f[2]);
}
// The w lane is set to 0. For example, x = (1, 0, 0) crossed with y = (0, 1, 0) gives (0, 0, 1),
// which is z.
inline XMVECTOR XMVector3Cross(FXMVECTOR a, FXMVECTOR b) {
  return XMVECTOR{{a.f[1] * b.f[2] - a.f[2] * b.f[1], a.f[2] * b.f[0] - a.f[0] * b.f[2],
                   a.f[0] * b.f[1] - a.f[1] * b.f[0], 0.0f}};
}
inline XMVECTOR XMVector3LengthSq(FXMVECTOR v) { return XMVector3Dot(v, v); }
inline XMVECTOR XMVector3Length(FXMVECTOR v) { return XMVectorReplicate(std::sqrt(XMVector3Dot(v, v).f[0])); }
// A zero vector normalises to zero; x, y, z are scaled and w with them.
inline XMVECTOR XMVector3Normalize(FXMVECTOR v) {
  const float length = XMVector3Length(v).f[0];
  if (length == 0.0f) return XMVectorZero();
  return XMVectorScale(v, 1.0f / length);
}
// Compares only x, y and z, so the w lanes may differ.
inline bool XMVector3Equal(FXMVECTOR a, FXMVECTOR b) {
  return a.f[0] == b.f[0] && a.f[1] == b.f[1] && a.f[2] == b.f[2];
}
inline bool XMVector3NearEqual(FXMVECTOR a, FXMVECTOR b, FXMVECTOR epsilon) {
  for (int i = 0; i < 3; ++i)
    if (std::fabs(a.f[i] - b.f[i]) > epsilon.f[i]) return false;
  return true;
}
// Only x, y and z are tested; a NaN in w is not reported.
inline bool XMVector3IsNaN(FXMVECTOR v) { return std::isnan(v.f[0]) || std::isnan(v.f[1]) || std::isnan(v.f[2]); }

inline XMVECTOR XMVector4Dot(FXMVECTOR a, FXMVECTOR b) {
  return XMVectorReplicate(a.f[0] * b.f[0] + a.f[1] * b.f[1] + a.f[2] * b.f[2] + a.f[3] * b.f[3]);
}
inline XMVECTOR XMVector4LengthSq(FXMVECTOR v) { return XMVector4Dot(v, v); }
inline XMVECTOR XMVector4Length(FXMVECTOR v) { return XMVectorReplicate(std::sqrt(XMVector4Dot(v, v).f[0])); }
// A zero-length input returns the zero vector, so XMQuaternionNormalize turns a zero quaternion
// into zero rather than the identity.
inline XMVECTOR XMVector4Normalize(FXMVECTOR v) {
  const float length = XMVector4Length(v).f[0];
  if (length == 0.0f) return XMVectorZero();
  return XMVectorScale(v, 1.0f / length);
}

// Row vector times matrix.
inline XMVECTOR XMVector4Transform(FXMVECTOR v, FXMMATRIX m) {
  XMVECTOR out;
  for (int column = 0; column < 4; ++column) {
    // Each output lane is the dot product of v with that column of m. Out is a separate local, so
    // every lane reads the original v.
    out.f[column] = v.f[0] * m.r[0].f[column] + v.f[1] * m.r[1].f[column] + v.f[2] * m.r[2].f[column] +
                    v.f[3] * m.r[3].f[column];
  }
  return out;
}
// (x, y, z, 1) x M, w kept.
inline XMVECTOR XMVector3Transform(FXMVECTOR v, FXMMATRIX m) {
  // Forcing w to 1 makes the fourth row act as a translation; for example, (1, 2, 3) through a
  // translation by (10, 0, 0) gives (11, 2, 3, 1).
  return XMVector4Transform(XMVectorSetW(v, 1.0f), m);
}
// (x, y, z, 1) x M, divided by the resulting w.
inline XMVECTOR XMVector3TransformCoord(FXMVECTOR v, FXMMATRIX m) {
  const XMVECTOR t = XMVector3Transform(v, m);
  // Divides all four lanes by w, so the result's w is 1. For example, (2, 4, 6, 2) becomes (1, 2,
  // 3, 1). A w of zero follows float division into infinities or NaN.
  return XMVectorScale(t, 1.0f / t.f[3]);
}
// (x, y, z, 0) x M: directions ignore the translation.
inline XMVECTOR XMVector3TransformNormal(FXMVECTOR v, FXMMATRIX m) {
  // With w = 0 the fourth row contributes nothing; under a translation by (10, 0, 0), the
  // direction (1, 2, 3) stays (1, 2, 3).
  return XMVector4Transform(XMVectorSetW(v, 0.0f), m);
}

// ---------------------------------------------------------------------------
// Planes (a, b, c, d) with a x + b y + c z + d = 0

inline XMVECTOR XMPlaneDotCoord(FXMVECTOR plane, FXMVECTOR point) {
  // The point's w is ignored and d is added as is. The plane (0, 1, 0, -2) with the point (5, 3,
  // 0) gives 3 - 2 = 1, the signed distance when the normal has unit length.
  return XMVectorReplicate(plane.f[0] * point.f[0] + plane.f[1] * point.f[1] + plane.f[2] * point.f[2] +
                           plane.f[3]);
}
// XMVector3Dot uses only x, y and z, so d and the normal's w play no part.
inline XMVECTOR XMPlaneDotNormal(FXMVECTOR plane, FXMVECTOR normal) { return XMVector3Dot(plane, normal); }
// Scales the plane so that its normal has unit length.
inline XMVECTOR XMPlaneNormalize(FXMVECTOR plane) {
  // d is divided along with the normal, so (0, 2, 0, -4) becomes (0, 1, 0, -2) and describes the
  // same plane; XMPlaneDotCoord then gives true distances. A zero normal returns the zero vector.
  const float length = std::sqrt(plane.f[0] * plane.f[0] + plane.f[1] * plane.f[1] + plane.f[2] * plane.f[2]);
  if (length == 0.0f) return XMVectorZero();
  return XMVectorScale(plane, 1.0f / length);
}
inline XMVECTOR XMPlaneFromPointNormal(FXMVECTOR point, FXMVECTOR normal) {
  // The normal's w is replaced by -dot(point, normal); for example, the point (0, 2, 0) and normal
  // (0, 1, 0) give (0, 1, 0, -2).
  return XMVectorSetW(normal, -XMVector3Dot(point, normal).f[0]);
}

// ---------------------------------------------------------------------------
// Matrices

inline XMMATRIX XMMatrixIdentity() {
  return XMMATRIX(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
}
inline XMMATRIX XMMatrixSet(float m00, float m01, float m02, float m03, float m10, float m11, float m12, float m13,
                            float m20, float m21, float m22, float m23, float m30, float m31, float m32, float m33) {
  return XMMATRIX(m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33);
}

// A x B: applies A first.
inline XMMATRIX XMMatrixMultiply(FXMMATRIX a, CXMMATRIX b) {
  // Each result row is the matching row of a transformed by b. Because out is a local, a or b may
  // be the destination, as in XMMATRIX::operator*=.
  XMMATRIX out;
  for (int row = 0; row < 4; ++row) out.r[row] = XMVector4Transform(a.r[row], b);
  return out;
}
inline XMMATRIX XMMatrixTranspose(FXMMATRIX m) {
  // Element (row, column) of the result is element (column, row) of m.
  return XMMATRIX(m.r[0].f[0], m.r[1].f[0], m.r[2].f[0], m.r[3].f[0], m.r[0].f[1], m.r[1].f[1], m.r[2].f[1],
                  m.r[3].f[1], m.r[0].f[2], m.r[1].f[2], m.r[2].f[2], m.r[3].f[2], m.r[0].f[3], m.r[1].f[3],
                  m.r[2].f[3], m.r[3].f[3]);
}
inline XMMATRIX XMMatrixMultiplyTranspose(FXMMATRIX a, CXMMATRIX b) {
  return XMMatrixTranspose(XMMatrixMultiply(a, b));
}

XMVECTOR XMMatrixDeterminant(FXMMATRIX m);
// Cofactor inverse; the determinant is written out when asked for. A singular
// matrix divides by zero, as the library does.
XMMATRIX XMMatrixInverse(XMVECTOR* determinant, FXMMATRIX m);
bool XMMatrixIsIdentity(FXMMATRIX m);
// Splits M = scaling x rotation x translation; false when a scale is zero.
bool XMMatrixDecompose(XMVECTOR* outScale, XMVECTOR* outRotationQuaternion, XMVECTOR* outTranslation, FXMMATRIX m);

inline XMMATRIX XMMatrixTranslation(float x, float y, float z) {
  // The offsets sit in the fourth row, where a row vector with w = 1 picks them up.
  return XMMATRIX(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, x, y, z, 1.0f);
}
inline XMMATRIX XMMatrixTranslationFromVector(FXMVECTOR v) { return XMMatrixTranslation(v.f[0], v.f[1], v.f[2]); }
inline XMMATRIX XMMatrixScaling(float x, float y, float z) {
  // The last diagonal entry stays 1, so w is not scaled.
  return XMMATRIX(x, 0.0f, 0.0f, 0.0f, 0.0f, y, 0.0f, 0.0f, 0.0f, 0.0f, z, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
}
inline XMMATRIX XMMatrixScalingFromVector(FXMVECTOR v) { return XMMatrixScaling(v.f[0], v.f[1], v.f[2]); }

// Rotations turn clockwise when looking along the axis toward the origin.
inline XMMATRIX XMMatrixRotationX(float angle) {
  const float s = std::sin(angle), c = std::cos(angle);
  // With angle pi/2 (s = 1, c = 0), the y axis (0, 1, 0) maps to row 1, which is (0, 0, 1), so y
  // turns onto z.
  return XMMATRIX(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, c, s, 0.0f, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
}
inline XMMATRIX XMMatrixRotationY(float angle) {
  const float s = std::sin(angle), c = std::cos(angle);
  return XMMATRIX(c, 0.0f, -s, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, s, 0.0f, c, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
}
inline XMMATRIX XMMatrixRotationZ(float angle) {
  const float s = std::sin(angle), c = std::cos(angle);
  return XMMATRIX(c, s, 0.0f, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
}
// Rotation about a unit axis.
XMMATRIX XMMatrixRotationNormal(FXMVECTOR normalAxis, float angle);
// Rotation about any non-zero axis; the axis is normalised first.
inline XMMATRIX XMMatrixRotationAxis(FXMVECTOR axis, float angle) {
  // A zero axis normalises to the zero vector, which is then passed to XMMatrixRotationNormal as
  // it is.
  return XMMatrixRotationNormal(XMVector3Normalize(axis), angle);
}
// Roll about z first, then pitch about x, then yaw about y.
inline XMMATRIX XMMatrixRotationRollPitchYaw(float pitch, float yaw, float roll) {
  return XMMatrixMultiply(XMMatrixMultiply(XMMatrixRotationZ(roll), XMMatrixRotationX(pitch)),
                          XMMatrixRotationY(yaw));
}
// The vector holds (pitch, yaw, roll).
inline XMMATRIX XMMatrixRotationRollPitchYawFromVector(FXMVECTOR angles) {
  return XMMatrixRotationRollPitchYaw(angles.f[0], angles.f[1], angles.f[2]);
}
XMMATRIX XMMatrixRotationQuaternion(FXMVECTOR quaternion);

XMMATRIX XMMatrixLookToLH(FXMVECTOR eye, FXMVECTOR direction, FXMVECTOR up);
inline XMMATRIX XMMatrixLookAtLH(FXMVECTOR eye, FXMVECTOR focus, FXMVECTOR up) {
  // The direction focus - eye is passed without being normalised; a focus equal to eye gives a
  // zero direction.
  return XMMatrixLookToLH(eye, XMVectorSubtract(focus, eye), up);
}
XMMATRIX XMMatrixPerspectiveFovLH(float fovAngleY, float aspectRatio, float nearZ, float farZ);
XMMATRIX XMMatrixPerspectiveLH(float viewWidth, float viewHeight, float nearZ, float farZ);
XMMATRIX XMMatrixOrthographicLH(float viewWidth, float viewHeight, float nearZ, float farZ);
XMMATRIX XMMatrixOrthographicOffCenterLH(float left, float right, float bottom, float top, float nearZ, float farZ);

inline XMMATRIX XMMATRIX::operator-() const {
  // Negates each row through the vector operator-.
  return XMMATRIX(-r[0], -r[1], -r[2], -r[3]);
}
inline XMMATRIX& XMMATRIX::operator+=(const XMMATRIX& m) {
  // Adds element by element, row by row; operator-= does the same for subtraction.
  for (int i = 0; i < 4; ++i) r[i] += m.r[i];
  return *this;
}
inline XMMATRIX& XMMATRIX::operator-=(const XMMATRIX& m) {
  for (int i = 0; i < 4; ++i) r[i] -= m.r[i];
  return *this;
}
// The product is computed in full before it is assigned, so *this may safely be both the operand
// and the target.
inline XMMATRIX& XMMATRIX::operator*=(const XMMATRIX& m) { return *this = XMMatrixMultiply(*this, m); }
inline XMMATRIX& XMMATRIX::operator*=(float s) {
  // Scales every element, unlike the matrix product in operator*=(const XMMATRIX&).
  for (auto& row : r) row *= s;
  return *this;
}
// Multiplies by 1/s, so an s of zero gives infinities or NaN.
inline XMMATRIX& XMMATRIX::operator/=(float s) { return *this *= 1.0f / s; }
inline XMMATRIX XMMATRIX::operator+(const XMMATRIX& m) const { return XMMATRIX(*this) += m; }
inline XMMATRIX XMMATRIX::operator-(const XMMATRIX& m) const { return XMMATRIX(*this) -= m; }
// A true matrix product; the float overload below scales the elements instead.
inline XMMATRIX XMMATRIX::operator*(const XMMATRIX& m) const { return XMMatrixMultiply(*this, m); }
inline XMMATRIX XMMATRIX::operator*(float s) const { return XMMATRIX(*this) *= s; }
inline XMMATRIX XMMATRIX::operator/(float s) const { return XMMATRIX(*this) /= s; }

// ---------------------------------------------------------------------------
// Quaternions (x, y, z, w), w the scalar part

inline XMVECTOR XMQuaternionIdentity() { return XMVectorSet(0.0f, 0.0f, 0.0f, 1.0f); }
// Rotation q1 followed by rotation q2: the Hamilton product q2 q1.
XMVECTOR XMQuaternionMultiply(FXMVECTOR q1, FXMVECTOR q2);
// A zero quaternion comes back as zero, not as the identity.
inline XMVECTOR XMQuaternionNormalize(FXMVECTOR q) { return XMVector4Normalize(q); }
// Negates x, y and z; for a unit quaternion this is the same rotation reversed.
inline XMVECTOR XMQuaternionConjugate(FXMVECTOR q) { return XMVectorSet(-q.f[0], -q.f[1], -q.f[2], q.f[3]); }
inline XMVECTOR XMQuaternionLength(FXMVECTOR q) { return XMVector4Length(q); }
inline XMVECTOR XMQuaternionDot(FXMVECTOR a, FXMVECTOR b) { return XMVector4Dot(a, b); }
XMVECTOR XMQuaternionInverse(FXMVECTOR q);
XMVECTOR XMQuaternionRotationNormal(FXMVECTOR normalAxis, float angle);
inline XMVECTOR XMQuaternionRotationAxis(FXMVECTOR axis, float angle) {
  // The axis is normalised first, so a zero axis reaches XMQuaternionRotationNormal as the zero
  // vector.
  return XMQuaternionRotationNormal(XMVector3Normalize(axis), angle);
}
XMVECTOR XMQuaternionRotationRollPitchYaw(float pitch, float yaw, float roll);
XMVECTOR XMQuaternionRotationMatrix(FXMMATRIX m);
XMVECTOR XMQuaternionSlerp(FXMVECTOR q0, FXMVECTOR q1, float t);

}  // namespace DirectX
