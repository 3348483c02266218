#pragma once
// Gives an actor a light: directional, point or spot, with colours,
// attenuation, range and spot value from its "Light" element. Its node is a
// D3DLightNode11 that follows the actor and this record every frame.
#include <string>
#include <vector>

#include "components/render/base_render_component.h"
#include "nodes/light_properties.h"

class LightRenderComponent : public BaseRenderComponent {
 public:
  static const std::string g_Name;
  // The child elements its reader knows, each as its path below the component's element.
  static const std::vector<std::string> g_SettingElements;

  // Every light value zero (a directional light that lights nothing) until read or set.
  LightRenderComponent();
  ~LightRenderComponent() override;

  const std::string& VGetComponentName() const override { return g_Name; }

  LightProperties* GetLightProperties() { return &m_lightProperties; }
  void SetAmbient(float r, float g, float b, float a) { m_lightProperties.m_Ambient = DirectX::XMFLOAT4(r, g, b, a); }
  void SetDiffuse(float r, float g, float b, float a) { m_lightProperties.m_Diffuse = DirectX::XMFLOAT4(r, g, b, a); }
  void SetSpecular(float r, float g, float b, float a) { m_lightProperties.m_Specular = DirectX::XMFLOAT4(r, g, b, a); }
  void SetAttenuation(float constant, float linear, float exponent) {
    m_lightProperties.m_Attenuation = DirectX::XMFLOAT3(constant, linear, exponent);
  }
  void SetRange(float range) { m_lightProperties.m_Range = range; }
  void SetSpot(float spot) { m_lightProperties.m_Spot = spot; }

 protected:
  // Without a "Light" child the light keeps the values it had. An attribute
  // absent from a present element keeps its field's value too.
  bool VReadSubclassXml(TiXmlElement* element) override;
  // Empty without a TransformComponent on the actor.
  std::shared_ptr<SceneNode> VBuildSceneNode() override;
  // "Light" with "Attenuation" (const, linear, exp) and "Shape" (range, and the spot value as "falloff").
  void VWriteSubclassXml(TiXmlElement* componentElement) override;

 private:
  LightProperties m_lightProperties;
};
