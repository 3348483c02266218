/*
 * Implements the device's creation calls. Each one nulls its output, checks the description with
 * the shared checks, and returns S_FALSE once the checks pass if no output pointer was given, so
 * it can serve as a test without creating anything. Calls that need a GL object make the context
 * current first and answer DXGI_ERROR_DEVICE_REMOVED once it is gone. Shader source is compiled
 * once per stage and text, and the result is cached, so shaders and input layouts made from the
 * same text share a program and its error log. The destructor tears things down in a fixed order
 * so that GL objects are deleted while the context still exists.
 */
#include "platform/d3d11/device.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/d3d11/blend_state.h"
#include "platform/d3d11/buffer.h"
#include "platform/d3d11/depth_stencil_state.h"
#include "platform/d3d11/depth_stencil_view.h"
#include "platform/d3d11/description_checks.h"
#include "platform/d3d11/device_context.h"
#include "platform/d3d11/format_info.h"
#include "platform/d3d11/gl_format.h"
#include "platform/d3d11/input_layout.h"
#include "platform/d3d11/rasterizer_state.h"
#include "platform/d3d11/render_target_view.h"
#include "platform/d3d11/sampler_state.h"
#include "platform/d3d11/semantic_location.h"
#include "platform/d3d11/shader.h"
#include "platform/d3d11/shader_log.h"
#include "platform/d3d11/shader_resource_view.h"
#include "platform/d3d11/shader_source.h"
#include "platform/d3d11/texture_2d.h"

