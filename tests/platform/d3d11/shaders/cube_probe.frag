#version 450
#pragma shader_stage(fragment)
// Samples the cube map of texture slot 0 in one direction.
layout(std140, binding = 32) uniform CB_PS_Probe { vec4 Direction; };
layout(binding = 0) uniform samplerCube Sky;
layout(location = 0) out vec4 Target;

void main() { Target = texture(Sky, Direction.xyz); }
