#version 450
#pragma shader_stage(vertex)
// Every field of Vertex in, placed by CB_VS_VertexShader (vertex-shader slot 0).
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
in vec4 COLOR;
in vec2 TEXCOORD;
in vec3 NORMAL;
in vec3 TANGENT;
layout(location = 0) out vec4 vColor;
layout(location = 1) out vec2 vTexCoord;
layout(location = 2) out vec3 vNormal;
layout(location = 3) out vec3 vTangent;
out gl_PerVertex { vec4 gl_Position; };

void main() {
  vColor = COLOR * Diffuse;
  vTexCoord = TEXCOORD;
  vNormal = NORMAL;
  vTangent = TANGENT;
  gl_Position = vec4(POSITION, 1.0) * WorldViewProjection;
}
