#pragma once
// A plume of rising smoke above an actor: 16 particles in a private particle
// world with an upward gravity of 1.8, born just above the actor with a random
// life under a second, reborn there with a small drift in +x and +z when it
// runs out. The game's physics never sees them. Its node, a
// D3D11GeometryPipeline, draws them every frame as camera-facing sprites from
// the atlas "AtlasName" of "AtlasWidth" x "AtlasHeight" frames.
#include <memory>
#include <string>
#include <vector>

#include "components/render/base_render_component.h"
#include "components/render/smoke_vertex.h"
#include "physics/particle_simulation.h"
#include "platform/d3d11/d3d11.h"

class Particle;
class ParticleForceGenerator;
class RandomSource;

class SmokeComponent : public BaseRenderComponent {
 public:
  static const std::string g_Name;
  // The child elements its reader knows, each as its path below the component's element.
  static const std::vector<std::string> g_SettingElements;
  static constexpr int kParticleCount = 16;
  static constexpr float kGravity = 1.8f;
  static constexpr float kMass = 1.0f;
  static constexpr float kDamping = 0.9f;
  static constexpr float kRebirthSpeed = 0.3f;
  // A particle this close to the end of its life is reborn.
  static constexpr float kRebirthEpsilon = 1.1920929e-05f;

  SmokeComponent();
  ~SmokeComponent() override;

  const std::string& VGetComponentName() const override { return g_Name; }
  // The gravity and the particles at the start point, then the base's
  // announcement of the node. Without a TransformComponent there is no start
  // point: no particles are made and no node is built.
  void VAfterBuild() override;
  // Rebirths expired particles and steps the private world by the elapsed
  // seconds; skipped without a TransformComponent.
  void VUpdate(float elapsedSeconds) override;
  // The component has no XML form of its own.
  TiXmlElement* VWriteXml() override { return nullptr; }

  // One vertex per particle of the world, in the world's order.
  std::vector<SmokeVertex> BuildVertices() const;
  // The same into `vertices`, reusing its storage.
  void WriteVertices(std::vector<SmokeVertex>& vertices) const;

  int GetAtlasWidth() const { return m_atlasWidth; }
  int GetAtlasHeight() const { return m_atlasHeight; }
  const std::string& GetAtlasName() const { return m_atlasName; }
  float GetParticleRadius() const { return m_radius; }
  const std::string& GetPixelShaderName() const { return m_pixelShaderName; }
  const std::string& GetVertexShaderName() const { return m_vertexShaderName; }
  const std::string& GetGeometryShaderName() const { return m_geometryShaderName; }
  const std::vector<D3D11_INPUT_ELEMENT_DESC>& GetInputLayout() const { return m_inputLayout; }
  const std::vector<std::shared_ptr<Particle>>& GetParticles() const { return m_particles; }
  ParticleSimulation& GetParticleWorld() { return m_world; }

 protected:
  // "AtlasName", "AtlasWidth", "AtlasHeight", "Radius", "PixelShader",
  // "VertexShader", "GeometryShader"; an absent, empty or non-numeric element
  // keeps its value. Never fails.
  bool VReadSubclassXml(TiXmlElement* element) override;
  // Empty until the particles exist, or without a TransformComponent or a
  // Direct3D 11 renderer: the pipeline's vertex buffer is sized for them.
  std::shared_ptr<SceneNode> VBuildSceneNode() override;
  void VWriteSubclassXml(TiXmlElement* componentElement) override {}

 private:
  DirectX::XMVECTOR StartPoint(DirectX::FXMVECTOR actorPosition) const;

  ParticleSimulation m_world{1024, 16};
  std::vector<std::shared_ptr<Particle>> m_particles;
  std::vector<std::shared_ptr<ParticleForceGenerator>> m_forceGenerators;
  int m_atlasWidth = 1;
  int m_atlasHeight = 1;
  std::string m_atlasName = "NoAtlas";
  float m_radius = 1.0f;
  std::string m_pixelShaderName = "NoPShader";
  std::string m_vertexShaderName = "NoVShader";
  std::string m_geometryShaderName;
  std::vector<D3D11_INPUT_ELEMENT_DESC> m_inputLayout;
};
