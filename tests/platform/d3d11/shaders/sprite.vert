#version 450
#pragma shader_stage(vertex)
// A particle: its centre and its size, for the geometry stage to expand.
in vec3 POSITION;
in float SIZE;
layout(location = 0) out float vSize;
out gl_PerVertex { vec4 gl_Position; };

void main() {
  vSize = SIZE;
  gl_Position = vec4(POSITION, 1.0);
}
