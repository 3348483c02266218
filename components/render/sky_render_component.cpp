/*
 * Reads a sky's shader names, cube-map path, sphere radius and slice and stack counts from XML,
 * bounding the counts on both sides. VBuildSceneNode then fills the component's own MeshData with
 * a UV sphere and the cube-map texture, and wraps the component in a D3D11SkyPipeline node.
 * Reading has to come first, since building uses the stored counts, radius and path. The mesh
 * belongs to the component, which hands itself to the node.
 */
#include "components/render/sky_render_component.h"

#include <tinyxml.h>

#include <algorithm>

#include "bindable/vertex_input_layout.h"
#include "components/render/d3d11_sky_pipeline.h"
#include "components/render/pipeline_states.h"
#include "engine/content_notice.h"
#include "engine/content_xml.h"
#include "graphics/shape_generator.h"
#include "graphics/texture_type.h"

using namespace DirectX;

const std::string SkyRenderComponent::g_Name = "SkyRenderComponent";
// The base helper adds its own element names to this component's six.
const std::vector<std::string> SkyRenderComponent::g_SettingElements = BaseRenderComponent::WithBaseSettingElements(
    {"VertexShader", "PixelShader", "SkyCubeMap", "SkySphereRadius", "SkySphereSliceCount", "SkySphereStackCount"});

SkyRenderComponent::SkyRenderComponent() = default;

SkyRenderComponent::~SkyRenderComponent() = default;

bool SkyRenderComponent::VReadSubclassXml(TiXmlElement* element) {
  if (const char* text = content_xml::ChildText(element, "PixelShader")) m_pixelShaderName = text;
  if (const char* text = content_xml::ChildText(element, "VertexShader")) m_vertexShaderName = text;
  content_xml::ReadChildFloat(element, "SkySphereRadius", m_radius);
  // Fewer would make a sphere without triangles, and its empty buffers could not be created.
  content_xml::ReadChildCount(element, "SkySphereSliceCount", kMinSliceCount, m_sliceCount);
  content_xml::ReadChildCount(element, "SkySphereStackCount", kMinStackCount, m_stackCount);
  if (const char* text = content_xml::ChildText(element, "SkyCubeMap")) m_cubeMapPath = text;
  // Lowers a count above `most` and posts a ContentNotice naming the file and actor; for example,
  // 500 slices becomes 256 with one notice.
  const auto bound = [element](const char* name, int& count, int most) {
    if (count <= most) return;
    ContentNotice(content_xml::FileAndActor(element) + ": " + name + " " + std::to_string(count) + " lowered to " +
                  std::to_string(most) + ", the most a sky sphere is built with");
    count = most;
  };
  bound("SkySphereSliceCount", m_sliceCount, kMaxSliceCount);
  bound("SkySphereStackCount", m_stackCount, kMaxStackCount);
  // The layout is reset on every read and describes the vertices that the sphere is built with.
  m_inputLayout = VertexInputLayout();
  return true;
}

std::shared_ptr<SceneNode> SkyRenderComponent::VBuildSceneNode() {
  ID3D11Device* device = pipeline_states::EngineDevice();
  // The texture below is created on this device, so without one no node is built.
  if (device == nullptr) return nullptr;

  // Clamping again keeps the casts to unsigned clear of negatives whatever the counts hold; a
  // stored 300 would still be built as 256.
  ShapeGenerator().MakeUvSphere(
      m_radius, static_cast<unsigned>(std::clamp(m_sliceCount, kMinSliceCount, kMaxSliceCount)),
      static_cast<unsigned>(std::clamp(m_stackCount, kMinStackCount, kMaxStackCount)), m_mesh);
  // The grey that stands in for a file that cannot be loaded is flat: the sky,
  // which samples a cube, draws none of it.
  MaterialTexture cubeMap(device, m_cubeMapPath, TextureType_BaseColor, 0, {}, "the sky has no picture");
  // A flat image loads, but the sky samples it as a cube: it would draw black.
  if (ID3D11ShaderResourceView* view = cubeMap.GetTextureResourceView(); view != nullptr && !cubeMap.IsFallback()) {
    D3D11_SHADER_RESOURCE_VIEW_DESC desc{};
    view->GetDesc(&desc);
    if (desc.ViewDimension != D3D11_SRV_DIMENSION_TEXTURECUBE) {
      ContentNotice("Texture \"" + m_cubeMapPath + "\" is not a cube map: the sky has no picture");
    }
  }
  // The texture moves into the component's mesh, fallback or not, under the base-colour slot.
  m_mesh.AddTexture(TextureType_BaseColor, std::move(cubeMap));

  const XMMATRIX identity = XMMatrixIdentity();
  auto node = std::make_shared<D3D11SkyPipeline>(this, identity, identity, false);
  // The node's alpha comes from the w of the component's colour.
  node->SetAlpha(m_color.w);
  node->SetRadius(m_radius);
  return node;
}
