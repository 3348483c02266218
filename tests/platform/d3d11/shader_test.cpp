// Shader objects and input layouts that the layer must refuse, and why.
#include <gtest/gtest.h>

#include <limits>

#include "platform/d3d11/shader_log.h"
#include "tests/platform/d3d11/d3d11_test_support.h"

namespace {

class ShaderTest : public D3D11Test {
 protected:
  HRESULT CreatePixel(const std::string& source) {
    ComPtr<ID3D11PixelShader> shader;
    return device->CreatePixelShader(source.data(), source.size(), nullptr, &shader);
  }
  HRESULT CreateVertex(const std::string& source) {
    ComPtr<ID3D11VertexShader> shader;
    return device->CreateVertexShader(source.data(), source.size(), nullptr, &shader);
  }
};

const char* const kPixelSource = R"(#version 450
#pragma shader_stage(fragment)
layout(location = 0) out vec4 Target;
void main() { Target = vec4(1.0); }
)";

TEST_F(ShaderTest, MissingShaderFileFails) {
  ComPtr<ID3DBlob> blob;
  const std::wstring missing = L"no_such_folder_here/no_such_shader.cso";
  EXPECT_EQ(D3DReadFileToBlob(missing.c_str(), &blob), HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(D3DReadFileToBlob(L"missing_shader.cso", &blob), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(blob, nullptr);
}

TEST_F(ShaderTest, SourceThatDoesNotCompileFailsWithItsLog) {
  const std::string broken = "#version 450\n#pragma shader_stage(fragment)\nvoid main() { undeclared = 1.0; }\n";
  EXPECT_EQ(CreatePixel(broken), E_INVALIDARG);
  EXPECT_NE(LastShaderLog().find("undeclared"), std::string::npos) << LastShaderLog();
  EXPECT_EQ(CreatePixel(kPixelSource), S_OK);
  EXPECT_TRUE(LastShaderLog().empty());
}

TEST_F(ShaderTest, SourceOfAnotherStageFails) {
  ComPtr<ID3DBlob> vertex = ReadShader("color.cso");
  ComPtr<ID3D11PixelShader> pixel;
  EXPECT_EQ(device->CreatePixelShader(vertex->GetBufferPointer(), vertex->GetBufferSize(), nullptr, &pixel),
            E_INVALIDARG);
  EXPECT_EQ(pixel, nullptr);
  ComPtr<ID3D11GeometryShader> geometry;
  EXPECT_EQ(device->CreateGeometryShader(vertex->GetBufferPointer(), vertex->GetBufferSize(), nullptr, &geometry),
            E_INVALIDARG);
  EXPECT_EQ(CreateVertex(kPixelSource), E_INVALIDARG);
  // A length the GL cannot take is refused before anything is read.
  ComPtr<ID3D11PixelShader> huge;
  EXPECT_EQ(device->CreatePixelShader(kPixelSource, SIZE_T(std::numeric_limits<int>::max()) + 1, nullptr, &huge),
            E_INVALIDARG);
  // A source that names no stage is refused too: it could compile as several.
  EXPECT_EQ(CreatePixel("#version 450\nlayout(location = 0) out vec4 T;\nvoid main() { T = vec4(1.0); }\n"),
            E_INVALIDARG);
}

TEST_F(ShaderTest, SourcesBreakingTheConventionsFail) {
  struct Case {
    const char* what;
    std::string source;
    bool vertex;
  };
  const Case cases[] = {
      {"pixel constant buffer at a vertex binding",
       "#version 450\n#pragma shader_stage(fragment)\nlayout(std140, binding = 0) uniform B { vec4 c; };\n"
       "layout(location = 0) out vec4 T;\nvoid main() { T = c; }\n",
       false},
      {"uniform outside a block",
       "#version 450\n#pragma shader_stage(fragment)\nuniform vec4 c;\n"
       "layout(location = 0) out vec4 T;\nvoid main() { T = c; }\n",
       false},
      {"texture unit beyond the shader-resource slots",
       "#version 450\n#pragma shader_stage(fragment)\nlayout(binding = 20) uniform sampler2D s;\n"
       "layout(location = 0) out vec4 T;\nvoid main() { T = texture(s, vec2(0.5)); }\n",
       false},
      {"vertex input not named after a semantic",
       "#version 450\n#pragma shader_stage(vertex)\nin vec3 Position;\n"
       "void main() { gl_Position = vec4(Position, 1.0); }\n",
       true},
      {"semantic at another location",
       "#version 450\n#pragma shader_stage(vertex)\nlayout(location = 5) in vec3 POSITION;\n"
       "void main() { gl_Position = vec4(POSITION, 1.0); }\n",
       true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.vertex ? CreateVertex(c.source) : CreatePixel(c.source), E_INVALIDARG) << c.what;
    EXPECT_FALSE(LastShaderLog().empty()) << c.what;
  }
}

TEST_F(ShaderTest, InputLayoutMustMatchTheVertexShader) {
  ComPtr<ID3DBlob> code = ReadShader("color.cso");
  auto create = [&](std::vector<D3D11_INPUT_ELEMENT_DESC> elements, ID3D11InputLayout** out) {
    return device->CreateInputLayout(elements.data(), UINT(elements.size()), code->GetBufferPointer(),
                                     code->GetBufferSize(), out);
  };
  const D3D11_INPUT_ELEMENT_DESC position{"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA,
                                          0};
  const D3D11_INPUT_ELEMENT_DESC color{
      "COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, D3D11_APPEND_ALIGNED_ELEMENT, D3D11_INPUT_PER_VERTEX_DATA, 0};
  ComPtr<ID3D11InputLayout> layout;
  struct Case {
    const char* what;
    std::vector<D3D11_INPUT_ELEMENT_DESC> elements;
    HRESULT expected;
  };
  const Case cases[] = {
      {"both semantics", {position, color}, S_OK},
      {"semantic names compare without case",
       {{"position", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0}, color},
       S_OK},
      {"extra elements are fine",
       {position,
        color,
        {"NORMAL", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, D3D11_APPEND_ALIGNED_ELEMENT, D3D11_INPUT_PER_VERTEX_DATA, 0}},
       S_OK},
      {"colour missing", {position}, E_INVALIDARG},
      {"unknown semantic",
       {position, color, {"BLENDWEIGHT", 0, DXGI_FORMAT_R32_FLOAT, 0, 28, D3D11_INPUT_PER_VERTEX_DATA, 0}},
       E_INVALIDARG},
      {"semantic twice", {position, color, color}, E_INVALIDARG},
      {"integer format for a float input",
       {position, {"COLOR", 0, DXGI_FORMAT_R32G32B32A32_UINT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0}},
       E_INVALIDARG},
      {"not a vertex format",
       {position, {"COLOR", 0, DXGI_FORMAT_BC1_UNORM, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0}},
       E_INVALIDARG},
      {"step rate on per-vertex data",
       {position, {"COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 1}},
       E_INVALIDARG},
  };
  for (const Case& c : cases) EXPECT_EQ(create(c.elements, &layout), c.expected) << c.what;
  // Without an output pointer the call only checks.
  EXPECT_EQ(create({position, color}, nullptr), S_FALSE);
  // Bytecode that is no vertex shader.
  const std::string pixel = kPixelSource;
  const D3D11_INPUT_ELEMENT_DESC elements[] = {position, color};
  EXPECT_EQ(device->CreateInputLayout(elements, 2, pixel.data(), pixel.size(), &layout), E_INVALIDARG);
}

TEST_F(ShaderTest, InputLayoutFromAShaderObjectNeverMadeIntoAShader) {
  const std::string source =
      "#version 450\n#pragma shader_stage(vertex)\nin vec2 TEXCOORD;\nin vec3 NORMAL;\n"
      "void main() { gl_Position = vec4(NORMAL + vec3(TEXCOORD, 0.0), 1.0); }\n";
  const D3D11_INPUT_ELEMENT_DESC elements[] = {
      {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
      {"NORMAL", 0, DXGI_FORMAT_R32G32B32_FLOAT, 1, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
  };
  ComPtr<ID3D11InputLayout> layout;
  EXPECT_EQ(device->CreateInputLayout(elements, 2, source.data(), source.size(), &layout), S_OK);
  EXPECT_EQ(device->CreateInputLayout(elements, 1, source.data(), source.size(), &layout), E_INVALIDARG);
}

}  // namespace