namespace d3d11_layer {
namespace {

// What creation calls answer once the device's GL context is gone.
constexpr HRESULT kDeviceGone = DXGI_ERROR_DEVICE_REMOVED;

template <typename T>
void ClearOut(T** out) {
  if (out != nullptr) *out = nullptr;
}

Texture2D* GpuTexture(ID3D11Resource* resource) {
  auto* texture = resource != nullptr ? dynamic_cast<Texture2D*>(resource) : nullptr;
  // Staging textures have no GL texture, so they count as not viewable, just like null or a
  // non-texture resource.
  return texture != nullptr && !texture->IsStaging() ? texture : nullptr;
}

// Buffers have no views in this layer; anything else is not a resource of it.
HRESULT NotATexture(ID3D11Resource* resource) {
  // A buffer gives E_NOTIMPL; null, a staging texture or a foreign object gives E_INVALIDARG.
  return resource != nullptr && dynamic_cast<Buffer*>(resource) != nullptr ? E_NOTIMPL : E_INVALIDARG;
}

DeclaredStage DeclaredStageOf(ShaderStage stage) {
  switch (stage) {
    case ShaderStage::Vertex: return DeclaredStage::Vertex;
    case ShaderStage::Geometry: return DeclaredStage::Geometry;
    case ShaderStage::Pixel: return DeclaredStage::Pixel;
  }
  // Any stage without a case here maps to Other.
  return DeclaredStage::Other;
}

}  // namespace

Device::Device(std::shared_ptr<gl_backend::GlContext> gl, D3D_FEATURE_LEVEL featureLevel)
    : m_gl(std::move(gl)), m_link(std::make_shared<DeviceLink>(this)), m_featureLevel(featureLevel) {
  // Attach takes over the reference the new context starts with, without adding another one.
  m_immediate.Attach(new DeviceContext(m_link, m_gl));
}

Device::~Device() {
  // The link the children share is severed before any teardown starts.
  m_link->Sever();
  // Programs no shader object holds go while GL can still delete them.
  for (CompiledShaders& compiled : m_compiled) compiled.clear();
  // Whatever the context still binds goes while GL can delete it; objects
  // released after this point find the context gone and release nothing.
  m_immediate->ClearState();
  m_immediate = nullptr;
  // Destroyed last, after everything that deletes GL objects has run.
  m_gl->Destroy();
}

void Device::GetImmediateContext(ID3D11DeviceContext** context) {
  if (context == nullptr) return;
  // The reference added here is the caller's to release.
  m_immediate->AddRef();
  *context = m_immediate.Get();
}

HRESULT Device::CreateBuffer(const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
                             ID3D11Buffer** buffer) {
  ClearOut(buffer);
  if (desc == nullptr) return E_INVALIDARG;
  const HRESULT check = CheckBufferDesc(*desc, initialData);
  if (FAILED(check)) return check;
  // Reached only after every check, so a null output means validation only.
  if (buffer == nullptr) return S_FALSE;
  const void* data = initialData != nullptr ? initialData->pSysMem : nullptr;
  // Staging buffers are built without a GL buffer and without making the context current; the
  // initial data goes to the Buffer itself.
  if (desc->Usage == D3D11_USAGE_STAGING) {
    *buffer = new Buffer(m_link, *desc, nullptr, data);
    return S_OK;
  }
  // Failure to make the context current is taken to mean the context is gone.
  if (!m_gl->MakeCurrent()) return kDeviceGone;
  auto gl = gl_backend::GlBuffer::Create(m_gl, desc->ByteWidth, desc->Usage == D3D11_USAGE_DYNAMIC, data);
  if (gl == nullptr) return E_OUTOFMEMORY;
  *buffer = new Buffer(m_link, *desc, std::move(gl), data);
  return S_OK;
}

HRESULT Device::CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData,
                                ID3D11Texture2D** texture) {
  ClearOut(texture);
  if (desc == nullptr) return E_INVALIDARG;
  D3D11_TEXTURE2D_DESC resolved{};
  const HRESULT check = CheckTexture2DDesc(*desc, initialData, &resolved);
  if (FAILED(check)) return check;
  // Checked before the S_FALSE return, so a validation-only call also learns that this GL cannot
  // take S3TC formats.
  if (FindFormat(resolved.Format)->blockCompressed && !m_gl->Capabilities().s3tc) return E_INVALIDARG;
  if (texture == nullptr) return S_FALSE;
  if (resolved.Usage == D3D11_USAGE_STAGING) {
    *texture = new Texture2D(m_link, resolved, initialData);
    return S_OK;
  }
  if (!m_gl->MakeCurrent()) return kDeviceGone;
  const gl_backend::GlTextureShape shape{resolved.Width, resolved.Height, resolved.MipLevels,
                                         (resolved.MiscFlags & D3D11_RESOURCE_MISC_TEXTURECUBE) != 0};
  std::vector<gl_backend::GlSubresourceData> subresources;
  if (initialData != nullptr) {
    // The resolved level count is used here, and entries are copied in the order the checks
    // indexed them, level-first within each slice.
    const UINT count = resolved.MipLevels * resolved.ArraySize;
    subresources.reserve(count);
    for (UINT i = 0; i < count; ++i) {
      subresources.push_back(gl_backend::GlSubresourceData{initialData[i].pSysMem, initialData[i].SysMemPitch});
    }
  }
  auto gl = gl_backend::GlTexture::Create(m_gl, shape, resolved.Format,
                                          initialData != nullptr ? subresources.data() : nullptr);
  if (gl == nullptr) return E_OUTOFMEMORY;
  *texture = new Texture2D(m_link, resolved, std::move(gl));
  return S_OK;
}

HRESULT Device::CreateShaderResourceView(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
                                         ID3D11ShaderResourceView** view) {
  ClearOut(view);
  Texture2D* texture = GpuTexture(resource);
  if (texture == nullptr) return NotATexture(resource);
  D3D11_SHADER_RESOURCE_VIEW_DESC resolved{};
  const HRESULT check = ResolveShaderResourceView(texture->Desc(), desc, &resolved);
  if (FAILED(check)) return check;
  if (view == nullptr) return S_FALSE;
  if (!m_gl->MakeCurrent()) return kDeviceGone;
  // Cube and 2D views keep their mip range in different union members.
  const bool cube = resolved.ViewDimension == D3D11_SRV_DIMENSION_TEXTURECUBE;
  const UINT first = cube ? resolved.TextureCube.MostDetailedMip : resolved.Texture2D.MostDetailedMip;
  const UINT count = cube ? resolved.TextureCube.MipLevels : resolved.Texture2D.MipLevels;
  auto gl = gl_backend::GlShaderResource::Create(*texture->Gl(), first, count);
  if (gl == nullptr) return E_OUTOFMEMORY;
  *view = new ShaderResourceView(m_link, texture, resolved, std::move(gl));
  return S_OK;
}

