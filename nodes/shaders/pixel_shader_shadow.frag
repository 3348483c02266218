#version 450
#pragma shader_stage(fragment)
// Depth only: writes no colour, and drops the texels of the diffuse map
// (texture slot 0, sampler slot 0) that are nearly transparent, so cut-out
// geometry casts the shadow of its visible part.
layout(binding = 0) uniform sampler2D DiffuseMap;
layout(location = 0) in vec2 vTexCoord;

void main() {
  if (texture(DiffuseMap, vTexCoord).a < 0.1) discard;
}
