#version 450
#pragma shader_stage(vertex)
// The vertex stage of the lit model meshes (D3D11LightPipeline). From the
// CB_VS_VertexShader image at vertex slot 0, its matrices written transposed
// except the inverse world matrix:
//   position       = (p, 1) x WorldViewProjection
//   world position = (p, 1) x World
//   world normal   = (n, 0) x transpose(inverse(World)); the buffer holds the
//                    inverse untransposed, which GLSL reads as its transpose
//   world tangent  = (t, 0) x World
//   texture coords = ((u, v, 0, 1) x TextureTransform).xy, the sprite-sheet
//                    frame of the actor or the identity
//   shadow coords  = (p, 1) x ShadowTransform (world x light view x light
//                    projection x clip-to-texture), divided by w in the pixel stage
layout(std140, binding = 0) uniform CB_VS_VertexShader {
  mat4 WorldViewProjection;
  mat4 WorldInverseTransposed;
  mat4 World;
  mat4 ShadowTransform;
  vec4 Ambient;
  vec4 Diffuse;
  vec4 Specular;
  vec4 TextureFlags;
  mat4 TextureTransform;
};
in vec3 POSITION;
in vec2 TEXCOORD;
in vec3 NORMAL;
in vec3 TANGENT;
layout(location = 0) out vec3 vWorldPosition;
layout(location = 1) out vec3 vWorldNormal;
layout(location = 2) out vec3 vWorldTangent;
layout(location = 3) out vec2 vTexCoord;
layout(location = 4) out vec4 vShadowPosition;
out gl_PerVertex { vec4 gl_Position; };

void main() {
  vec4 position = vec4(POSITION, 1.0);
  gl_Position = position * WorldViewProjection;
  vWorldPosition = (position * World).xyz;
  vWorldNormal = (vec4(NORMAL, 0.0) * WorldInverseTransposed).xyz;
  vWorldTangent = (vec4(TANGENT, 0.0) * World).xyz;
  vTexCoord = (vec4(TEXCOORD, 0.0, 1.0) * TextureTransform).xy;
  vShadowPosition = position * ShadowTransform;
}