HRESULT Device::CreateRenderTargetView(ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc,
                                       ID3D11RenderTargetView** view) {
  ClearOut(view);
  Texture2D* texture = GpuTexture(resource);
  if (texture == nullptr) return NotATexture(resource);
  D3D11_RENDER_TARGET_VIEW_DESC resolved{};
  const HRESULT check = ResolveRenderTargetView(texture->Desc(), desc, &resolved);
  if (FAILED(check)) return check;
  // No GL object is made here; the view's constructor works from the texture.
  if (view == nullptr) return S_FALSE;
  *view = new RenderTargetView(m_link, texture, resolved);
  return S_OK;
}

HRESULT Device::CreateDepthStencilView(ID3D11Resource* resource, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc,
                                       ID3D11DepthStencilView** view) {
  ClearOut(view);
  Texture2D* texture = GpuTexture(resource);
  if (texture == nullptr) return NotATexture(resource);
  D3D11_DEPTH_STENCIL_VIEW_DESC resolved{};
  const HRESULT check = ResolveDepthStencilView(texture->Desc(), desc, &resolved);
  if (FAILED(check)) return check;
  if (view == nullptr) return S_FALSE;
  *view = new DepthStencilView(m_link, texture, resolved);
  return S_OK;
}

// ---------------------------------------------------------------------------
// Shaders and input layouts

template <typename Interface>
HRESULT Device::CreateShader(ShaderStage stage, const void* bytecode, SIZE_T length, ID3D11ClassLinkage* linkage,
                             Interface** shader) {
  ClearOut(shader);
  const CompiledShader* compiled = nullptr;
  // This may compile and cache a program even when the caller only validates.
  const HRESULT result = CheckAndCompile(stage, bytecode, length, linkage, &compiled);
  if (FAILED(result)) return result;
  if (shader == nullptr) return S_FALSE;
  *shader = new Shader<Interface>(m_link, compiled->program);
  return S_OK;
}

HRESULT Device::CheckAndCompile(ShaderStage stage, const void* bytecode, SIZE_T length, ID3D11ClassLinkage* linkage,
                                const CompiledShader** compiled) {
  // The GL takes a source's length as an int; a negative one would make it
  // read up to a terminator that need not exist.
  if (bytecode == nullptr || length == 0 || length > SIZE_T(std::numeric_limits<int>::max())) return E_INVALIDARG;
  // Class linkage is valid but not built.
  if (linkage != nullptr) return E_NOTIMPL;
  const std::string_view source(static_cast<const char*>(bytecode), length);
  const DeclaredStage declared = StageDeclaredBy(source);
  if (declared != DeclaredStageOf(stage)) {
    // The reason is recorded in the shader log, since the HRESULT alone cannot say why the source
    // was refused.
    RecordShaderLog(declared == DeclaredStage::None
                        ? std::string("the source declares no stage; expected #pragma shader_stage(") +
                              StagePragmaName(stage) + ")"
                        : std::string("the source declares another stage than ") + StagePragmaName(stage));
    return E_INVALIDARG;
  }
  if (!m_gl->MakeCurrent()) return kDeviceGone;
  *compiled = &Compile(stage, source);
  RecordShaderLog((*compiled)->log);
  // Recording the log of a successful compile, which is empty, replaces whatever earlier call left
  // there.
  return (*compiled)->program != nullptr ? S_OK : E_INVALIDARG;
}

const Device::CompiledShader& Device::Compile(ShaderStage stage, std::string_view source) {
  // One cache per stage, indexed by the stage's enum value, so the same text may be held under two
  // stages.
  CompiledShaders& compiled = m_compiled[static_cast<std::size_t>(stage)];
  std::string key(source);
  if (auto found = compiled.find(key); found != compiled.end()) return found->second;
  CompiledShader result;
  result.program = gl_backend::GlProgram::Create(m_gl, stage, source, &result.log);
  // A successful compile keeps no log; a failed one keeps its errors with a null program.
  if (result.program != nullptr) result.log.clear();
  return compiled.emplace(std::move(key), std::move(result)).first->second;
}

HRESULT Device::CreateVertexShader(const void* bytecode, SIZE_T length, ID3D11ClassLinkage* linkage,
                                   ID3D11VertexShader** shader) {
  return CreateShader(ShaderStage::Vertex, bytecode, length, linkage, shader);
}

