/*
 * Turns the scene's light nodes into three record arrays, one per light type, and copies from them
 * into the shaders' constant buffers. CollectLights rebuilds the arrays and must run before
 * FillLightBuffer or CopyDirectionalLights, which only read them. Both copy functions decide
 * emptiness by the node list rather than by the arrays, and neither writes more than
 * kMaxLightsPerType records of a type.
 */
#include "nodes/light_manager.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/i_renderer.h"
#include "nodes/cb_ps_lights_and_fog.h"
#include "nodes/light_node.h"
#include "nodes/scene.h"

using namespace DirectX;

// Ties the per-type limit to the buffer's slot count, so the cap in CopyRecords always fits the
// slot arrays.
static_assert(LightManager::kMaxLightsPerType == CB_PS_LightsAndFog::kMaxLightsPerType);

namespace {

// The directional records open the mesh pixel buffer, exactly as they open the lights-and-fog buffer.
constexpr std::size_t kPixelBufferDirectionalOffset = 0;

// Copies min(size, 3) records byte for byte and returns that count; with five point lights, three
// are copied and 3 is returned.
template <typename Record>
int CopyRecords(const std::vector<Record>& records, Record* slots) {
  // Never past the buffer's slots, however many lights the scene holds.
  const int count = static_cast<int>(std::min<std::size_t>(records.size(), LightManager::kMaxLightsPerType));
  if (count > 0) std::memcpy(slots, records.data(), sizeof(Record) * static_cast<std::size_t>(count));
  return count;
}

}  // namespace

// With capacity reserved up front, the per-frame emplace_back calls need no new memory until more
// than 25 lights of one type appear.
LightManager::LightManager() {
  m_directionalLights.reserve(kMaxLights);
  m_pointLights.reserve(kMaxLights);
  m_spotLights.reserve(kMaxLights);
}

void LightManager::CollectLights(Scene* scene) {
  // The renderer gets the node list and the limit before the sort; without a renderer the list is
  // sorted as it stands.
  if (IRenderer* renderer = scene->GetRenderer()) renderer->VComputeLighting(m_lights, kMaxLights);

  // Clearing keeps each array's capacity.
  m_directionalLights.clear();
  m_pointLights.clear();
  m_spotLights.clear();
  for (const auto& light : m_lights) {
    const LightProperties& properties = light->GetLightProperties();
    // A type value other than the three known ones yields no record.
    switch (properties.m_LightType) {
      case LightType_Directional: {
        DirectionalLight& record = m_directionalLights.emplace_back();
        record.ambient = properties.m_Ambient;
        record.diffuse = properties.m_Diffuse;
        record.specular = properties.m_Specular;
        record.direction = light->GetDirection();
        break;
      }
      case LightType_Point: {
        PointLight& record = m_pointLights.emplace_back();
        record.ambient = properties.m_Ambient;
        record.diffuse = properties.m_Diffuse;
        record.specular = properties.m_Specular;
        record.position = light->GetPosition();
        record.range = properties.m_Range;
        record.attenuation = properties.m_Attenuation;
        break;
      }
      case LightType_Spot: {
        SpotLight& record = m_spotLights.emplace_back();
        record.ambient = properties.m_Ambient;
        record.diffuse = properties.m_Diffuse;
        record.specular = properties.m_Specular;
        record.position = light->GetPosition();
        record.range = properties.m_Range;
        record.direction = light->GetDirection();
        record.spot = properties.m_Spot;
        record.attenuation = properties.m_Attenuation;
        break;
      }
      default: break;
    }
  }
}

int LightManager::FillLightBuffer(CB_PS_LightsAndFog* lightBuffer) const {
  // With no nodes, only the counts are zeroed; the record slots keep their old contents.
  if (m_lights.empty()) {
    lightBuffer->numDirectionalLights = 0;
    lightBuffer->numPointLights = 0;
    lightBuffer->numSpotLights = 0;
    return 0;
  }
  lightBuffer->numDirectionalLights = CopyRecords(m_directionalLights, lightBuffer->directionalLights);
  lightBuffer->numPointLights = CopyRecords(m_pointLights, lightBuffer->pointLights);
  lightBuffer->numSpotLights = CopyRecords(m_spotLights, lightBuffer->spotLights);
  return lightBuffer->numSpotLights;
}

int LightManager::CopyDirectionalLights(CB_PS_PixelShader_Light* pixelBuffer) const {
  if (m_lights.empty()) return 0;
  // The directional records are copied to the pixel buffer's first byte.
  auto* slots = reinterpret_cast<DirectionalLight*>(reinterpret_cast<unsigned char*>(pixelBuffer) +
                                                    kPixelBufferDirectionalOffset);
  return CopyRecords(m_directionalLights, slots);
}
