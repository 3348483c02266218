#pragma once
// The identity matrix in its stored form, the starting value of every stored
// transform (events, the camera, the matrix stack, the pipelines' constants).
#include "platform/math/directx_math.h"

DirectX::XMFLOAT4X4 IdentityFloat4x4();