HRESULT Device::CreateGeometryShader(const void* bytecode, SIZE_T length, ID3D11ClassLinkage* linkage,
                                     ID3D11GeometryShader** shader) {
  return CreateShader(ShaderStage::Geometry, bytecode, length, linkage, shader);
}

HRESULT Device::CreatePixelShader(const void* bytecode, SIZE_T length, ID3D11ClassLinkage* linkage,
                                  ID3D11PixelShader** shader) {
  return CreateShader(ShaderStage::Pixel, bytecode, length, linkage, shader);
}

const std::vector<gl_backend::GlVertexInput>* Device::VertexSignature(const void* bytecode, SIZE_T length) {
  // A shader object that was never made into a shader here is compiled now to
  // learn what it reads (and kept for the shader made from it later).
  const CompiledShader* compiled = nullptr;
  // This goes through the same stage check and cache, so a failure here means the text is not a
  // vertex shader this layer compiles.
  if (FAILED(CheckAndCompile(ShaderStage::Vertex, bytecode, length, nullptr, &compiled))) return nullptr;
  return &compiled->program->Inputs();
}

HRESULT Device::CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC* elements, UINT numElements, const void* bytecode,
                                  SIZE_T length, ID3D11InputLayout** layout) {
  ClearOut(layout);
  // These are the D3D limits and null checks, tested before any element is read; they are not
  // logged.
  if (numElements > D3D11_IA_VERTEX_INPUT_STRUCTURE_ELEMENT_COUNT || (numElements > 0 && elements == nullptr) ||
      bytecode == nullptr || length == 0) {
    return E_INVALIDARG;
  }
  // Every other refusal writes its reason to the shader log before returning E_INVALIDARG.
  auto refuse = [](const std::string& why) {
    RecordShaderLog("input layout: " + why);
    return E_INVALIDARG;
  };

  std::vector<gl_backend::GlVertexAttribute> attributes;
  // Per slot: the end of the last element (for append-aligned offsets), the instance divisor, and
  // the data class, where -1 means not yet used.
  std::array<UINT, gl_backend::kVertexBufferSlotCount> slotEnds{};
  std::array<UINT, gl_backend::kVertexBufferSlotCount> divisors{};
  std::array<int, gl_backend::kVertexBufferSlotCount> slotClass{};
  slotClass.fill(-1);
  for (UINT i = 0; i < numElements; ++i) {
    const D3D11_INPUT_ELEMENT_DESC& element = elements[i];
    if (element.SemanticName == nullptr || element.SemanticName[0] == '\0') return refuse("an element has no semantic");
    const std::string semantic = element.SemanticName + std::to_string(element.SemanticIndex);
    const std::optional<UINT> location = LocationOfSemantic(element.SemanticName, element.SemanticIndex);
    if (!location) return refuse("semantic " + semantic + " is not in the layer's table");
    const FormatInfo* format = FindFormat(element.Format);
    const gl_backend::GlVertexFormat* glFormat = gl_backend::GlVertexFormatOf(element.Format);
    if (format == nullptr || !format->vertexInput || glFormat == nullptr) {
      return refuse("semantic " + semantic + " has a format that is not a vertex format");
    }
    if (element.InputSlot >= D3D11_IA_VERTEX_INPUT_RESOURCE_SLOT_COUNT) return refuse("input slot out of range");
    // A slot valid in D3D but beyond what the GL back end has is not built, and nothing is logged.
    if (element.InputSlot >= gl_backend::kVertexBufferSlotCount) return E_NOTIMPL;
    if (element.InputSlotClass == D3D11_INPUT_PER_VERTEX_DATA) {
      if (element.InstanceDataStepRate != 0) return refuse("per-vertex data with a step rate");
    } else if (element.InputSlotClass != D3D11_INPUT_PER_INSTANCE_DATA) {
      return refuse("unknown input classification");
    }
    const UINT slot = element.InputSlot;
    const int slotKind = static_cast<int>(element.InputSlotClass);
    // The first element in a slot fixes its class; a later element of the other class is refused.
    if (slotClass[slot] != -1 && slotClass[slot] != slotKind)
      return refuse("a slot mixes per-vertex and per-instance data");
    slotClass[slot] = slotKind;
    // Per-vertex slots get divisor 0; in a per-instance slot, the last element's step rate wins.
    divisors[slot] = element.InputSlotClass == D3D11_INPUT_PER_INSTANCE_DATA ? element.InstanceDataStepRate : 0;
    const UINT offset =
        element.AlignedByteOffset == D3D11_APPEND_ALIGNED_ELEMENT ? slotEnds[slot] : element.AlignedByteOffset;
    if (offset % 4 != 0) return refuse("semantic " + semantic + " is not aligned to 4 bytes");
    slotEnds[slot] = offset + format->bytesPerBlock;
    for (const gl_backend::GlVertexAttribute& earlier : attributes) {
      // Two elements with the same semantic location would both feed one attribute, so the second
      // is refused.
      if (earlier.location == *location) return refuse("semantic " + semantic + " appears twice");
    }
    attributes.push_back(gl_backend::GlVertexAttribute{*location, slot, offset, glFormat->componentCount,
                                                       glFormat->componentType, glFormat->normalized,
                                                       glFormat->integer});
  }

  // The shader is compiled, or found in the cache, only after every element has passed.
  const std::vector<gl_backend::GlVertexInput>* signature = VertexSignature(bytecode, length);
  if (signature == nullptr) return refuse("the shader object is not a vertex shader of this layer");
  // Every input the shader reads must be fed, with integer components matching integer attributes;
  // elements the shader does not read are allowed.
  for (const gl_backend::GlVertexInput& input : *signature) {
    auto match = std::find_if(attributes.begin(), attributes.end(),
                              [&input](const auto& attribute) { return attribute.location == input.location; });
    if (match == attributes.end()) return refuse("the vertex shader reads " + input.name + ", which no element gives");
    if (match->integer != gl_backend::IsIntegerInputType(input.type)) {
      return refuse("the vertex shader reads " + input.name + " with another component type");
    }
  }
  // Success clears the log of any earlier refusal.
  RecordShaderLog({});
  if (layout == nullptr) return S_FALSE;
  if (!m_gl->MakeCurrent()) return kDeviceGone;
  *layout = new InputLayout(m_link, std::make_unique<gl_backend::GlInputLayout>(m_gl, std::move(attributes), divisors));
  return S_OK;
}

