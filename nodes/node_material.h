#pragma once
// The colours of a scene node. The diffuse alpha is the node's alpha: it decides
// whether the render walk draws the node, skips it or defers it as transparent.
#include "platform/math/directx_math.h"

class NodeMaterial {
 public:
  NodeMaterial();

  float GetAlpha() const { return m_diffuse.w; }
  void SetAlpha(float alpha) { m_diffuse.w = alpha; }
  // A NaN alpha counts as transparent.
  bool HasAlpha() const { return !(GetAlpha() == 1.0f); }

  const DirectX::XMFLOAT4& GetDiffuse() const { return m_diffuse; }
  const DirectX::XMFLOAT3& GetAmbient() const { return m_ambient; }
  const DirectX::XMFLOAT3& GetSpecular() const { return m_specular; }
  const DirectX::XMFLOAT3& GetEmissive() const { return m_emissive; }
  float GetSpecularPower() const { return m_specularPower; }

  DirectX::XMVECTOR GetDiffuseVector() const;
  // The three-component colours come with w = 0.
  DirectX::XMVECTOR GetAmbientVector() const;
  DirectX::XMVECTOR GetEmissiveVector() const;
  // The specular colour with the specular power in w.
  DirectX::XMVECTOR GetSpecularVector() const;

  void SetDiffuse(const DirectX::XMFLOAT4& diffuse) { m_diffuse = diffuse; }
  void SetDiffuse(DirectX::FXMVECTOR diffuse);
  void SetAmbient(const DirectX::XMFLOAT3& ambient) { m_ambient = ambient; }
  void SetAmbient(DirectX::FXMVECTOR ambient);
  void SetEmissive(const DirectX::XMFLOAT3& emissive) { m_emissive = emissive; }
  void SetEmissive(DirectX::FXMVECTOR emissive);
  void SetSpecular(const DirectX::XMFLOAT3& specular, float power);
  // x, y, z the colour, w the power.
  void SetSpecular(DirectX::FXMVECTOR specularAndPower);

 private:
  DirectX::XMFLOAT4 m_diffuse;
  DirectX::XMFLOAT3 m_ambient;
  DirectX::XMFLOAT3 m_specular;
  DirectX::XMFLOAT3 m_emissive;
  float m_specularPower;
};
