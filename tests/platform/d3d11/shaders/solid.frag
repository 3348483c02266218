#version 450
#pragma shader_stage(fragment)
// One colour from pixel-stage constant buffer slot 0.
layout(std140, binding = 32) uniform CB_PS_Material { vec4 Color; };
layout(location = 0) out vec4 Target;

void main() { Target = Color; }
