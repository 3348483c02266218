#pragma once
// The game logic's physics facade, for the physics components: null when there
// is no engine, no logic, or a logic without physics.
class IEnginePhysics;

IEnginePhysics* CurrentEnginePhysics();
