#version 450
#pragma shader_stage(fragment)
layout(location = 2) in vec3 vNormal;
layout(location = 3) in vec3 vTangent;
layout(location = 0) out vec4 Target;

void main() { Target = vec4(vNormal.z, vTangent); }
