#pragma once
// World transforms accumulated while a scene graph is walked: each node's
// pre-render pushes its to-world matrix in front of its parent's, so the top is
// always the full world matrix of the node being drawn.
//
// "Global" operations apply a change after the top (top x M), "Local" ones
// before it (M x top).
#include <ostream>
#include <vector>

#include "platform/math/directx_math.h"

class MatrixStack {
 public:
  // One entry, the identity.
  MatrixStack();

  // Appends a copy of the top.
  void Push();
  // Removes the top; nothing on an empty stack.
  void Pop();
  // The top. On an emptied stack the identity is put back first, so a caller
  // that popped the base reads the identity instead of freed memory.
  DirectX::XMFLOAT4X4& GetTop();
  std::size_t GetDepth() const { return m_stack.size(); }
  const std::vector<DirectX::XMFLOAT4X4>& GetEntries() const { return m_stack; }

  void MultiplyLocal(const DirectX::XMFLOAT4X4& matrix);
  void MultiplyLocal(DirectX::FXMMATRIX matrix);
  void Multiply(const DirectX::XMFLOAT4X4& matrix);
  void Multiply(DirectX::FXMMATRIX matrix);

  void LoadIdentity();
  void LoadMatrix(const DirectX::XMFLOAT4X4& matrix);
  void LoadMatrix(DirectX::FXMMATRIX matrix);

  // The axis must be neither zero nor infinite; it is normalised.
  void RotateAxis(const DirectX::XMFLOAT3& axis, float angle);
  void RotateAxis(DirectX::FXMVECTOR axis, float angle);
  void RotateAxisLocal(const DirectX::XMFLOAT3& axis, float angle);
  void RotateAxisLocal(DirectX::FXMVECTOR axis, float angle);
  // Roll about z, then pitch about x, then yaw about y.
  void RotateYawPitchRoll(float yaw, float pitch, float roll);
  void RotateYawPitchRollLocal(float yaw, float pitch, float roll);
  void Scale(float x, float y, float z);
  void ScaleLocal(float x, float y, float z);
  void Translate(float x, float y, float z);
  void TranslateLocal(float x, float y, float z);

 private:
  DirectX::XMMATRIX TopXM();
  void StoreTop(DirectX::FXMMATRIX matrix);

  // The back is the top. A vector rather than a deque: pushes and pops in the
  // frame loop then reuse the same memory instead of freeing and allocating blocks.
  std::vector<DirectX::XMFLOAT4X4> m_stack;
};

// Every matrix from the base up, numbered from 1.
std::ostream& operator<<(std::ostream& stream, const MatrixStack& stack);
