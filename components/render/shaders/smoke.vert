#version 450
#pragma shader_stage(vertex)
// The vertex stage of the smoke sprites (D3D11GeometryPipeline): each particle
// point passes on its centre (p, 1) x World (CB_VS_World, vertex slot 0, the
// identity: the particles are in world space already), its sprite size and
// its remaining life, for the geometry stage to expand.
layout(std140, binding = 0) uniform CB_VS_World { mat4 World; };
in vec3 POSITION;
in vec2 SIZE;
in float TTL;
layout(location = 0) out vec3 vCentre;
layout(location = 1) out vec2 vSize;
layout(location = 2) out float vLife;
out gl_PerVertex { vec4 gl_Position; };

void main() {
  vec4 centre = vec4(POSITION, 1.0) * World;
  vCentre = centre.xyz;
  vSize = SIZE;
  vLife = TTL;
  gl_Position = centre;
}
