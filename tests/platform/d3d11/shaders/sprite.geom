#version 450
#pragma shader_stage(geometry)
// Each point becomes a square of its size (in clip units), tinted from
// geometry-stage constant buffer slot 0.
layout(points) in;
layout(triangle_strip, max_vertices = 4) out;
layout(std140, binding = 16) uniform CB_GS_Tint { vec4 Tint; };
layout(location = 0) in float vSize[];
in gl_PerVertex { vec4 gl_Position; } gl_in[];
layout(location = 0) out vec4 vColor;
out gl_PerVertex { vec4 gl_Position; };

void main() {
  vec4 centre = gl_in[0].gl_Position;
  float extent = vSize[0] * 0.5;
  const vec2 corners[4] = vec2[](vec2(-1.0, 1.0), vec2(1.0, 1.0), vec2(-1.0, -1.0), vec2(1.0, -1.0));
  for (int i = 0; i < 4; ++i) {
    vColor = Tint;
    gl_Position = centre + vec4(corners[i] * extent, 0.0, 0.0);
    EmitVertex();
  }
  EndPrimitive();
}