// ---------------------------------------------------------------------------
// States

HRESULT Device::CreateBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** state) {
  ClearOut(state);
  if (desc == nullptr) return E_INVALIDARG;
  const HRESULT check = CheckBlendDesc(*desc);
  if (FAILED(check)) return check;
  // Blend, depth-stencil and rasterizer states keep only their description and make no GL object,
  // so they do not need the context.
  if (state == nullptr) return S_FALSE;
  *state = new BlendState(m_link, *desc);
  return S_OK;
}

HRESULT Device::CreateDepthStencilState(const D3D11_DEPTH_STENCIL_DESC* desc, ID3D11DepthStencilState** state) {
  ClearOut(state);
  if (desc == nullptr) return E_INVALIDARG;
  const HRESULT check = CheckDepthStencilDesc(*desc);
  if (FAILED(check)) return check;
  if (state == nullptr) return S_FALSE;
  *state = new DepthStencilState(m_link, *desc);
  return S_OK;
}

HRESULT Device::CreateRasterizerState(const D3D11_RASTERIZER_DESC* desc, ID3D11RasterizerState** state) {
  ClearOut(state);
  if (desc == nullptr) return E_INVALIDARG;
  const HRESULT check = CheckRasterizerDesc(*desc);
  if (FAILED(check)) return check;
  if (state == nullptr) return S_FALSE;
  *state = new RasterizerState(m_link, *desc);
  return S_OK;
}

HRESULT Device::CreateSamplerState(const D3D11_SAMPLER_DESC* desc, ID3D11SamplerState** state) {
  ClearOut(state);
  if (desc == nullptr) return E_INVALIDARG;
  const HRESULT check = CheckSamplerDesc(*desc);
  if (FAILED(check)) return check;
  if (state == nullptr) return S_FALSE;
  // Samplers are the only state that makes a GL object, so only here is the context made current.
  if (!m_gl->MakeCurrent()) return kDeviceGone;
  auto gl = gl_backend::GlSampler::Create(m_gl, *desc);
  if (gl == nullptr) return E_OUTOFMEMORY;
  *state = new SamplerState(m_link, *desc, std::move(gl));
  return S_OK;
}

}  // namespace d3d11_layer
