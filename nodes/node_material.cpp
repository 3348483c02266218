/*
 * Holds a material's colours as stored floats and hands them out as vectors. Ambient and emissive
 * carry w 0, and specular carries its power in w. By default the material is opaque white diffuse,
 * 0.1 grey ambient, white specular, no emission and power 0.
 */
#include "nodes/node_material.h"

using namespace DirectX;

NodeMaterial::NodeMaterial()
    : m_diffuse(1.0f, 1.0f, 1.0f, 1.0f),
      m_ambient(0.1f, 0.1f, 0.1f),
      m_specular(1.0f, 1.0f, 1.0f),
      m_emissive(0.0f, 0.0f, 0.0f),
      m_specularPower(0.0f) {}

XMVECTOR NodeMaterial::GetDiffuseVector() const { return XMLoadFloat4(&m_diffuse); }

XMVECTOR NodeMaterial::GetAmbientVector() const { return XMVectorSet(m_ambient.x, m_ambient.y, m_ambient.z, 0.0f); }

XMVECTOR NodeMaterial::GetEmissiveVector() const { return XMVectorSet(m_emissive.x, m_emissive.y, m_emissive.z, 0.0f); }

XMVECTOR NodeMaterial::GetSpecularVector() const {
  return XMVectorSet(m_specular.x, m_specular.y, m_specular.z, m_specularPower);
}

void NodeMaterial::SetDiffuse(FXMVECTOR diffuse) { XMStoreFloat4(&m_diffuse, diffuse); }

// Only x, y and z are kept; the w of the argument is dropped.
void NodeMaterial::SetAmbient(FXMVECTOR ambient) { XMStoreFloat3(&m_ambient, ambient); }

void NodeMaterial::SetEmissive(FXMVECTOR emissive) { XMStoreFloat3(&m_emissive, emissive); }

void NodeMaterial::SetSpecular(const XMFLOAT3& specular, float power) {
  m_specular = specular;
  m_specularPower = power;
}

void NodeMaterial::SetSpecular(FXMVECTOR specularAndPower) {
  XMStoreFloat3(&m_specular, specularAndPower);
  // Reads the power from w, the same place GetSpecularVector puts it, so a get and a set give the
  // same material back.
  m_specularPower = XMVectorGetW(specularAndPower);
}
