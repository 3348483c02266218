/*
 * Scalar versions of matrix and quaternion routines, working on XMMATRIX rows and XMVECTOR
 * components. Matrices use row vectors, so translation sits in row 3; the projections are
 * left-handed and map depth to 0..1. Determinant and inverse both come from 3x3 minors by cofactor
 * expansion along row 0. Quaternions are stored x, y, z, w. For unit quaternions,
 * XMQuaternionRotationMatrix undoes XMMatrixRotationQuaternion up to sign, and Decompose relies on
 * this to turn a matrix's normalized axes into a rotation.
 */
#include "platform/math/directx_math.h"

namespace DirectX {

namespace {

// Determinant of the 3x3 minor that leaves out one row and one column.
float Minor(const XMMATRIX& m, int skipRow, int skipColumn) {
  float a[3][3];
  // r advances only for kept rows and c restarts on each kept row, so the minor fills
  // a[0..2][0..2] in order. It is then expanded along its own first row.
  for (int row = 0, r = 0; row < 4; ++row) {
    if (row == skipRow) continue;
    for (int column = 0, c = 0; column < 4; ++column) {
      if (column == skipColumn) continue;
      a[r][c++] = m.r[row].f[column];
    }
    ++r;
  }
  return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
         a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

}  // namespace

XMVECTOR XMMatrixDeterminant(FXMMATRIX m) {
  float determinant = 0.0f;
  for (int column = 0; column < 4; ++column) {
    // Signs alternate + − + − along row 0.
    const float sign = (column % 2 == 0) ? 1.0f : -1.0f;
    determinant += sign * m.r[0].f[column] * Minor(m, 0, column);
  }
  return XMVectorReplicate(determinant);
}

XMMATRIX XMMatrixInverse(XMVECTOR* determinantOut, FXMMATRIX m) {
  float cofactor[4][4];
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      cofactor[row][column] = (((row + column) % 2 == 0) ? 1.0f : -1.0f) * Minor(m, row, column);

  float determinant = 0.0f;
  // The row-0 cofactors already carry their signs, so the determinant is a plain sum.
  for (int column = 0; column < 4; ++column) determinant += m.r[0].f[column] * cofactor[0][column];
  if (determinantOut != nullptr) *determinantOut = XMVectorReplicate(determinant);

  const float reciprocal = 1.0f / determinant;
  XMMATRIX inverse;
  // The inverse is the transposed cofactor matrix over the determinant.
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) inverse.r[row].f[column] = cofactor[column][row] * reciprocal;
  return inverse;
}

bool XMMatrixIsIdentity(FXMMATRIX m) {
  const XMMATRIX identity = XMMatrixIdentity();
  for (int i = 0; i < 4; ++i)
    if (!XMVector4Equal(m.r[i], identity.r[i])) return false;
  return true;
}

XMMATRIX XMMatrixRotationNormal(FXMVECTOR n, float angle) {
  // Rotation about the axis n, which must be unit length since nothing normalizes it. Example:
  // axis z at 90° gives row 0 = (0, 1, 0, 0), taking x to y.
  const float s = std::sin(angle), c = std::cos(angle), t = 1.0f - c;
  const float x = n.f[0], y = n.f[1], z = n.f[2];
  return XMMATRIX(t * x * x + c, t * x * y + s * z, t * x * z - s * y, 0.0f,  //
                  t * x * y - s * z, t * y * y + c, t * y * z + s * x, 0.0f,  //
                  t * x * z + s * y, t * y * z - s * x, t * z * z + c, 0.0f,  //
                  0.0f, 0.0f, 0.0f, 1.0f);
}

XMMATRIX XMMatrixRotationQuaternion(FXMVECTOR q) {
  // Assumes a unit quaternion; row i is where axis i goes.
  const float x = q.f[0], y = q.f[1], z = q.f[2], w = q.f[3];
  return XMMATRIX(1.0f - 2.0f * (y * y + z * z), 2.0f * (x * y + w * z), 2.0f * (x * z - w * y), 0.0f,  //
                  2.0f * (x * y - w * z), 1.0f - 2.0f * (x * x + z * z), 2.0f * (y * z + w * x), 0.0f,  //
                  2.0f * (x * z + w * y), 2.0f * (y * z - w * x), 1.0f - 2.0f * (x * x + y * y), 0.0f,  //
                  0.0f, 0.0f, 0.0f, 1.0f);
}

XMMATRIX XMMatrixLookToLH(FXMVECTOR eye, FXMVECTOR direction, FXMVECTOR up) {
  // z is the look direction, x is up × z and y completes the basis. direction and up must not be
  // parallel, or the cross product is zero.
  const XMVECTOR zAxis = XMVector3Normalize(direction);
  const XMVECTOR xAxis = XMVector3Normalize(XMVector3Cross(up, zAxis));
  const XMVECTOR yAxis = XMVector3Cross(zAxis, xAxis);
  const XMVECTOR negEye = XMVectorNegate(eye);
  // The axes fill the columns, so the upper 3x3 is the transposed camera basis. Row 3 moves the
  // eye to the origin by dotting each axis with −eye.
  return XMMATRIX(xAxis.f[0], yAxis.f[0], zAxis.f[0], 0.0f,  //
                  xAxis.f[1], yAxis.f[1], zAxis.f[1], 0.0f,  //
                  xAxis.f[2], yAxis.f[2], zAxis.f[2], 0.0f,  //
                  XMVector3Dot(xAxis, negEye).f[0], XMVector3Dot(yAxis, negEye).f[0],
                  XMVector3Dot(zAxis, negEye).f[0], 1.0f);
}

XMMATRIX XMMatrixPerspectiveFovLH(float fovAngleY, float aspectRatio, float nearZ, float farZ) {
  // height is cot(fovY/2); for example, a 90° fov gives 1, and an aspect of 16:9 then gives width
  // 0.5625.
  const float height = std::cos(0.5f * fovAngleY) / std::sin(0.5f * fovAngleY);
  const float width = height / aspectRatio;
  // Row 2's 1 copies view z into w. Example: near 1 and far 101 give range 1.01, so z = 101 maps
  // to 1.01·101 − 1.01 = 101, which divides by w to depth 1, while z = near maps to 0.
  const float range = farZ / (farZ - nearZ);
  return XMMATRIX(width, 0.0f, 0.0f, 0.0f,  //
                  0.0f, height, 0.0f, 0.0f,  //
                  0.0f, 0.0f, range, 1.0f,   //
                  0.0f, 0.0f, -range * nearZ, 0.0f);
}

XMMATRIX XMMatrixPerspectiveLH(float viewWidth, float viewHeight, float nearZ, float farZ) {
  // Same depth mapping as the fov form; viewWidth and viewHeight are the view's size at the near
  // plane.
  const float twoNear = nearZ + nearZ;
  const float range = farZ / (farZ - nearZ);
  return XMMATRIX(twoNear / viewWidth, 0.0f, 0.0f, 0.0f,  //
                  0.0f, twoNear / viewHeight, 0.0f, 0.0f,  //
                  0.0f, 0.0f, range, 1.0f,                 //
                  0.0f, 0.0f, -range * nearZ, 0.0f);
}

XMMATRIX XMMatrixOrthographicLH(float viewWidth, float viewHeight, float nearZ, float farZ) {
  // Depth is linear, (z − near)/(far − near), and w stays 1.
  const float range = 1.0f / (farZ - nearZ);
  return XMMATRIX(2.0f / viewWidth, 0.0f, 0.0f, 0.0f,  //
                  0.0f, 2.0f / viewHeight, 0.0f, 0.0f,  //
                  0.0f, 0.0f, range, 0.0f,              //
                  0.0f, 0.0f, -range * nearZ, 1.0f);
}

XMMATRIX XMMatrixOrthographicOffCenterLH(float left, float right, float bottom, float top, float nearZ,
                                         float farZ) {
  // Maps left..right and bottom..top to −1..1. Example: left 0, right 800 gives scale 2/800 and
  // offset −1, so x = 800 maps to 1.
  const float reciprocalWidth = 1.0f / (right - left);
  const float reciprocalHeight = 1.0f / (top - bottom);
  const float range = 1.0f / (farZ - nearZ);
  return XMMATRIX(reciprocalWidth + reciprocalWidth, 0.0f, 0.0f, 0.0f,    //
                  0.0f, reciprocalHeight + reciprocalHeight, 0.0f, 0.0f,  //
                  0.0f, 0.0f, range, 0.0f,                                //
                  -(left + right) * reciprocalWidth, -(top + bottom) * reciprocalHeight, -range * nearZ, 1.0f);
}

bool XMMatrixDecompose(XMVECTOR* outScale, XMVECTOR* outRotation, XMVECTOR* outTranslation, FXMMATRIX m) {
  *outTranslation = XMVectorSetW(m.r[3], 0.0f);
  // Each axis is a basis row with w cleared, and its scale is that row's length.
  XMVECTOR axes[3] = {XMVectorSetW(m.r[0], 0.0f), XMVectorSetW(m.r[1], 0.0f), XMVectorSetW(m.r[2], 0.0f)};
  const float scale[3] = {XMVector3Length(axes[0]).f[0], XMVector3Length(axes[1]).f[0],
                          XMVector3Length(axes[2]).f[0]};
  *outScale = XMVectorSet(scale[0], scale[1], scale[2], 0.0f);
  for (int i = 0; i < 3; ++i) {
    // A zero-length axis returns false with scale and translation already written and rotation
    // left untouched.
    if (scale[i] == 0.0f) return false;
    axes[i] = XMVectorScale(axes[i], 1.0f / scale[i]);
  }
  // A mirrored basis is stored as a negative x scale and a proper rotation.
  if (XMVector3Dot(XMVector3Cross(axes[0], axes[1]), axes[2]).f[0] < 0.0f) {
    outScale->f[0] = -outScale->f[0];
    axes[0] = XMVectorNegate(axes[0]);
  }
  // The normalized rows form a pure rotation, with the identity as the last row.
  const XMMATRIX rotation(axes[0], axes[1], axes[2], XMVectorSet(0.0f, 0.0f, 0.0f, 1.0f));
  *outRotation = XMQuaternionRotationMatrix(rotation);
  return true;
}

XMVECTOR XMQuaternionMultiply(FXMVECTOR q1, FXMVECTOR q2) {
  // Hamilton product a b with a = q2, b = q1.
  const float ax = q2.f[0], ay = q2.f[1], az = q2.f[2], aw = q2.f[3];
  const float bx = q1.f[0], by = q1.f[1], bz = q1.f[2], bw = q1.f[3];
  // With a = q2 and b = q1, the result rotates by q1 first, then by q2.
  return XMVectorSet(aw * bx + ax * bw + ay * bz - az * by,  //
                     aw * by - ax * bz + ay * bw + az * bx,  //
                     aw * bz + ax * by - ay * bx + az * bw,  //
                     aw * bw - ax * bx - ay * by - az * bz);
}

XMVECTOR XMQuaternionInverse(FXMVECTOR q) {
  const float lengthSq = XMVector4LengthSq(q).f[0];
  // A quaternion whose squared length is at or below this threshold has no usable inverse, so zero
  // is returned.
  if (lengthSq <= 1.192092896e-7f) return XMVectorZero();
  // The conjugate over the squared length; for a unit quaternion this is just the conjugate.
  return XMVectorScale(XMQuaternionConjugate(q), 1.0f / lengthSq);
}

XMVECTOR XMQuaternionRotationNormal(FXMVECTOR n, float angle) {
  // Half-angle form; n must be unit length for a unit result.
  const float s = std::sin(0.5f * angle), c = std::cos(0.5f * angle);
  return XMVectorSet(n.f[0] * s, n.f[1] * s, n.f[2] * s, c);
}

XMVECTOR XMQuaternionRotationRollPitchYaw(float pitch, float yaw, float roll) {
  const XMVECTOR qRoll = XMQuaternionRotationNormal(XMVectorSet(0.0f, 0.0f, 1.0f, 0.0f), roll);
  const XMVECTOR qPitch = XMQuaternionRotationNormal(XMVectorSet(1.0f, 0.0f, 0.0f, 0.0f), pitch);
  const XMVECTOR qYaw = XMQuaternionRotationNormal(XMVectorSet(0.0f, 1.0f, 0.0f, 0.0f), yaw);
  // Roll about z is applied first, then pitch about x, then yaw about y.
  return XMQuaternionMultiply(XMQuaternionMultiply(qRoll, qPitch), qYaw);
}

XMVECTOR XMQuaternionRotationMatrix(FXMMATRIX m) {
  // Inverse of XMMatrixRotationQuaternion, choosing the largest diagonal term for stability.
  const float m00 = m.r[0].f[0], m01 = m.r[0].f[1], m02 = m.r[0].f[2];
  const float m10 = m.r[1].f[0], m11 = m.r[1].f[1], m12 = m.r[1].f[2];
  const float m20 = m.r[2].f[0], m21 = m.r[2].f[1], m22 = m.r[2].f[2];
  const float trace = m00 + m11 + m22;
  // With a positive trace, w is computed from the square root. Otherwise the largest diagonal term
  // picks the component, which keeps s away from zero. Example: 180° about x gives diagonal (1,
  // −1, −1) and trace −1, so the m00 branch runs with s = 4 and x = 1.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    return XMVectorSet((m12 - m21) / s, (m20 - m02) / s, (m01 - m10) / s, 0.25f * s);
  }
  if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    return XMVectorSet(0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m12 - m21) / s);
  }
  if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    return XMVectorSet((m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m20 - m02) / s);
  }
  const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
  return XMVectorSet((m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m01 - m10) / s);
}

XMVECTOR XMQuaternionSlerp(FXMVECTOR q0, FXMVECTOR q1, float t) {
  float cosOmega = XMVector4Dot(q0, q1).f[0];
  XMVECTOR target = q1;
  // q and −q are the same rotation; flipping the sign takes the shorter arc.
  if (cosOmega < 0.0f) {
    cosOmega = -cosOmega;
    target = XMVectorNegate(q1);
  }
  float scale0 = 1.0f - t, scale1 = t;
  // Nearly equal quaternions fall back to the linear weights 1−t and t, because sinOmega would be
  // near zero.
  if (cosOmega < 0.9999999f) {
    const float omega = std::acos(cosOmega);
    const float sinOmega = std::sin(omega);
    scale0 = std::sin((1.0f - t) * omega) / sinOmega;
    scale1 = std::sin(t * omega) / sinOmega;
  }
  // For unit inputs the sine weights give a unit result. The result is not renormalized
  // afterwards.
  return XMVectorAdd(XMVectorScale(q0, scale0), XMVectorScale(target, scale1));
}

}  // namespace DirectX
