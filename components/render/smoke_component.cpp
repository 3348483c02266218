/*
 * Gives an actor a smoke plume made of particles that live in a private ParticleSimulation.
 * VAfterBuild creates the particles at a start point above the actor and registers a gravity
 * generator for each, then calls the base. Each VUpdate rebirths expired particles at the current
 * start point and steps the world. WriteVertices turns the world's particles into SmokeVertex
 * records for the D3D11GeometryPipeline that VBuildSceneNode makes. m_particles owns the particles
 * and m_forceGenerators owns the generator, while the world and its registry hold raw pointers to
 * them.
 */
#include "components/render/smoke_component.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>

#include "actors/base_engine_logic.h"
#include "actors/random_source.h"
#include "actors/transform_component.h"
#include "components/gameplay/gameplay_lookup.h"
#include "components/render/d3d11_geometry_pipeline.h"
#include "components/render/pipeline_states.h"
#include "engine/content_xml.h"
#include "physics/particle.h"
#include "physics/particle_gravity.h"

using namespace DirectX;

const std::string SmokeComponent::g_Name = "SmokeComponent";
const std::vector<std::string> SmokeComponent::g_SettingElements = BaseRenderComponent::WithBaseSettingElements(
    {"AtlasName", "AtlasWidth", "AtlasHeight", "Radius", "VertexShader", "GeometryShader", "PixelShader"});

namespace {

// The game logic's source; a source of its own while there is no logic (a
// component built outside a game), so the draws still come from one seeded sequence.
RandomSource& Random() {
  if (BaseEngineLogic* logic = gameplay::CurrentLogic()) return *logic->GetRandomSource();
  // A function-local static, made on first use and shared by every component that reaches it.
  static RandomSource fallback;
  return fallback;
}

}  // namespace

SmokeComponent::SmokeComponent() = default;

SmokeComponent::~SmokeComponent() = default;

bool SmokeComponent::VReadSubclassXml(TiXmlElement* element) {
  if (const char* text = content_xml::ChildText(element, "AtlasName")) m_atlasName = text;
  // The minimum of 1 keeps both atlas dimensions positive.
  content_xml::ReadChildCount(element, "AtlasWidth", 1, m_atlasWidth);
  content_xml::ReadChildCount(element, "AtlasHeight", 1, m_atlasHeight);
  content_xml::ReadChildFloat(element, "Radius", m_radius);
  if (const char* text = content_xml::ChildText(element, "PixelShader")) m_pixelShaderName = text;
  if (const char* text = content_xml::ChildText(element, "VertexShader")) m_vertexShaderName = text;
  if (const char* text = content_xml::ChildText(element, "GeometryShader")) m_geometryShaderName = text;
  m_inputLayout = SmokeVertexInputLayout();
  return true;
}

XMVECTOR SmokeComponent::StartPoint(FXMVECTOR actorPosition) const {
  // W is cleared so the point is a direction-free offset; with a radius of 1 the start lies 0.25
  // above the actor.
  return XMVectorAdd(XMVectorSetW(actorPosition, 0.0f), XMVectorSet(0.0f, m_radius * 0.25f, 0.0f, 0.0f));
}

