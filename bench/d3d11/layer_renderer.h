#pragma once
// Draws the mesh field through the Direct3D layer, as the engine's pipelines
// do: per mesh, a write-discard map of its constant buffer, its buffers bound,
// one indexed draw.
#include <string>
#include <vector>

#include "bench/d3d11/mesh_field.h"
#include "platform/com/com_ptr.h"
#include "platform/d3d11/d3d11.h"

class LayerRenderer {
 public:
  // False (with the reason) when no device can be made.
  bool Initialize(MeshField& field, std::string* error);
  // Issues one frame; `finish` waits until the GL has drawn it.
  void Frame(int frame, bool finish);
  // The target's pixels, top row first, through a staging copy.
  std::vector<std::uint32_t> Pixels();

 private:
  template <typename T>
  using ComPtr = Microsoft::WRL::ComPtr<T>;

  MeshField* m_field = nullptr;
  ComPtr<ID3D11Device> m_device;
  ComPtr<ID3D11DeviceContext> m_context;
  ComPtr<ID3D11Texture2D> m_target;
  ComPtr<ID3D11RenderTargetView> m_targetView;
  ComPtr<ID3D11Texture2D> m_depth;
  ComPtr<ID3D11DepthStencilView> m_depthView;
  ComPtr<ID3D11VertexShader> m_vertexShader;
  ComPtr<ID3D11PixelShader> m_pixelShader;
  ComPtr<ID3D11InputLayout> m_layout;
  std::vector<ComPtr<ID3D11Buffer>> m_vertexBuffers;
  std::vector<ComPtr<ID3D11Buffer>> m_indexBuffers;
  std::vector<ComPtr<ID3D11Buffer>> m_constantBuffers;
};
