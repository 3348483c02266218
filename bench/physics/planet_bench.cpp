// Prints time per step and quality figures of the "planet" workload for our
// particle world (as the game configures it: 1024 contacts, 16 solver passes,
// and with passes set from the contact count) beside the same scene in Bullet.
#include <cstdio>

#include "bench/physics/bullet_planet.h"
#include "bench/physics/particle_planet.h"
#include "bench/physics/planet_scene.h"

namespace {

// The machine may be busy; the fastest of a few identical runs is the figure.
// Every run computes the same positions, so the quality figures agree.
constexpr int kRuns = 3;

template <typename Run>
PlanetResult Fastest(Run run) {
  PlanetResult best = run();
  for (int i = 1; i < kRuns; ++i) {
    const PlanetResult again = run();
    if (again.secondsPerStep < best.secondsPerStep) best = again;
  }
  return best;
}

void PrintRow(int count, const char* engine, const PlanetResult& r) {
  std::printf("%5d  %-28s %10.4f %12.1f %10.4f %10.4f %7d %7d\n", count, engine, r.secondsPerStep * 1e3,
              r.contactsPerStep, r.finalPenetration, r.worstPenetration, r.asleep, r.insidePlanet);
}

}  // namespace

int main() {
  std::printf(
      "planet: spheres r=%.1f around a ground sphere r=%.0f, geo-gravity %.1f, restitution %.1f, "
      "damping %.1f, %d steps of %.3f s\n\n",
      PlanetScene::kSphereRadius, PlanetScene::kPlanetRadius, PlanetScene::kGravity, PlanetScene::kRestitution,
      PlanetScene::kDamping, PlanetScene::kSteps, PlanetScene::kStep);
  std::printf("%5s  %-28s %10s %12s %10s %10s %7s %7s\n", "N", "engine", "ms/step", "contacts/st", "pen.end",
              "pen.worst", "asleep", "inside");

  for (int count : {16, 64, 256, 1000}) {
    const PlanetScene scene = MakePlanetScene(count, 12345u);
    const PlanetResult game = Fastest([&] { return RunParticlePlanet(scene, 1024, 16); });
    const PlanetResult automatic = Fastest([&] { return RunParticlePlanet(scene, 1024, 0); });
    PrintRow(count, "particles (1024, 16)", game);
    PrintRow(count, "particles (1024, 2xcontacts)", automatic);
#ifdef OSTREL_HAVE_BULLET
    const PlanetResult bullet = Fastest([&] { return RunBulletPlanet(scene); });
    PrintRow(count, "bullet", bullet);
    std::printf("%5d  time ratio particles/bullet: %.2f (game settings), %.2f (2xcontacts)\n", count,
                game.secondsPerStep / bullet.secondsPerStep, automatic.secondsPerStep / bullet.secondsPerStep);
#endif
    std::printf("\n");
  }
  std::printf(
      "pen.end / pen.worst: deepest overlap (sphere-planet or sphere-sphere) after the last step / any "
      "step;\ninside: sphere centres below the planet's surface at the end.\n");
  return 0;
}
