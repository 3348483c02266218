#version 450
#pragma shader_stage(fragment)
// The pixel stage of the smoke sprites (D3D11GeometryPipeline). With
// AtlasInverseSize = (1 / columns, 1 / rows) (CB_GS_Billboard, pixel slot 0),
// n = columns x rows frames, read row by row from the top left:
//   frame   = min(floor((1 - life) x n), n - 1): the particle runs through
//             the frames as its remaining life falls from 1 to 0
//   texel   = the atlas (texture slot 0, sampler slot 0) at
//             ((frame mod columns, frame div columns) + corner) x AtlasInverseSize
//   colour  = (texel.rgb, texel.a x life): it fades as its life runs out
layout(std140, binding = 32) uniform CB_GS_Billboard {
  vec4 EyePosition;
  vec4 AtlasInverseSize;
};
layout(binding = 0) uniform sampler2D Atlas;
layout(location = 0) in vec2 vCorner;
layout(location = 1) in float vRemainingLife;
layout(location = 0) out vec4 FragColor;

void main() {
  int columns = max(int(round(1.0 / AtlasInverseSize.x)), 1);
  int rows = max(int(round(1.0 / AtlasInverseSize.y)), 1);
  int frames = columns * rows;
  float life = clamp(vRemainingLife, 0.0, 1.0);
  int frame = min(int(floor((1.0 - life) * float(frames))), frames - 1);
  vec2 cell = vec2(frame % columns, frame / columns);
  vec2 uv = (cell + clamp(vCorner, 0.0, 1.0)) * AtlasInverseSize.xy;
  vec4 texel = texture(Atlas, uv);
  FragColor = vec4(texel.rgb, texel.a * life);
}
