#version 450
#pragma shader_stage(fragment)
layout(location = 0) in vec4 vColor;
layout(location = 0) out vec4 Target;

void main() { Target = vColor; }
