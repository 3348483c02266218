/*
 * Gives the distance between the two particles, which must both be set.
 */
#include "physics/particle_distance_link.h"

#include "physics/particle.h"

using namespace DirectX;

float ParticleDistanceLink::CurrentLength() const {
  return XMVectorGetX(XMVector3Length(particle[0]->GetPositionXM() - particle[1]->GetPositionXM()));
}
