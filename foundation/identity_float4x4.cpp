/*
 * Builds the identity by storing XMMatrixIdentity into a float4x4.
 */
#include "foundation/identity_float4x4.h"

DirectX::XMFLOAT4X4 IdentityFloat4x4() {
  DirectX::XMFLOAT4X4 identity;
  DirectX::XMStoreFloat4x4(&identity, DirectX::XMMatrixIdentity());
  return identity;
}
