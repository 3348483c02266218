#version 450
#pragma shader_stage(vertex)
// The vertex stage of the sky sphere (D3D11SkyPipeline). From the
// CB_VS_VertexShader image at vertex slot 0, its matrices written transposed:
//   position  = ((p, 1) x WorldViewProjection).xyww: z equal to w puts every
//               point of the sphere at depth 1, the far plane, behind all else
//   direction = (p, 0) x World: the cube-map lookup direction from the
//               sphere's centre, which is the world origin
layout(std140, binding = 0) uniform CB_VS_VertexShader {
  mat4 WorldViewProjection;
  mat4 WorldInverse;
  mat4 World;
  mat4 ShadowTransform;
  vec4 Ambient;
  vec4 Diffuse;
  vec4 Specular;
  vec4 FourthColor;
  mat4 TextureTransform;
};
in vec3 POSITION;
layout(location = 0) out vec3 vDirection;
out gl_PerVertex { vec4 gl_Position; };

void main() {
  vec4 position = vec4(POSITION, 1.0) * WorldViewProjection;
  gl_Position = position.xyww;
  vDirection = (vec4(POSITION, 0.0) * World).xyz;
}
