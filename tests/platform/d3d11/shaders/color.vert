#version 450
#pragma shader_stage(vertex)
// Position straight to clip space, colour passed on.
in vec3 POSITION;
in vec4 COLOR;
layout(location = 0) out vec4 vColor;
out gl_PerVertex { vec4 gl_Position; };

void main() {
  vColor = COLOR;
  gl_Position = vec4(POSITION, 1.0);
}
