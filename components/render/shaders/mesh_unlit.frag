#version 450
#pragma shader_stage(fragment)
// The pixel stage of the model meshes drawn by a MeshRenderComponent.
//   texel  = the diffuse texture (texture slot 0, sampler slot 0) at the
//            vertex's texture coordinates
//   light  = for every directional-light record (CB_PS_PixelShader_Light,
//            pixel slot 0) whose ambient or diffuse colour is not black:
//            ambient.rgb + diffuse.rgb * max(dot(n, -normalize(direction)), 0),
//            n the unit world normal (a zero normal takes no diffuse light);
//            the sum clamped to 1 per channel
//   colour = (texel.rgb * light, texel.a * alpha), alpha the component's
// A scene without lights fills no record: the texture is then shown as it is.
struct DirectionalLight {
  vec4 Ambient;
  vec4 Diffuse;
  vec4 Specular;
  vec3 Direction;
  float Padding;
};
layout(std140, binding = 32) uniform CB_PS_PixelShader_Light {
  DirectionalLight DirectionalLights[3];
  vec3 Reserved;
};
layout(binding = 0) uniform sampler2D DiffuseMap;
layout(location = 0) in vec2 vTexCoord;
layout(location = 1) in vec3 vWorldNormal;
layout(location = 2) in float vAlpha;
layout(location = 0) out vec4 FragColor;

void main() {
  vec4 texel = texture(DiffuseMap, vTexCoord);
  float normalLength = length(vWorldNormal);
  vec3 n = normalLength > 0.0 ? vWorldNormal / normalLength : vec3(0.0);
  vec3 light = vec3(0.0);
  bool lit = false;
  for (int i = 0; i < 3; ++i) {
    DirectionalLight record = DirectionalLights[i];
    if (all(equal(record.Ambient.rgb, vec3(0.0))) && all(equal(record.Diffuse.rgb, vec3(0.0)))) continue;
    lit = true;
    float directionLength = length(record.Direction);
    vec3 toLight = directionLength > 0.0 ? -record.Direction / directionLength : vec3(0.0);
    light += record.Ambient.rgb + record.Diffuse.rgb * max(dot(n, toLight), 0.0);
  }
  vec3 shade = lit ? min(light, vec3(1.0)) : vec3(1.0);
  FragColor = vec4(texel.rgb * shade, texel.a * vAlpha);
}
