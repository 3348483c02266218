#version 450
#pragma shader_stage(vertex)
// The shadow map's depth pass: each vertex placed by world x light view x
// light projection, which the drawing node writes transposed at the start of
// its CB_VS_VertexShader (vertex-shader slot 0). The texture coordinates go on
// for a pixel stage that cuts out transparent texels.
layout(std140, binding = 0) uniform CB_VS_VertexShader {
  mat4 WorldLightViewProjection;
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
in vec2 TEXCOORD;
layout(location = 0) out vec2 vTexCoord;
out gl_PerVertex { vec4 gl_Position; };

void main() {
  vTexCoord = TEXCOORD;
  gl_Position = vec4(POSITION, 1.0) * WorldLightViewProjection;
}
