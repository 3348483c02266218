#version 450
#pragma shader_stage(fragment)
// Samples texture slot 0 at one coordinate and level, the same for every pixel.
layout(std140, binding = 32) uniform CB_PS_Probe { vec4 Coordinates; };
layout(binding = 0) uniform sampler2D Diffuse;
layout(location = 0) out vec4 Target;

void main() { Target = textureLod(Diffuse, Coordinates.xy, Coordinates.z); }
