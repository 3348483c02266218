#pragma once
// A semi-transparent node put aside by the render walk, drawn by the scene once
// everything opaque is drawn, farthest first.
#include <memory>

#include "nodes/i_scene_node.h"
#include "platform/math/directx_math.h"

struct AlphaSceneNode {
  std::shared_ptr<ISceneNode> m_node;
  // The node's full world matrix: the top of the matrix stack right after its pre-render.
  DirectX::XMFLOAT4X4 m_concat;
  // View-space z of the node's world position.
  float m_screenZ = 0.0f;
};
