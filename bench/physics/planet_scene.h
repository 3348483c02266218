#pragma once
// The "planet" workload: spheres of radius 0.5 scattered in a shell around a
// sphere ground of radius 10 at the origin, pulled toward its centre. The
// same start positions feed every engine that runs the scene.
#include <cstdint>
#include <vector>

#include "platform/math/directx_math.h"

struct PlanetScene {
  static constexpr float kPlanetRadius = 10.0f;
  static constexpr float kSphereRadius = 0.5f;
  static constexpr float kGravity = 9.8f;
  static constexpr float kRestitution = 0.2f;
  static constexpr float kDamping = 0.9f;  // fraction of the velocity kept per second
  static constexpr float kStep = 0.016f;
  static constexpr int kSteps = 600;

  std::vector<DirectX::XMFLOAT3> starts;
};

// What one run measured. Quality is read between steps, outside the timing.
struct PlanetResult {
  double secondsPerStep = 0.0;
  double contactsPerStep = 0.0;   // contact records (or manifold points) per step
  float finalPenetration = 0.0f;  // deepest overlap after the last step
  float worstPenetration = 0.0f;  // deepest overlap after any step
  int asleep = 0;
  int insidePlanet = 0;  // centres that fell below the planet's surface
};

// Deterministic start positions: random directions, distances between 11.5
// and 16, no two spheres overlapping.
PlanetScene MakePlanetScene(int count, std::uint32_t seed);

// Deepest overlap of the spheres with the planet and with each other.
float DeepestPenetration(const std::vector<DirectX::XMFLOAT3>& centres);
int CountInsidePlanet(const std::vector<DirectX::XMFLOAT3>& centres);
