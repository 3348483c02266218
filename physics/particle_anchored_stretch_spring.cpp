/*
 * Applies the same stretch-only pull as the anchored spring, but reads its public settings; a null
 * anchor adds nothing.
 */
#include "physics/particle_anchored_stretch_spring.h"

#include "physics/particle.h"

using namespace DirectX;

void ParticleAnchoredStretchSpring::VApplyForce(Particle* particle, float dt) {
  if (anchor == nullptr) return;
  const XMVECTOR d = particle->GetPositionXM() - XMLoadFloat3(anchor);
  const float length = XMVectorGetX(XMVector3Length(d));
  if (length < restLength) return;
  // At exactly the rest length the stretch is zero, so the added force is zero: k 5, rest 1,
  // distance 1.
  particle->AddForce(XMVector3Normalize(d) * -((length - restLength) * springConstant));
}
