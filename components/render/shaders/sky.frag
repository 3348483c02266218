#version 450
#pragma shader_stage(fragment)
// The pixel stage of the sky sphere (D3D11SkyPipeline):
//   colour = the cube map (texture slot 0, sampler slot 0) in the direction
//            from the sphere's centre to the point, so looking along +x shows
//            the +x face, along -y the -y face, and so on
layout(binding = 0) uniform samplerCube SkyMap;
layout(location = 0) in vec3 vDirection;
layout(location = 0) out vec4 FragColor;

void main() { FragColor = texture(SkyMap, vDirection); }
