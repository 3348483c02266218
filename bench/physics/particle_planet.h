#pragma once
// The planet scene in our particle world, set up as a level sets it up: a
// geo-gravity, a spherical ground and sphere-pair contacts, with particles
// as the particle component makes them.
#include "bench/physics/planet_scene.h"

// iterations 0 lets the solver make twice as many passes as there are contacts.
PlanetResult RunParticlePlanet(const PlanetScene& scene, unsigned maxContacts, unsigned iterations);
