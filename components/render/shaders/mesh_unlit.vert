#version 450
#pragma shader_stage(vertex)
// The vertex stage of the model meshes drawn by a MeshRenderComponent: each
// vertex placed by world x view x projection (CB_VS_VertexShader, vertex slot
// 0, written transposed), its normal turned into world space by the inverse
// transpose of the world matrix, its texture coordinates passed on, and the
// component's alpha (the w of the ambient colour) handed to the pixel stage.
layout(std140, binding = 0) uniform CB_VS_VertexShader {
  mat4 WorldViewProjection;
  mat4 WorldInverseTransposed;
  mat4 World;
  mat4 ShadowTransform;
  vec4 Ambient;
  vec4 Diffuse;
  vec4 Specular;
  vec4 FourthColor;
  mat4 TextureTransform;
};
in vec3 POSITION;
in vec2 TEXCOORD;
in vec3 NORMAL;
layout(location = 0) out vec2 vTexCoord;
layout(location = 1) out vec3 vWorldNormal;
layout(location = 2) out float vAlpha;
out gl_PerVertex { vec4 gl_Position; };

void main() {
  gl_Position = vec4(POSITION, 1.0) * WorldViewProjection;
  // The buffer holds the transposed inverse, which GLSL reads as the inverse
  // itself; a row-vector normal takes the inverse's transpose.
  vWorldNormal = (WorldInverseTransposed * vec4(NORMAL, 0.0)).xyz;
  vTexCoord = TEXCOORD;
  vAlpha = Ambient.w;
}
