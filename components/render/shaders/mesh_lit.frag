#version 450
#pragma shader_stage(fragment)
// The pixel stage of the lit model meshes (D3D11LightPipeline).
//
// Inputs: the material image at pixel slot 0 (CB_VS_VertexShader: Ma =
// Ambient.rgb, alpha = Ambient.w, the component's alpha; Md = Diffuse.rgb;
// Ms = Specular.rgb; TextureFlags.x: 1 normal map, 2 height map, 0 neither at
// texture slot 1; TextureFlags.y: 1 when a specular map is at slot 3) and the
// lights and fog at pixel slot 1 (CB_PS_LightsAndFog).
//
//   texel = diffuse texture (slot 0) at the transformed texture coordinates;
//           a texel with alpha below 0.5 draws nothing (cut-out sprites)
//   P     = world position, V = normalize(EyePosition - P)
//   N     = normalize(world normal); with a map at slot 1, with T the world
//           tangent made orthogonal to N and normalised, B = cross(N, T) (the
//           way v grows), N becomes normalize(m.x T + m.y B + m.z N) where
//             normal map: m = 2 texel1.rgb - 1
//             height map: m = (8 (h(u) - h(u + 1 texel)), 8 (h(v) - h(v + 1 texel)), 1),
//                         h the red channel
//           (a mesh without tangents keeps N)
//   Ms'   = Ms x specular map texel.rgb (slot 3) when there is one, else Ms
//   per light, L the unit vector from P toward the light, NdotL = max(dot(N, L), 0),
//   R = reflect(-L, N), spec = NdotL > 0 ? max(dot(R, V), 0)^16 : 0:
//     directional i < min(count, 3): L = -normalize(Direction)
//        A += La Ma;  D += s Ld Md NdotL;  S += s Ls Ms' spec
//        s = the shadow factor for light 0, 1 for the others
//     point i < min(count, 3), d = |Position - P|, only when d <= Range:
//        att = 1 / (c + l d + e d^2) with Attenuation = (c, l, e); 1 when that sum is not above 0
//        A += La Ma;  D += att Ld Md NdotL;  S += att Ls Ms' spec
//     spot i < min(count, 3), as point, with c = dot(-L, normalize(Direction)),
//     k = c^Spot where c > 0, else 0:
//        A += k La Ma;  D += k att Ld Md NdotL;  S += k att Ls Ms' spec
//   shadow s = the shadow map (slot 2) compared through the comparison sampler
//           (slot 2, LESS_EQUAL, linear) at sp = shadow coords / w: 1 where
//           sp.z <= the stored depth; 1 where sp lies outside [0, 1] on any axis
//   lit   = min(texel.rgb (A + D) + S, 1)
//   fog   f = clamp((|EyePosition - P| - FogStart) / FogRange, 0, 1)
//           (with FogRange <= 0: 1 from FogStart on, else 0)
//   colour = (mix(lit, FogColor.rgb, f), texel.a x alpha)
struct DirectionalLight {
  vec4 Ambient;
  vec4 Diffuse;
  vec4 Specular;
  vec3 Direction;
  float Padding;
};
struct PointLight {
  vec4 Ambient;
  vec4 Diffuse;
  vec4 Specular;
  vec3 Position;
  float Range;
  vec3 Attenuation;
  float Padding;
};
struct SpotLight {
  vec4 Ambient;
  vec4 Diffuse;
  vec4 Specular;
  vec3 Position;
  float Range;
  vec3 Direction;
  float Spot;
  vec3 Attenuation;
  float Padding;
};
layout(std140, binding = 32) uniform CB_VS_VertexShader {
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
layout(std140, binding = 33) uniform CB_PS_LightsAndFog {
  DirectionalLight DirectionalLights[3];
  PointLight PointLights[3];
  SpotLight SpotLights[3];
  int NumDirectionalLights;
  int NumPointLights;
  int NumSpotLights;
  float FogStart;
  vec3 EyePosition;
  float FogRange;
  vec4 FogColor;
};
layout(binding = 0) uniform sampler2D DiffuseMap;
layout(binding = 1) uniform sampler2D NormalOrHeightMap;
layout(binding = 2) uniform sampler2DShadow ShadowMap;
layout(binding = 3) uniform sampler2D SpecularMap;

layout(location = 0) in vec3 vWorldPosition;
layout(location = 1) in vec3 vWorldNormal;
layout(location = 2) in vec3 vWorldTangent;
layout(location = 3) in vec2 vTexCoord;
layout(location = 4) in vec4 vShadowPosition;
layout(location = 0) out vec4 FragColor;

const float kSpecularPower = 16.0;
const float kBumpDepth = 8.0;

vec3 SafeNormalize(vec3 v) {
  float l = length(v);
  return l > 0.0 ? v / l : vec3(0.0);
}

vec3 SurfaceNormal() {
  vec3 n = SafeNormalize(vWorldNormal);
  int kind = int(TextureFlags.x + 0.5);
  if (kind == 0) return n;
  vec3 t = SafeNormalize(vWorldTangent - dot(vWorldTangent, n) * n);
  if (dot(t, t) == 0.0) return n;
  vec3 b = cross(n, t);
  vec3 m;
  if (kind == 1) {
    m = texture(NormalOrHeightMap, vTexCoord).rgb * 2.0 - 1.0;
  } else {
    vec2 texel = 1.0 / vec2(textureSize(NormalOrHeightMap, 0));
    float h = texture(NormalOrHeightMap, vTexCoord).r;
    float hu = texture(NormalOrHeightMap, vTexCoord + vec2(texel.x, 0.0)).r;
    float hv = texture(NormalOrHeightMap, vTexCoord + vec2(0.0, texel.y)).r;
    m = vec3(kBumpDepth * (h - hu), kBumpDepth * (h - hv), 1.0);
  }
  return SafeNormalize(m.x * t + m.y * b + m.z * n);
}

float ShadowFactor() {
  if (vShadowPosition.w == 0.0) return 1.0;
  vec3 sp = vShadowPosition.xyz / vShadowPosition.w;
  if (any(lessThan(sp, vec3(0.0))) || any(greaterThan(sp, vec3(1.0)))) return 1.0;
  return texture(ShadowMap, sp);
}

float Attenuation(vec3 factors, float d) {
  float sum = factors.x + factors.y * d + factors.z * d * d;
  return sum > 0.0 ? 1.0 / sum : 1.0;
}

float SpecularFactor(vec3 n, vec3 l, vec3 v, float nDotL) {
  if (nDotL <= 0.0) return 0.0;
  return pow(max(dot(reflect(-l, n), v), 0.0), kSpecularPower);
}

void main() {
  vec4 texel = texture(DiffuseMap, vTexCoord);
  // Blending is off for lit meshes; a sprite's see-through texels are cut out instead.
  if (texel.a < 0.5) discard;
  vec3 p = vWorldPosition;
  vec3 v = SafeNormalize(EyePosition - p);
  vec3 n = SurfaceNormal();
  vec3 ma = Ambient.rgb;
  vec3 md = Diffuse.rgb;
  vec3 ms = Specular.rgb;
  if (TextureFlags.y > 0.5) ms *= texture(SpecularMap, vTexCoord).rgb;

  vec3 ambient = vec3(0.0);
  vec3 diffuse = vec3(0.0);
  vec3 specular = vec3(0.0);

  int directionalCount = clamp(NumDirectionalLights, 0, 3);
  for (int i = 0; i < directionalCount; ++i) {
    DirectionalLight light = DirectionalLights[i];
    vec3 l = -SafeNormalize(light.Direction);
    float nDotL = max(dot(n, l), 0.0);
    float s = i == 0 ? ShadowFactor() : 1.0;
    ambient += light.Ambient.rgb * ma;
    diffuse += s * light.Diffuse.rgb * md * nDotL;
    specular += s * light.Specular.rgb * ms * SpecularFactor(n, l, v, nDotL);
  }

  int pointCount = clamp(NumPointLights, 0, 3);
  for (int i = 0; i < pointCount; ++i) {
    PointLight light = PointLights[i];
    vec3 toLight = light.Position - p;
    float d = length(toLight);
    if (d > light.Range) continue;
    vec3 l = d > 0.0 ? toLight / d : vec3(0.0);
    float nDotL = max(dot(n, l), 0.0);
    float att = Attenuation(light.Attenuation, d);
    ambient += light.Ambient.rgb * ma;
    diffuse += att * light.Diffuse.rgb * md * nDotL;
    specular += att * light.Specular.rgb * ms * SpecularFactor(n, l, v, nDotL);
  }

  int spotCount = clamp(NumSpotLights, 0, 3);
  for (int i = 0; i < spotCount; ++i) {
    SpotLight light = SpotLights[i];
    vec3 toLight = light.Position - p;
    float d = length(toLight);
    if (d > light.Range) continue;
    vec3 l = d > 0.0 ? toLight / d : vec3(0.0);
    float nDotL = max(dot(n, l), 0.0);
    float att = Attenuation(light.Attenuation, d);
    float c = dot(-l, SafeNormalize(light.Direction));
    float k = c > 0.0 ? pow(c, light.Spot) : 0.0;
    ambient += k * light.Ambient.rgb * ma;
    diffuse += k * att * light.Diffuse.rgb * md * nDotL;
    specular += k * att * light.Specular.rgb * ms * SpecularFactor(n, l, v, nDotL);
  }

  vec3 lit = min(texel.rgb * (ambient + diffuse) + specular, vec3(1.0));

  float distanceToEye = length(EyePosition - p);
  float fog;
  if (FogRange > 0.0) {
    fog = clamp((distanceToEye - FogStart) / FogRange, 0.0, 1.0);
  } else {
    fog = distanceToEye >= FogStart ? 1.0 : 0.0;
  }
  FragColor = vec4(mix(lit, FogColor.rgb, fog), texel.a * Ambient.w);
}
