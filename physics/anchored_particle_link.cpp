/*
 * Measures the straight-line distance from the particle to the anchor, so the particle pointer
 * must be set before the call.
 */
#include "physics/anchored_particle_link.h"

#include "physics/particle.h"

using namespace DirectX;

float AnchoredParticleLink::CurrentLength() const {
  return XMVectorGetX(XMVector3Length(particle->GetPositionXM() - XMLoadFloat3(&anchor)));
}
