#pragma once
// The rules every shader object of this system follows, written down once.
//
// A ".cso" file holds the GLSL 4.50 source of one stage. Its first lines are
//     #version 450
//     #pragma shader_stage(vertex)        // or fragment, geometry
// and CreateVertexShader / CreateGeometryShader / CreatePixelShader refuse a
// source that names no stage or another one.
//
// Constant buffers are std140 uniform blocks. Direct3D binds them per stage and
// slot; GL has one table of binding points, so stage slot n sits at the stage's
// base plus n, and the block declares that binding itself:
//     layout(std140, binding = 32) uniform CB_PS_PixelShader_Light { ... };  // PS b0
// The CPU writes matrices transposed, so GLSL multiplies row vectors:
// `vec4(p, 1.0) * World`. A block outside its stage's range is refused.
//
// Textures and samplers: shader-resource slot t is texture unit t, declared as
// `layout(binding = t) uniform sampler2D ...`; the sampler state bound at
// sampler slot s filters texture unit s. A comparison sampler state goes with a
// `sampler2DShadow`.
//
// Vertex inputs are named after their semantics (POSITION, COLOR, TEXCOORD,
// NORMAL, TANGENT, SIZE, TTL, semantic index 0) and the layer gives each the
// fixed location of semantic_location.h; an input layout matches its elements
// to these names. Other varyings carry explicit `layout(location = n)` so that
// the separately compiled stages meet.
//
// Clip space is Direct3D's: y up, depth 0..1, clockwise front faces, row 0 of
// every target at the top.
#include "platform/win32/win_types.h"

enum class ShaderStage { Vertex, Geometry, Pixel };

constexpr UINT kConstantBufferSlotsPerStage = 14;
constexpr UINT kVertexStageBindingBase = 0;
constexpr UINT kGeometryStageBindingBase = 16;
constexpr UINT kPixelStageBindingBase = 32;
constexpr UINT kConstantBufferBindingCount = kPixelStageBindingBase + kConstantBufferSlotsPerStage;

// Texture units and sampler slots the pixel stage can use.
constexpr UINT kShaderResourceSlotCount = 16;
constexpr UINT kSamplerSlotCount = 16;

constexpr UINT StageBindingBase(ShaderStage stage) {
  switch (stage) {
    case ShaderStage::Vertex: return kVertexStageBindingBase;
    case ShaderStage::Geometry: return kGeometryStageBindingBase;
    case ShaderStage::Pixel: return kPixelStageBindingBase;
  }
  return 0;
}

constexpr UINT ConstantBufferBinding(ShaderStage stage, UINT slot) { return StageBindingBase(stage) + slot; }

constexpr UINT TextureUnitOfSlot(UINT shaderResourceSlot) { return shaderResourceSlot; }

// The name a source gives its stage in `#pragma shader_stage(...)`.
constexpr const char* StagePragmaName(ShaderStage stage) {
  switch (stage) {
    case ShaderStage::Vertex: return "vertex";
    case ShaderStage::Geometry: return "geometry";
    case ShaderStage::Pixel: return "fragment";
  }
  return "";
}
