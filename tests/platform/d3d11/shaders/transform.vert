#version 450
#pragma shader_stage(vertex)
// The CPU writes the world matrix transposed; the row vector multiplies it.
layout(std140, binding = 0) uniform CB_VS_Transform { mat4 World; };
in vec3 POSITION;
in vec4 COLOR;
layout(location = 0) out vec4 vColor;
out gl_PerVertex { vec4 gl_Position; };

void main() {
  vColor = COLOR;
  gl_Position = vec4(POSITION, 1.0) * World;
}
