/*
 * Implements the transform stack over a vector whose back is the top. Every change reads the top,
 * combines it with a new matrix and writes it back. Global forms put the new matrix after the top,
 * and Local forms put it before. A stack that was popped empty is refilled with the identity by
 * Push and by any read of the top.
 */
#include "nodes/matrix_stack.h"

#include "foundation/identity_float4x4.h"
#include "foundation/math_stream.h"

using namespace DirectX;

namespace {

// Deeper than any scene graph of the game, so the frame loop never grows the stack.
constexpr std::size_t kReservedDepth = 32;

}  // namespace

MatrixStack::MatrixStack() {
  // Capacity reserved so ordinary graph depths never reallocate.
  m_stack.reserve(kReservedDepth);
  m_stack.push_back(IdentityFloat4x4());
}

void MatrixStack::Push() {
  if (m_stack.empty()) {
    // Pushing onto an empty stack starts again from the identity rather than copying a top.
    m_stack.push_back(IdentityFloat4x4());
    return;
  }
  // Copy first: push_back may move the storage the reference points into.
  const XMFLOAT4X4 top = m_stack.back();
  m_stack.push_back(top);
}

void MatrixStack::Pop() {
  if (!m_stack.empty()) m_stack.pop_back();
}

XMFLOAT4X4& MatrixStack::GetTop() {
  // Refilling here also serves every operation built on GetTop.
  if (m_stack.empty()) m_stack.push_back(IdentityFloat4x4());
  return m_stack.back();
}

XMMATRIX MatrixStack::TopXM() { return XMLoadFloat4x4(&GetTop()); }

void MatrixStack::StoreTop(FXMMATRIX matrix) { XMStoreFloat4x4(&GetTop(), matrix); }

void MatrixStack::MultiplyLocal(const XMFLOAT4X4& matrix) { MultiplyLocal(XMLoadFloat4x4(&matrix)); }

// With row vectors, M times top applies M first in the node's frame: on a top that scales by 2,
// TranslateLocal(1, 0, 0) moves points by 2, while Translate(1, 0, 0) moves them by 1.
void MatrixStack::MultiplyLocal(FXMMATRIX matrix) { StoreTop(XMMatrixMultiply(matrix, TopXM())); }

void MatrixStack::Multiply(const XMFLOAT4X4& matrix) { Multiply(XMLoadFloat4x4(&matrix)); }

void MatrixStack::Multiply(FXMMATRIX matrix) { StoreTop(XMMatrixMultiply(TopXM(), matrix)); }

void MatrixStack::LoadIdentity() { StoreTop(XMMatrixIdentity()); }

void MatrixStack::LoadMatrix(const XMFLOAT4X4& matrix) { GetTop() = matrix; }

void MatrixStack::LoadMatrix(FXMMATRIX matrix) { StoreTop(matrix); }

void MatrixStack::RotateAxis(const XMFLOAT3& axis, float angle) { RotateAxis(XMLoadFloat3(&axis), angle); }

void MatrixStack::RotateAxis(FXMVECTOR axis, float angle) { Multiply(XMMatrixRotationAxis(axis, angle)); }

void MatrixStack::RotateAxisLocal(const XMFLOAT3& axis, float angle) { RotateAxisLocal(XMLoadFloat3(&axis), angle); }

void MatrixStack::RotateAxisLocal(FXMVECTOR axis, float angle) { MultiplyLocal(XMMatrixRotationAxis(axis, angle)); }

void MatrixStack::RotateYawPitchRoll(float yaw, float pitch, float roll) {
  // The library call takes pitch first, so yaw and pitch change places here.
  Multiply(XMMatrixRotationRollPitchYaw(pitch, yaw, roll));
}

void MatrixStack::RotateYawPitchRollLocal(float yaw, float pitch, float roll) {
  MultiplyLocal(XMMatrixRotationRollPitchYaw(pitch, yaw, roll));
}

void MatrixStack::Scale(float x, float y, float z) { Multiply(XMMatrixScaling(x, y, z)); }

void MatrixStack::ScaleLocal(float x, float y, float z) { MultiplyLocal(XMMatrixScaling(x, y, z)); }

void MatrixStack::Translate(float x, float y, float z) { Multiply(XMMatrixTranslation(x, y, z)); }

void MatrixStack::TranslateLocal(float x, float y, float z) { MultiplyLocal(XMMatrixTranslation(x, y, z)); }

std::ostream& operator<<(std::ostream& stream, const MatrixStack& stack) {
  // The flags are saved and restored afterwards, in case printing a matrix changes the stream's
  // formatting.
  const std::ios_base::fmtflags flags = stream.flags();
  int number = 1;
  for (const XMFLOAT4X4& matrix : stack.GetEntries()) {
    stream << number++ << ") Matrix number" << std::endl;
    stream << matrix;
  }
  stream.flags(flags);
  return stream;
}
