#version 450
#pragma shader_stage(fragment)
layout(location = 1) in vec2 vTexCoord;
layout(location = 2) in vec3 vNormal;
layout(location = 0) out vec4 Target;

void main() { Target = vec4(vTexCoord, vNormal.xy); }