void SmokeComponent::VAfterBuild() {
  const auto transform = gameplay::ComponentOf<TransformComponent>(GetOwner());
  // Without a position there is no start point, so m_particles stays empty and VBuildSceneNode
  // returns nothing.
  if (!transform) return;

  auto gravity = std::make_shared<ParticleGravity>(XMFLOAT3(0.0f, kGravity, 0.0f));
  // The generator is kept in m_forceGenerators because the registry below receives only its raw
  // pointer.
  m_forceGenerators.push_back(gravity);

  m_particles.reserve(kParticleCount);
  // Both lists grow to kParticleCount, so the reserves avoid reallocating while the loop runs.
  m_world.GetParticles().reserve(kParticleCount);
  RandomSource& random = Random();
  const XMVECTOR start = StartPoint(transform->GetPositionVector());
  for (int i = 0; i < kParticleCount; ++i) {
    auto particle = std::make_shared<Particle>();
    particle->SetPosition(start);
    particle->SetAcceleration(0.0f, 0.0f, 0.0f);
    particle->SetMass(kMass);
    particle->SetDamping(kDamping);
    particle->SetRadius(m_radius);
    // Each particle starts with a different random lifetime, so the particles do not all expire in
    // the same frame.
    particle->SetLifetime(random.NextFloat());
    // At rest, then awake for good: a smoke particle never falls asleep.
    particle->SetAwake(false);
    particle->SetCanSleep(false);
    m_particles.push_back(particle);
    // The world receives a raw pointer, and the shared_ptr in m_particles keeps the particle alive
    // for it.
    m_world.GetParticles().push_back(particle.get());
    for (const auto& generator : m_forceGenerators) m_world.GetForceRegistry().Add(particle.get(), generator.get());
  }
  // The base call comes after the particles exist, since VBuildSceneNode returns nothing while
  // m_particles is empty.
  BaseRenderComponent::VAfterBuild();
}

void SmokeComponent::VUpdate(float elapsedSeconds) {
  const auto transform = gameplay::ComponentOf<TransformComponent>(GetOwner());
  if (!transform || m_particles.empty()) return;
  RandomSource& random = Random();

  // Forces are cleared before the step so that the registry's generators apply them afresh each
  // frame.
  m_world.ClearAllForces();
  const XMVECTOR start = StartPoint(transform->GetPositionVector());
  for (const auto& particle : m_particles) {
    // Only particles whose remaining life fraction is within kRebirthEpsilon of 0 are reborn; the
    // rest keep flying.
    if (std::abs(particle->GetRemainingLifeFraction()) > kRebirthEpsilon) continue;
    particle->SetPosition(start);
    const float r1 = random.NextFloat();
    const float r2 = random.NextFloat();
    // The drift goes only toward +x and +z when the draws are non-negative: draws of 0.5 and 1
    // give a velocity of (0.15, 0, 0.3).
    particle->SetVelocity(kRebirthSpeed * r1, 0.0f, kRebirthSpeed * r2);
    particle->SetAcceleration(0.0f, 0.0f, 0.0f);
    particle->SetLifetime(random.NextFloat());
    // With its age reset, the particle's remaining life fraction starts again from the top.
    particle->ResetAge();
  }
  m_world.Simulate(elapsedSeconds);
}

std::vector<SmokeVertex> SmokeComponent::BuildVertices() const {
  std::vector<SmokeVertex> vertices;
  WriteVertices(vertices);
  return vertices;
}

void SmokeComponent::WriteVertices(std::vector<SmokeVertex>& vertices) const {
  // The world's list is read rather than m_particles, so the vertex order follows the world.
  const std::vector<Particle*>& particles = m_world.GetParticles();
  vertices.clear();
  vertices.reserve(particles.size());
  for (const Particle* particle : particles) {
    // Every sprite is a square of m_radius on both sides, and the TTL field carries the remaining
    // life fraction.
    vertices.push_back(SmokeVertex{particle->GetPosition(), XMFLOAT2(m_radius, m_radius),
                                   particle->GetRemainingLifeFraction()});
  }
}

std::shared_ptr<SceneNode> SmokeComponent::VBuildSceneNode() {
  // A pipeline made now would have a vertex buffer of no bytes, which Direct3D refuses.
  if (m_particles.empty()) return nullptr;
  const auto transform = gameplay::ComponentOf<TransformComponent>(GetOwner());
  if (!transform || pipeline_states::EngineDevice() == nullptr) return nullptr;
  // The node is given the actor's transform at build time along with this component, which
  // supplies the vertices.
  auto node = std::make_shared<D3D11GeometryPipeline>(this, transform->GetTransform());
  node->SetAlpha(m_color.w);
  return node;
}
