#pragma once
// The planet scene in Bullet: sphere bodies that do not rotate, a static
// sphere planet, a force toward the centre applied before every step, and
// damping, restitution and sleep thresholds matched to the particle world.
#include "bench/physics/planet_scene.h"

PlanetResult RunBulletPlanet(const PlanetScene& scene);
