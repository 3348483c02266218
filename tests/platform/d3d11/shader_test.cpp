// Shader objects and input layouts that the layer must refuse, and why; and
// shader objects made again from one source sharing what was compiled.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "platform/d3d11/shader_log.h"
#include "tests/platform/d3d11/d3d11_test_support.h"

namespace {

// The helpers return only the HRESULT; the shader they make is released when they return.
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

// A known-good fragment source. Tests also pass it as bytecode to check that it is refused where a
// vertex shader is required.
const char* const kPixelSource = R"(#version 450
#pragma shader_stage(fragment)
layout(location = 0) out vec4 Target;
void main() { Target = vec4(1.0); }
)";

TEST_F(ShaderTest, MissingShaderFileFails) {
  ComPtr<ID3DBlob> blob;
  const std::wstring missing = L"no_such_folder_here/no_such_shader.cso";
  // A missing folder and a missing file give different Win32 codes, and on either failure the blob
  // stays null.
  EXPECT_EQ(D3DReadFileToBlob(missing.c_str(), &blob), HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(D3DReadFileToBlob(L"missing_shader.cso", &blob), HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(blob, nullptr);
}

TEST_F(ShaderTest, SourceThatDoesNotCompileFailsWithItsLog) {
  const std::string broken = "#version 450\n#pragma shader_stage(fragment)\nvoid main() { undeclared = 1.0; }\n";
  // The refusal's log names the undeclared identifier, and the next successful create empties it,
  // so LastShaderLog always reflects the latest create.
  EXPECT_EQ(CreatePixel(broken), E_INVALIDARG);
  EXPECT_NE(LastShaderLog().find("undeclared"), std::string::npos) << LastShaderLog();
  EXPECT_EQ(CreatePixel(kPixelSource), S_OK);
  EXPECT_TRUE(LastShaderLog().empty());
}

TEST_F(ShaderTest, SourceOfAnotherStageFails) {
  ComPtr<ID3DBlob> vertex = ReadShader("color.cso");
  ComPtr<ID3D11PixelShader> pixel;
  // Vertex bytecode is refused as a pixel or geometry shader, and the out pointer is left null.
  EXPECT_EQ(device->CreatePixelShader(vertex->GetBufferPointer(), vertex->GetBufferSize(), nullptr, &pixel),
            E_INVALIDARG);
  EXPECT_EQ(pixel, nullptr);
  ComPtr<ID3D11GeometryShader> geometry;
  EXPECT_EQ(device->CreateGeometryShader(vertex->GetBufferPointer(), vertex->GetBufferSize(), nullptr, &geometry),
            E_INVALIDARG);
  EXPECT_EQ(CreateVertex(kPixelSource), E_INVALIDARG);
  // A length the GL cannot take is refused before anything is read.
  ComPtr<ID3D11PixelShader> huge;
  // The size is one past INT_MAX while the buffer is far shorter, so only a refusal before any
  // read can pass this safely.
  EXPECT_EQ(device->CreatePixelShader(kPixelSource, SIZE_T(std::numeric_limits<int>::max()) + 1, nullptr, &huge),
            E_INVALIDARG);
  // A source that names no stage is refused too: it could compile as several.
  EXPECT_EQ(CreatePixel("#version 450\nlayout(location = 0) out vec4 T;\nvoid main() { T = vec4(1.0); }\n"),
            E_INVALIDARG);
}

// Each case breaks one convention. A pixel buffer at binding 0 sits in the vertex block. A loose
// uniform has no block, and texture binding 20 is beyond the slots. "Position" is not the exact
// semantic name. POSITION is placed at 5, not its table location 0. Every refusal must leave a
// log.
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
  // The elements are checked against the inputs that this vertex source declares.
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
  // Extra elements are allowed but missing or duplicate semantics are not. Formats must match the
  // input's float type and be vertex formats, and per-vertex data must have a step rate of 0.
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
  // Vertex elements against pixel source are refused, even with a valid layout.
  EXPECT_EQ(device->CreateInputLayout(elements, 2, pixel.data(), pixel.size(), &layout), E_INVALIDARG);
}

// The source is only ever handed to CreateInputLayout, yet its inputs are still found. Dropping
// the NORMAL element leaves a declared input unfed, which is refused.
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

// Counts the GL's shader compiles and program links while it lives. Epoxy's
// pointers may still hold the stub that resolves the driver's function when
// called through the pointer, so each call puts the kept target back for the
// call and keeps what the pointer holds afterwards.
class CompileCounter {
 public:
  // The counts are reset, the current pointers saved and the counting hooks installed. Since all
  // state is static, only one counter may live at a time, or the second would save the first's
  // hooks as the real targets.
  CompileCounter() {
    s_compiles = 0;
    s_links = 0;
    s_compile = epoxy_glCompileShader;
    s_link = epoxy_glLinkProgram;
    epoxy_glCompileShader = &CountedCompile;
    epoxy_glLinkProgram = &CountedLink;
  }
  // Restores whatever the hooks last read back, which may be the resolved function rather than the
  // stub saved at construction.
  ~CompileCounter() {
    epoxy_glCompileShader = s_compile;
    epoxy_glLinkProgram = s_link;
  }
  CompileCounter(const CompileCounter&) = delete;
  CompileCounter& operator=(const CompileCounter&) = delete;

  int Compiles() const { return s_compiles; }
  int Links() const { return s_links; }

 private:
  static void APIENTRY CountedCompile(GLuint shader) {
    ++s_compiles;
    epoxy_glCompileShader = s_compile;
    s_compile(shader);
    // Reading the pointer back after the call keeps anything the call stored in it, such as a
    // resolved driver function, before the hook is put back.
    s_compile = epoxy_glCompileShader;
    epoxy_glCompileShader = &CountedCompile;
  }
  static void APIENTRY CountedLink(GLuint program) {
    ++s_links;
    epoxy_glLinkProgram = s_link;
    s_link(program);
    s_link = epoxy_glLinkProgram;
    epoxy_glLinkProgram = &CountedLink;
  }

  // These are static because the hooks are plain function pointers with no object to reach
  // through.
  static inline PFNGLCOMPILESHADERPROC s_compile = nullptr;
  static inline PFNGLLINKPROGRAMPROC s_link = nullptr;
  static inline int s_compiles = 0;
  static inline int s_links = 0;
};

// The device outlives each test and keeps what it compiled: a comment naming
// the test makes a source this test's own.
std::string OwnSource(const std::string& name, const std::string& marker) {
  // Returns an empty string if the file cannot be read, which callers assert against.
  ComPtr<ID3DBlob> blob;
  const std::string narrow = std::string(D3D11_TEST_SHADER_DIR) + "/" + name;
  // Each byte is widened to one wchar_t, which only maps ASCII path characters correctly.
  const std::wstring path(narrow.begin(), narrow.end());
  if (FAILED(D3DReadFileToBlob(path.c_str(), &blob))) return {};
  return std::string(static_cast<const char*>(blob->GetBufferPointer()), blob->GetBufferSize()) + "\n// " + marker +
         "\n";
}

TEST_F(ShaderTest, ShadersFromTheSameSourceShareOneCompiledProgram) {
  // Each makes a shader of its stage and hands it over as an IUnknown.
  struct Case {
    const char* file;
    // Captureless lambdas convert to this plain function pointer.
    HRESULT (*create)(ID3D11Device*, const std::string&, ComPtr<IUnknown>*);
  };
  const Case cases[] = {
      {"color.cso",
       [](ID3D11Device* d, const std::string& s, ComPtr<IUnknown>* out) {
         ComPtr<ID3D11VertexShader> shader;
         const HRESULT hr = d->CreateVertexShader(s.data(), s.size(), nullptr, &shader);
         *out = shader.Get();
         return hr;
       }},
      {"sprite_gs.cso",
       [](ID3D11Device* d, const std::string& s, ComPtr<IUnknown>* out) {
         ComPtr<ID3D11GeometryShader> shader;
         const HRESULT hr = d->CreateGeometryShader(s.data(), s.size(), nullptr, &shader);
         *out = shader.Get();
         return hr;
       }},
      {"color_ps.cso",
       [](ID3D11Device* d, const std::string& s, ComPtr<IUnknown>* out) {
         ComPtr<ID3D11PixelShader> shader;
         const HRESULT hr = d->CreatePixelShader(s.data(), s.size(), nullptr, &shader);
         *out = shader.Get();
         return hr;
       }},
  };
  for (const Case& c : cases) {
    const std::string source = OwnSource(c.file, "ShadersFromTheSameSourceShareOneCompiledProgram");
    ASSERT_FALSE(source.empty()) << c.file;
    // A fresh counter per case starts both counts at zero, so the first create must account for
    // exactly one compile and one link.
    const CompileCounter counter;
    ComPtr<IUnknown> first, second, third;
    // std::addressof takes the ComPtr's own address, bypassing its overloaded operator&.
    ASSERT_EQ(c.create(device, source, std::addressof(first)), S_OK) << c.file;
    EXPECT_EQ(counter.Compiles(), 1) << c.file;
    EXPECT_EQ(counter.Links(), 1) << c.file;
    ASSERT_EQ(c.create(device, source, std::addressof(second)), S_OK) << c.file;
    EXPECT_NE(first.Get(), second.Get()) << c.file << ": each call makes a shader object of its own";
    // Once no shader object holds the program, the device still does.
    first = nullptr;
    second = nullptr;
    // With both earlier objects released, a third create still adds no compile or link, which
    // shows the device kept the program.
    ASSERT_EQ(c.create(device, source, std::addressof(third)), S_OK) << c.file;
    EXPECT_EQ(counter.Compiles(), 1) << c.file;
    EXPECT_EQ(counter.Links(), 1) << c.file;
  }
}

// Two objects are made from each source, plus an input layout. The two links, one per source, show
// that the second objects and the layout reused those programs.
TEST_F(ShaderTest, ShadersSharingAProgramEachDraw) {
  const std::string vertexSource = OwnSource("color.cso", "ShadersSharingAProgramEachDraw");
  const std::string pixelSource = OwnSource("color_ps.cso", "ShadersSharingAProgramEachDraw");
  const CompileCounter counter;
  ComPtr<ID3D11VertexShader> vertex[2];
  ComPtr<ID3D11PixelShader> pixel[2];
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(device->CreateVertexShader(vertexSource.data(), vertexSource.size(), nullptr, &vertex[i]), S_OK);
    ASSERT_EQ(device->CreatePixelShader(pixelSource.data(), pixelSource.size(), nullptr, &pixel[i]), S_OK);
  }
  const D3D11_INPUT_ELEMENT_DESC elements[] = {
      {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
      {"COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, D3D11_APPEND_ALIGNED_ELEMENT, D3D11_INPUT_PER_VERTEX_DATA, 0},
  };
  ComPtr<ID3D11InputLayout> layout;
  ASSERT_EQ(device->CreateInputLayout(elements, 2, vertexSource.data(), vertexSource.size(), &layout), S_OK);
  EXPECT_EQ(counter.Links(), 2);

  // Target and draw helpers come from the test support header; the two sampled points are expected
  // in the left and right halves.
  const ColorTarget target = MakeTarget();
  BindTarget(target);
  Clear(target, kClearColor);
  context->IASetInputLayout(layout.Get());
  context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
  // The first pair draws the left half and goes; the second draws the right half.
  context->VSSetShader(vertex[0].Get(), nullptr, 0);
  context->PSSetShader(pixel[0].Get(), nullptr, 0);
  DrawVertices(Quad(-1, -1, 0, 1, 0.5f, kRed));
  // The shaders are unbound first so the context holds no reference, then releasing the first pair
  // drops their last one while the second pair still draws from the shared program.
  context->VSSetShader(nullptr, nullptr, 0);
  context->PSSetShader(nullptr, nullptr, 0);
  vertex[0] = nullptr;
  pixel[0] = nullptr;
  context->VSSetShader(vertex[1].Get(), nullptr, 0);
  context->PSSetShader(pixel[1].Get(), nullptr, 0);
  DrawVertices(Quad(0, -1, 1, 1, 0.5f, kGreen));
  const std::vector<Rgba> pixels = ReadPixels(target);
  EXPECT_EQ(At(pixels, target, 10, 32), kRed);
  EXPECT_EQ(At(pixels, target, 50, 32), kGreen);
  // Drawing did not relink either program.
  EXPECT_EQ(counter.Links(), 2);
}

TEST_F(ShaderTest, SourceThatDoesNotCompileIsCompiledOnceAndRefusedEachTime) {
  const std::string broken =
      "#version 450\n#pragma shader_stage(fragment)\nvoid main() { undeclared = 1.0; }\n"
      "// SourceThatDoesNotCompileIsCompiledOnceAndRefusedEachTime\n";
  // The good source below is compiled before counting starts.
  ASSERT_EQ(CreatePixel(kPixelSource), S_OK);
  // Counting starts after the good source was compiled once, so its repeated creates below add
  // nothing to the count.
  const CompileCounter counter;
  for (int attempt = 0; attempt < 3; ++attempt) {
    EXPECT_EQ(CreatePixel(broken), E_INVALIDARG) << attempt;
    EXPECT_NE(LastShaderLog().find("undeclared"), std::string::npos) << attempt << ": " << LastShaderLog();
    // A good source in between clears the log, so each refusal records it anew.
    EXPECT_EQ(CreatePixel(kPixelSource), S_OK);
    EXPECT_TRUE(LastShaderLog().empty());
  }
  // The broken source is compiled once, yet each of the three refusals still yields its log, so
  // the failure and its log are kept with the source.
  EXPECT_EQ(counter.Compiles(), 1);
}

TEST_F(ShaderTest, InputLayoutBeforeItsVertexShaderCompilesTheSourceOnce) {
  const std::string source =
      "#version 450\n#pragma shader_stage(vertex)\nin vec3 POSITION;\n"
      "void main() { gl_Position = vec4(POSITION, 1.0); }\n"
      "// InputLayoutBeforeItsVertexShaderCompilesTheSourceOnce\n";
  const D3D11_INPUT_ELEMENT_DESC element{"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0,
                                         D3D11_INPUT_PER_VERTEX_DATA, 0};
  const CompileCounter counter;
  ComPtr<ID3D11InputLayout> layout;
  // The input layout compiles the vertex source first.
  ASSERT_EQ(device->CreateInputLayout(&element, 1, source.data(), source.size(), &layout), S_OK);
  ComPtr<ID3D11VertexShader> shader;
  ASSERT_EQ(device->CreateVertexShader(source.data(), source.size(), nullptr, &shader), S_OK);
  // The single link shows the vertex shader reused the program that the input layout built.
  EXPECT_EQ(counter.Links(), 1);
}

}  // namespace
