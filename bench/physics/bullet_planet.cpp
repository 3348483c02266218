/*
 * Runs the planet scene through Bullet and fills the same PlanetResult as the particle version:
 * time per step, contact points per step, deepest and worst overlap, sleeping bodies and bodies
 * inside the planet. A world without gravity holds one static sphere for the planet and one
 * non-rotating sphere body per start position. Before each fixed step every body gets a force
 * toward the origin; after it the centres are copied out for the penetration checks. Only the
 * force pass and stepSimulation are timed.
 */
#include "bench/physics/bullet_planet.h"

#ifdef OSTREL_HAVE_BULLET

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

using namespace DirectX;

PlanetResult RunBulletPlanet(const PlanetScene& scene) {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
  world.setGravity(btVector3(0, 0, 0));

  // Bullet multiplies the two bodies' restitutions; the square root on each
  // side gives 0.2 for sphere-planet and sphere-sphere contacts alike.
  const btScalar restitution = std::sqrt(PlanetScene::kRestitution);
  // Bullet keeps (1 - damping)^dt of the velocity; the particles keep 0.9^dt.
  const btScalar linearDamping = 1.0f - PlanetScene::kDamping;

  btSphereShape planetShape(PlanetScene::kPlanetRadius);
  // Mass 0 with no motion state makes the planet a static body in Bullet, so it never moves.
  btRigidBody planet(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, &planetShape));
  planet.setRestitution(restitution);
  planet.setFriction(0);
  world.addRigidBody(&planet);

  btSphereShape sphereShape(PlanetScene::kSphereRadius);
  const btScalar mass = 1;
  btVector3 inertia(0, 0, 0);
  sphereShape.calculateLocalInertia(mass, inertia);

  // The motion states are declared before the bodies, so the bodies that point at them are
  // destroyed first; both vectors are destroyed before the world, which is why the bodies leave
  // the world at the end.
  std::vector<std::unique_ptr<btDefaultMotionState>> motionStates;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  motionStates.reserve(scene.starts.size());
  bodies.reserve(scene.starts.size());
  for (const XMFLOAT3& start : scene.starts) {
    btTransform transform;
    transform.setIdentity();
    transform.setOrigin(btVector3(start.x, start.y, start.z));
    motionStates.push_back(std::make_unique<btDefaultMotionState>(transform));
    btRigidBody::btRigidBodyConstructionInfo info(mass, motionStates.back().get(), &sphereShape, inertia);
    info.m_linearDamping = linearDamping;
    info.m_friction = 0;
    info.m_rollingFriction = 0;
    info.m_restitution = restitution;
    // The particles sleep when their smoothed squared speed drops below 0.8.
    info.m_linearSleepingThreshold = std::sqrt(0.8f);
    bodies.push_back(std::make_unique<btRigidBody>(info));
    // An angular factor of 0 keeps the spheres from rotating, as the particles have no
    // orientation.
    bodies.back()->setAngularFactor(0);
    world.addRigidBody(bodies.back().get());
  }

  PlanetResult result;
  std::vector<XMFLOAT3> centres(bodies.size());
  unsigned long long contacts = 0;
  std::chrono::steady_clock::duration busy{0};
  for (int step = 0; step < PlanetScene::kSteps; ++step) {
    const auto start = std::chrono::steady_clock::now();
    for (const auto& body : bodies) {
      const btVector3& position = body->getCenterOfMassPosition();
      const btScalar length = position.length();
      // Each body gets kGravity times its mass toward the origin: at (0, 10, 0) the length is 10
      // and the force is (0, -kGravity, 0). A body exactly at the centre is skipped, which avoids
      // dividing by zero. The force is applied anew each step because stepSimulation clears forces
      // after stepping.
      if (length > 0) body->applyCentralForce(position * (-PlanetScene::kGravity * mass / length));
    }
    // One substep at most with a fixed step of kStep makes each call advance exactly one kStep,
    // with no leftover carried to the next call.
    world.stepSimulation(PlanetScene::kStep, 1, PlanetScene::kStep);
    busy += std::chrono::steady_clock::now() - start;

    // Adds the points of every manifold the step left; manifolds with no points add nothing.
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      contacts += dispatcher.getManifoldByIndexInternal(m)->getNumContacts();
    }
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      const btVector3& position = bodies[i]->getCenterOfMassPosition();
      centres[i] = XMFLOAT3(position.x(), position.y(), position.z());
    }
    // finalPenetration ends as the last step's value, while worstPenetration keeps the largest
    // over the whole run.
    result.finalPenetration = DeepestPenetration(centres);
    result.worstPenetration = std::max(result.worstPenetration, result.finalPenetration);
  }

  result.secondsPerStep = std::chrono::duration<double>(busy).count() / PlanetScene::kSteps;
  result.contactsPerStep = static_cast<double>(contacts) / PlanetScene::kSteps;
  result.asleep = static_cast<int>(std::count_if(
      bodies.begin(), bodies.end(), [](const auto& body) { return body->getActivationState() == ISLAND_SLEEPING; }));
  result.insidePlanet = CountInsidePlanet(centres);

  // The world is destroyed after the bodies and the planet and still holds their pointers, so they
  // are removed first.
  for (const auto& body : bodies) world.removeRigidBody(body.get());
  world.removeRigidBody(&planet);
  return result;
}

#endif
