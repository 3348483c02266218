#pragma once
// Small geometry helpers of the rigid-body family.
#include "platform/math/directx_math.h"

// p0 + f (p1 - p0) + g (p2 - p0): the point of the triangle p0 p1 p2 with
// barycentric weights f and g on p1 and p2.
DirectX::XMVECTOR BarycentricPoint(DirectX::FXMVECTOR p0, DirectX::FXMVECTOR p1, DirectX::FXMVECTOR p2, float f,
                                   float g);
DirectX::XMVECTOR BarycentricPoint(const DirectX::XMFLOAT3& p0, const DirectX::XMFLOAT3& p1,
                                   const DirectX::XMFLOAT3& p2, float f, float g);
DirectX::XMVECTOR BarycentricPoint(const DirectX::XMFLOAT4& p0, const DirectX::XMFLOAT4& p1,
                                   const DirectX::XMFLOAT4& p2, float f, float g);

// The translation of an affine transform: its fourth row.
inline DirectX::XMVECTOR GetMatrixTranslation(const DirectX::XMMATRIX& m) { return m.r[3]; }
