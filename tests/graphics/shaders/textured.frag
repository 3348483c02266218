#version 450
#pragma shader_stage(fragment)
// The texture at slot 0 tinted by the first light's diffuse colour of
// CB_PS_PixelShader_Light (pixel-shader slot 0).
struct DirectionalLight {
  vec4 Ambient;
  vec4 Diffuse;
  vec4 Specular;
  vec3 Direction;
  float Pad;
};
layout(std140, binding = 32) uniform CB_PS_PixelShader_Light {
  DirectionalLight Lights[3];
  vec3 Reserved;
};
layout(binding = 0) uniform sampler2D DiffuseMap;
layout(location = 1) in vec2 vTexCoord;
layout(location = 0) out vec4 Target;

void main() { Target = texture(DiffuseMap, vTexCoord) * Lights[0].Diffuse; }
