#pragma once
// One directional shadow map per scene. Every frame, before the scene graph is
// drawn, it fits an orthographic light box around the scene's actor group, seen
// along the first directional light, and renders the depth of that group into a
// 2048 x 2048 depth texture. The lit pipelines then sample the map through its
// shader view and place their vertices in it with the shadow transform.
//
// The GPU objects come from the engine's renderer when it is a D3DRenderer11.
// Without one (tests without a device) the manager still fits the light box and
// walks the actor group, and simply has nothing to clear or bind.
#include <memory>

#include "platform/com/com_ptr.h"
#include "platform/d3d11/d3d11.h"
#include "platform/math/directx_math.h"

class PixelShader;
class Scene;
class VertexShader;

class ShadowManager {
 public:
  static constexpr UINT kShadowMapSize = 2048;

  // Throws COMException when a GPU object cannot be made. A missing or broken
  // shadow shader file has shown its own message and leaves the shader empty.
  ShadowManager();
  ~ShadowManager();
  ShadowManager(const ShadowManager&) = delete;
  ShadowManager& operator=(const ShadowManager&) = delete;

  // The per-frame depth pass over the scene's actor group. A light box that
  // cannot be formed (see ComputeShadowMatrices) leaves the map cleared to the
  // far plane, so nothing is in shadow, and walks nothing. The map is cleared
  // only when the previous pass cast a shadow into it.
  void RenderShadowPass(Scene* scene);
  // Called by every node that draws depth into the map during the pass. A map
  // that holds no shadow stays as it is: clearing 2048 x 2048 depths every frame
  // for nothing costs more than the whole rest of a simple frame.
  void NoteShadowCast() { m_holdsShadows = true; }
  bool HoldsShadows() const { return m_holdsShadows; }
  // Refits the light box. False, with the matrices left as they were, when the
  // box has no size (no actor node attached), when the light direction puts the
  // eye on the box's centre (a zero direction), or when anything is not finite.
  // A light straight up or down takes (0, 0, 1) as its up vector instead.
  bool ComputeShadowMatrices(Scene* scene);

  const DirectX::XMFLOAT4X4& GetLightView() const { return m_lightView; }
  const DirectX::XMFLOAT4X4& GetLightProjection() const { return m_lightProjection; }
  const DirectX::XMFLOAT4X4& GetShadowTransform() const { return m_shadowTransform; }
  // No reference is added; null without a device.
  ID3D11ShaderResourceView* GetShadowMapView() const { return m_shaderView.Get(); }
  ID3D11DepthStencilView* GetDepthView() const { return m_depthView.Get(); }
  ID3D11Texture2D* GetShadowMap() const { return m_shadowMap.Get(); }
  const D3D11_VIEWPORT& GetViewport() const { return m_viewport; }

  // transpose(W x shadow transform), W the top of the scene's world-matrix stack.
  DirectX::XMFLOAT4X4 GetWorldShadowTransformTransposed(Scene* scene) const;
  DirectX::XMFLOAT4X4 GetWorldShadowTransform(Scene* scene) const;
  DirectX::XMMATRIX GetWorldShadowTransformXM(Scene* scene) const;
  // The same for a world matrix the caller gives.
  DirectX::XMFLOAT4X4 GetWorldShadowTransformTransposed(DirectX::FXMMATRIX world) const;
  DirectX::XMMATRIX GetWorldShadowTransformXM(DirectX::FXMMATRIX world) const;

  DirectX::XMFLOAT4X4 GetLightViewTransposed() const;
  DirectX::XMFLOAT4X4 GetLightProjectionTransposed() const;
  DirectX::XMFLOAT4X4 GetShadowTransformTransposed() const;
  DirectX::XMMATRIX GetLightViewXM() const { return DirectX::XMLoadFloat4x4(&m_lightView); }
  DirectX::XMMATRIX GetLightProjectionXM() const { return DirectX::XMLoadFloat4x4(&m_lightProjection); }
  DirectX::XMMATRIX GetShadowTransformXM() const { return DirectX::XMLoadFloat4x4(&m_shadowTransform); }

  const VertexShader* GetVertexShader() const { return m_vertexShader.get(); }

 private:
  void CreateGpuObjects(ID3D11Device* device);

  Microsoft::WRL::ComPtr<ID3D11Texture2D> m_shadowMap;
  Microsoft::WRL::ComPtr<ID3D11DepthStencilView> m_depthView;
  Microsoft::WRL::ComPtr<ID3D11ShaderResourceView> m_shaderView;
  D3D11_VIEWPORT m_viewport;
  // The texture starts with undefined depths, so the first pass clears it.
  bool m_holdsShadows = true;
  std::shared_ptr<VertexShader> m_vertexShader;
  // Made for the shadow shader set; the pass binds no pixel shader.
  std::shared_ptr<PixelShader> m_pixelShader;
  Microsoft::WRL::ComPtr<ID3D11RasterizerState> m_rasterizerState;
  DirectX::XMFLOAT4X4 m_lightView;
  DirectX::XMFLOAT4X4 m_lightProjection;
  DirectX::XMFLOAT4X4 m_shadowTransform;
};
