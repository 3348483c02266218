#version 450
#pragma shader_stage(geometry)
// The geometry stage of the smoke sprites (D3D11GeometryPipeline). Each point
// becomes a quad facing the eye (CB_GS_Billboard, geometry slot 0):
//   look  = normalize(EyePosition - centre)
//   right = normalize(cross(look, (0, 1, 0))), or (1, 0, 0) when looking straight up or down
//   up    = cross(right, look)
//   corners = centre +- right x size.x / 2 +- up x size.y / 2, so the quad is
//             size.x wide and size.y high, placed by ViewProjection
//             (CB_GS_ViewProjection, geometry slot 1, written transposed)
//   corner coordinates (0, 0) at the top left to (1, 1) at the bottom right,
//   and the remaining life, go on to the pixel stage.
// A point at the eye itself makes no quad.
layout(points) in;
layout(triangle_strip, max_vertices = 4) out;
layout(std140, binding = 16) uniform CB_GS_Billboard {
  vec4 EyePosition;
  vec4 AtlasInverseSize;
};
layout(std140, binding = 17) uniform CB_GS_ViewProjection { mat4 ViewProjection; };
layout(location = 0) in vec3 vCentre[];
layout(location = 1) in vec2 vSize[];
layout(location = 2) in float vLife[];
in gl_PerVertex { vec4 gl_Position; } gl_in[];
layout(location = 0) out vec2 vCorner;
layout(location = 1) out float vRemainingLife;
out gl_PerVertex { vec4 gl_Position; };

void main() {
  vec3 centre = vCentre[0];
  vec3 toEye = EyePosition.xyz - centre;
  float distance = length(toEye);
  if (distance <= 0.0) return;
  vec3 look = toEye / distance;
  vec3 right = cross(look, vec3(0.0, 1.0, 0.0));
  float rightLength = length(right);
  right = rightLength > 1e-6 ? right / rightLength : vec3(1.0, 0.0, 0.0);
  vec3 up = cross(right, look);
  vec3 halfRight = right * (0.5 * vSize[0].x);
  vec3 halfUp = up * (0.5 * vSize[0].y);
  // Bottom left, top left, bottom right, top right: clockwise first triangle, a front face.
  const vec2 signs[4] = vec2[](vec2(-1.0, -1.0), vec2(-1.0, 1.0), vec2(1.0, -1.0), vec2(1.0, 1.0));
  for (int i = 0; i < 4; ++i) {
    vec3 corner = centre + signs[i].x * halfRight + signs[i].y * halfUp;
    gl_Position = vec4(corner, 1.0) * ViewProjection;
    vCorner = vec2(0.5 + 0.5 * signs[i].x, 0.5 - 0.5 * signs[i].y);
    vRemainingLife = vLife[0];
    EmitVertex();
  }
  EndPrimitive();
}
