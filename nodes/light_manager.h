#pragma once
// The scene's lights sorted once per frame into the three arrays the pixel
// shaders read, and copied from there into the pipelines' constant buffers.
#include <list>
#include <memory>
#include <vector>

#include "bindable/directional_light.h"
#include "nodes/point_light.h"
#include "nodes/spot_light.h"

class LightNode;
class Scene;
struct CB_PS_LightsAndFog;
struct CB_PS_PixelShader_Light;

class LightManager {
 public:
  using Lights = std::list<std::shared_ptr<LightNode>>;

  // Room for this many records of each type is reserved, so a frame never grows the arrays.
  static constexpr int kMaxLights = 25;
  // The constant buffers hold this many records of each type.
  static constexpr int kMaxLightsPerType = 3;

  LightManager();
  LightManager(const LightManager&) = delete;
  LightManager& operator=(const LightManager&) = delete;

  // Rebuilds the three arrays from the light nodes, in list order.
  void CollectLights(Scene* scene);
  // Writes the three counts and up to three records of each type; slots beyond
  // a count are left as they were. Returns the spot count (0 without light nodes).
  int FillLightBuffer(CB_PS_LightsAndFog* lightBuffer) const;
  // Up to three directional records at the start of the image; no count.
  // Returns the number copied (0 without light nodes).
  int CopyDirectionalLights(CB_PS_PixelShader_Light* pixelBuffer) const;

  int GetLightCount() const { return static_cast<int>(m_lights.size()); }
  // The scene adds and removes its light nodes here.
  Lights& GetLights() { return m_lights; }
  const Lights& GetLights() const { return m_lights; }

  const std::vector<DirectionalLight>& GetDirectionalLights() const { return m_directionalLights; }
  const std::vector<PointLight>& GetPointLights() const { return m_pointLights; }
  const std::vector<SpotLight>& GetSpotLights() const { return m_spotLights; }

 private:
  Lights m_lights;
  std::vector<DirectionalLight> m_directionalLights;
  std::vector<PointLight> m_pointLights;
  std::vector<SpotLight> m_spotLights;
};
