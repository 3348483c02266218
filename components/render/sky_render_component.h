#pragma once
// Gives an actor a sky: a sphere of "SkySphereRadius" with
// "SkySphereSliceCount" slices and "SkySphereStackCount" stacks, seen from
// inside and textured from the cube map "SkyCubeMap", drawn by one
// D3D11SkyPipeline in the sky group, after everything nearer.
#include <string>
#include <vector>

#include "components/render/base_render_component.h"
#include "graphics/mesh_data.h"
#include "platform/d3d11/d3d11.h"

class SkyRenderComponent : public BaseRenderComponent {
 public:
  static const std::string g_Name;
  // The child elements its reader knows, each as its path below the component's element.
  static const std::vector<std::string> g_SettingElements;
  // The fewest the sphere can be built with: counts read below them are raised to them.
  static constexpr int kMinSliceCount = 1;
  static constexpr int kMinStackCount = 2;
  // The most either count may be: 256 x 256 quads are already finer than any
  // screen shows a sky, and a sphere of 20,000 slices fills gigabytes.
  static constexpr int kMaxSliceCount = 256;
  static constexpr int kMaxStackCount = 256;

  SkyRenderComponent();
  ~SkyRenderComponent() override;

  const std::string& VGetComponentName() const override { return g_Name; }

  MeshData& GetMeshData() { return m_mesh; }
  const std::vector<D3D11_INPUT_ELEMENT_DESC>& GetInputLayout() const { return m_inputLayout; }
  const std::string& GetPixelShaderName() const { return m_pixelShaderName; }
  const std::string& GetVertexShaderName() const { return m_vertexShaderName; }
  const std::string& GetCubeMapPath() const { return m_cubeMapPath; }
  float GetRadius() const { return m_radius; }
  int GetSliceCount() const { return m_sliceCount; }
  int GetStackCount() const { return m_stackCount; }

 protected:
  // "PixelShader", "VertexShader", "SkySphereRadius", "SkySphereSliceCount",
  // "SkySphereStackCount" and "SkyCubeMap"; an absent, empty or non-numeric
  // element keeps its value. Counts below the least are raised to it; counts
  // above the most are lowered to it, said once on standard error with the
  // file. Never fails.
  bool VReadSubclassXml(TiXmlElement* element) override;
  // The sphere, the cube map under texture type 12 and the pipeline node;
  // empty without a Direct3D 11 renderer to draw with.
  std::shared_ptr<SceneNode> VBuildSceneNode() override;
  void VWriteSubclassXml(TiXmlElement* componentElement) override {}

 private:
  std::string m_pixelShaderName = "NoPShader";
  std::string m_vertexShaderName = "NoVShader";
  std::string m_cubeMapPath = "NoSkyCubePath";
  std::vector<D3D11_INPUT_ELEMENT_DESC> m_inputLayout;
  float m_radius = 1000.0f;
  int m_sliceCount = 30;
  int m_stackCount = 30;
  MeshData m_mesh;
};
