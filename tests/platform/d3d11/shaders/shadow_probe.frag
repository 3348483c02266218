#version 450
#pragma shader_stage(fragment)
// Compares a reference depth against the shadow map of texture slot 2 at this
// pixel's place in the target, through the comparison sampler of slot 2.
layout(std140, binding = 32) uniform CB_PS_Shadow { vec4 TargetSizeAndReference; };
layout(binding = 2) uniform sampler2DShadow ShadowMap;
layout(location = 0) out vec4 Target;

void main() {
  vec2 uv = gl_FragCoord.xy / TargetSizeAndReference.xy;
  float lit = texture(ShadowMap, vec3(uv, TargetSizeAndReference.z));
  Target = vec4(lit, lit, lit, 1.0);
}
