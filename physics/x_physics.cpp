/*
 * Connects actors to one particle simulation. Particles and generators are registered by actor id,
 * either from announcement events or by reading the actor's components, and kept in maps so they
 * can be found and taken out again. Each step clears forces and then simulates. Syncing copies
 * each moved particle's position into its actor's transform and queues a move event. Destroying an
 * actor removes whatever it registered, and force generators are bound per particle in the world's
 * registry, so adding or removing either side updates those bindings.
 */
#include "physics/x_physics.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

#include "actors/actor.h"
#include "actors/base_engine_logic.h"
#include "actors/transform_component.h"
#include "engine/engine.h"
#include "engine/lock_weak.h"
#include "events/delegate.h"
#include "events/evt_data_destroy_actor.h"
#include "events/evt_data_move_actor.h"
#include "events/evt_data_new_particle_component.h"
#include "events/evt_data_new_particle_contact_generator.h"
#include "events/evt_data_new_particle_force_generator.h"
#include "events/i_event_manager.h"
#include "physics/particle.h"
#include "physics/particle_component.h"
#include "physics/particle_contact_generator.h"
#include "physics/particle_contact_generator_component.h"
#include "physics/particle_force_generator.h"
#include "physics/particle_force_generator_component.h"

using namespace DirectX;

namespace {

// Starting bucket counts for the maps; going past them only makes the maps rehash.
constexpr std::size_t kParticleRoom = 128;
constexpr std::size_t kContactGeneratorRoom = 16;

struct Listener {
  EventDelegate delegate;
  EventTypeId type;
};

// The four listeners, in the order they are subscribed and unsubscribed.
std::array<Listener, 4> Listeners(XPhysics* physics) {
  // The constructor and destructor both build this list, so subscribe and unsubscribe pair each
  // delegate with the same event type.
  return {{
      {EventDelegate::Bind<XPhysics, &XPhysics::OnNewParticleComponent>(physics),
       EvtData_New_Particle_Component::sk_EventType},
      {EventDelegate::Bind<XPhysics, &XPhysics::OnDestroyActor>(physics), EvtData_Destroy_Actor::sk_EventType},
      {EventDelegate::Bind<XPhysics, &XPhysics::OnNewContactGenerator>(physics),
       EvtData_New_Particle_Contact_Generator::sk_EventType},
      {EventDelegate::Bind<XPhysics, &XPhysics::OnNewForceGenerator>(physics),
       EvtData_New_Particle_Force_Generator::sk_EventType},
  }};
}

// Empty when the engine, its logic or the actor is gone, so callers just skip the id.
std::shared_ptr<Actor> FindActor(ActorId id) {
  if (g_engine == nullptr) return {};
  BaseEngineLogic* logic = g_engine->GetEngineLogic();
  if (logic == nullptr) return {};
  return LockWeak(logic->VFindActor(id));
}

// The per-axis test |a - b| <= FLT_EPSILON; a NaN on either side counts as moved.
bool Moved(const XMFLOAT3& a, const XMFLOAT3& b) {
  // Written as a negated <= so that comparisons with NaN, which are all false, report a move: x
  // NaN against 1 gives true.
  return !(std::fabs(a.x - b.x) <= FLT_EPSILON) || !(std::fabs(a.y - b.y) <= FLT_EPSILON) ||
         !(std::fabs(a.z - b.z) <= FLT_EPSILON);
}

}  // namespace

XPhysics::XPhysics() : m_world(kMaxContacts, kSolverIterations) {
  m_particleByActor.reserve(kParticleRoom);
  m_actorByParticle.reserve(kParticleRoom);
  m_contactGeneratorByActor.reserve(kContactGeneratorRoom);

  IEventManager* events = CurrentEventManager();
  // Without an event manager nothing is subscribed and m_subscribed stays false, so the destructor
  // does not unsubscribe.
  if (events == nullptr) return;
  for (const Listener& listener : Listeners(this)) events->VSubscribe(listener.delegate, listener.type);
  m_subscribed = true;
}

XPhysics::~XPhysics() {
  if (!m_subscribed) return;
  IEventManager* events = CurrentEventManager();
  if (events == nullptr) return;
  for (const Listener& listener : Listeners(this)) events->VUnsubscribe(listener.delegate, listener.type);
}

void XPhysics::VStepPhysics(float dt) {
  m_world.ClearAllForces();
  m_world.Simulate(dt);
}

void XPhysics::VSyncTransforms() {
  // Looked up by id: a lookup by name would hash the name every frame.
  static const ComponentTypeId kTransformId = ActorComponent::ComponentIdFromName(TransformComponent::g_Name);
  IEventManager* events = CurrentEventManager();

  for (const auto& [id, particle] : m_particleByActor) {
    const std::shared_ptr<Actor> actor = FindActor(id);
    if (!actor) continue;
    const std::shared_ptr<TransformComponent> transform =
        LockWeak(actor->GetComponentById<TransformComponent>(kTransformId));
    if (!transform) continue;

    const XMFLOAT3& newPosition = particle->GetPosition();
    // A particle that stayed within FLT_EPSILON on every axis sends no event; one that moved by
    // 0.01 in y is written and announced.
    if (!Moved(newPosition, transform->GetPosition())) continue;

    transform->SetPositionVector(particle->GetPositionXM());
    // Without an event manager the transform is still updated, but no event is queued.
    if (events != nullptr) events->VEnqueue(m_moveEvents.Make(id, *transform->GetTransform()));
  }
}

