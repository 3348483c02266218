/*
 * Builds the shared start positions of the planet workload and measures the quality of a run's
 * final centres. MakePlanetScene draws from a seeded std::mt19937, so one seed always gives the
 * same scene, while DeepestPenetration and CountInsidePlanet only read the centres they are
 * handed.
 */
#include "bench/physics/planet_scene.h"

#include <algorithm>
#include <cmath>
#include <random>

using namespace DirectX;

PlanetScene MakePlanetScene(int count, std::uint32_t seed) {
  std::mt19937 engine(seed);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::uniform_real_distribution<float> distance(11.5f, 16.0f);
  // Centres closer than 1.05 (twice the sphere radius plus 0.05) are rejected, so no two start
  // spheres touch.
  const float minGap = 2.0f * PlanetScene::kSphereRadius + 0.05f;

  PlanetScene scene;
  scene.starts.reserve(count);
  // Draws until count positions are accepted; a count of zero returns an empty scene.
  while (static_cast<int>(scene.starts.size()) < count) {
    const XMVECTOR direction = XMVectorSet(unit(engine), unit(engine), unit(engine), 0.0f);
    const float length = XMVectorGetX(XMVector3Length(direction));
    if (length < 0.1f || length > 1.0f) continue;  // uniform directions from inside the unit ball
    // Keeping only points of the ball means normalising gives directions without a bias toward the
    // cube's corners; the distance is then drawn on its own.
    const XMVECTOR position = XMVector3Normalize(direction) * distance(engine);
    const bool overlaps = std::any_of(scene.starts.begin(), scene.starts.end(), [&](const XMFLOAT3& other) {
      return XMVectorGetX(XMVector3Length(position - XMLoadFloat3(&other))) < minGap;
    });
    if (overlaps) continue;
    XMFLOAT3 start;
    XMStoreFloat3(&start, position);
    scene.starts.push_back(start);
  }
  return scene;
}

float DeepestPenetration(const std::vector<XMFLOAT3>& centres) {
  float deepest = 0.0f;
  const float touching = 2.0f * PlanetScene::kSphereRadius;
  for (std::size_t i = 0; i < centres.size(); ++i) {
    const XMVECTOR a = XMLoadFloat3(&centres[i]);
    // Planet overlap is 10.5 minus the centre's distance from the origin: a centre at 10.3 gives
    // 0.2, and one at 11 gives -0.5, which the max with 0 discards.
    deepest =
        std::max(deepest, PlanetScene::kPlanetRadius + PlanetScene::kSphereRadius - XMVectorGetX(XMVector3Length(a)));
    for (std::size_t j = i + 1; j < centres.size(); ++j) {
      // Each pair is visited once (j > i); pair overlap is 1 minus the centre distance.
      deepest = std::max(deepest, touching - XMVectorGetX(XMVector3Length(a - XMLoadFloat3(&centres[j]))));
    }
  }
  return deepest;
}

int CountInsidePlanet(const std::vector<XMFLOAT3>& centres) {
  return static_cast<int>(std::count_if(centres.begin(), centres.end(), [](const XMFLOAT3& centre) {
    return XMVectorGetX(XMVector3Length(XMLoadFloat3(&centre))) < PlanetScene::kPlanetRadius;
  }));
}