void XPhysics::RegisterParticle(ActorId id, Particle* particle) {
  if (particle == nullptr) return;
  // A second particle for the same actor, or the same particle under a second id, is ignored, so
  // the two maps stay exact inverses of each other.
  if (m_particleByActor.contains(id) || m_actorByParticle.contains(particle)) return;
  m_world.GetParticles().push_back(particle);
  m_particleByActor.emplace(id, particle);
  m_actorByParticle.emplace(particle, id);
}

void XPhysics::RegisterContactGenerator(ActorId id, std::shared_ptr<ParticleContactGenerator> generator) {
  if (!generator) return;
  if (m_contactGeneratorByActor.contains(id)) return;
  // The world keeps a raw pointer, and the shared_ptr held in the map keeps the generator alive
  // until it is removed.
  m_world.GetContactGenerators().push_back(generator.get());
  m_contactGeneratorByActor.emplace(id, std::move(generator));
}

void XPhysics::RegisterForceGenerator(ActorId id, std::shared_ptr<ParticleForceGenerator> generator) {
  if (!generator) return;
  if (m_forceGeneratorByActor.contains(id)) return;
  // Only the particles present now: a particle that arrives later is not pulled.
  for (Particle* particle : m_world.GetParticles()) m_world.GetForceRegistry().Add(particle, generator.get());
  m_forceGeneratorByActor.emplace(id, std::move(generator));
}

void XPhysics::OnNewParticleComponent(std::shared_ptr<IEventData> event) {
  // The cast relies on this handler being subscribed only to this event type in Listeners.
  const auto& announced = static_cast<const EvtData_New_Particle_Component&>(*event);
  RegisterParticle(announced.GetActorId(), announced.GetParticle());
}

void XPhysics::OnNewContactGenerator(std::shared_ptr<IEventData> event) {
  const auto& announced = static_cast<const EvtData_New_Particle_Contact_Generator&>(*event);
  RegisterContactGenerator(announced.GetActorId(), announced.GetGenerator());
}

void XPhysics::OnNewForceGenerator(std::shared_ptr<IEventData> event) {
  const auto& announced = static_cast<const EvtData_New_Particle_Force_Generator&>(*event);
  RegisterForceGenerator(announced.GetActorId(), announced.GetGenerator());
}

void XPhysics::OnDestroyActor(std::shared_ptr<IEventData> event) {
  const ActorId id = static_cast<const EvtData_Destroy_Actor&>(*event).GetActorId();
  // Each kind is removed only if the actor registered one, so an actor with none costs three
  // lookups.
  if (m_particleByActor.contains(id)) VRemoveParticle(id);
  if (m_contactGeneratorByActor.contains(id)) VRemoveContactGenerator(id);
  if (m_forceGeneratorByActor.contains(id)) VRemoveForceGenerator(id);
}

void XPhysics::VAddParticle(ActorId id) {
  const std::shared_ptr<Actor> actor = FindActor(id);
  if (!actor) return;
  const auto component = LockWeak(actor->GetComponentByName<ParticleComponent>(ParticleComponent::g_Name));
  if (!component) return;
  RegisterParticle(id, component->VGetParticle());
}

void XPhysics::VAddContactGenerator(ActorId id) {
  const std::shared_ptr<Actor> actor = FindActor(id);
  if (!actor) return;
  const auto component =
      LockWeak(actor->GetComponentByName<ParticleContactGeneratorComponent>(ParticleContactGeneratorComponent::g_Name));
  if (!component) return;
  RegisterContactGenerator(id, component->GetGenerator());
}

void XPhysics::VAddForceGenerator(ActorId id) {
  const std::shared_ptr<Actor> actor = FindActor(id);
  if (!actor) return;
  const auto component =
      LockWeak(actor->GetComponentByName<ParticleForceGeneratorComponent>(ParticleForceGeneratorComponent::g_Name));
  if (!component) return;
  RegisterForceGenerator(id, component->GetGenerator());
}

void XPhysics::VRemoveParticle(ActorId id) {
  const auto found = m_particleByActor.find(id);
  if (found == m_particleByActor.end()) return;
  Particle* particle = found->second;

  // std::erase drops every copy of the pointer from the world's list.
  std::erase(m_world.GetParticles(), particle);
  m_particleByActor.erase(found);
  m_actorByParticle.erase(particle);
  // Unbinds the particle from every force generator, since each was bound to all particles present
  // when it was registered.
  for (const auto& [owner, generator] : m_forceGeneratorByActor) {
    m_world.GetForceRegistry().Remove(particle, generator.get());
  }
}

void XPhysics::VRemoveParticleByPointer(Particle* particle) {
  const auto found = m_actorByParticle.find(particle);
  if (found == m_actorByParticle.end()) return;
  // Removes by the owning actor id, so both maps and the registry are cleaned the same way.
  VRemoveParticle(found->second);
}

ActorId XPhysics::VGetParticleActorId(Particle* particle) {
  const auto found = m_actorByParticle.find(particle);
  return found == m_actorByParticle.end() ? 0 : found->second;
}

void XPhysics::VRemoveContactGenerator(ActorId id) {
  const auto found = m_contactGeneratorByActor.find(id);
  if (found == m_contactGeneratorByActor.end()) return;
  // Taken out of the world's list before the map entry, whose shared_ptr may be the last owner.
  std::erase(m_world.GetContactGenerators(), found->second.get());
  m_contactGeneratorByActor.erase(found);
}

void XPhysics::VRemoveForceGenerator(ActorId id) {
  const auto found = m_forceGeneratorByActor.find(id);
  if (found == m_forceGeneratorByActor.end()) return;
  // Unbinds it from every current particle before its last map reference is dropped.
  for (Particle* particle : m_world.GetParticles()) m_world.GetForceRegistry().Remove(particle, found->second.get());
  m_forceGeneratorByActor.erase(found);
}
