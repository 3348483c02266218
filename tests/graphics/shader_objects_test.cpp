// Shader objects read from shader object files: the shader, its bytecode, the
// input layout when one is asked for, and each failure reported once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bindable/vertex_input_layout.h"
#include "graphics/geometry_shader.h"
#include "graphics/pixel_shader.h"
#include "graphics/vertex_shader.h"
#include "platform/com/com_error.h"
#include "platform/win32/message_box.h"
#include "tests/engine/fresh_content_notices.h"
#include "tests/graphics/gpu_test_support.h"

namespace {

using gpu_test::GpuTest;
using gpu_test::ShaderPath;

// A failing shader object file is reported once per run, as a content notice is.
class ShaderObjectsTest : public FreshContentNotices<GpuTest> {
 protected:
  void SetUp() override {
    FreshContentNotices::SetUp();
    // The hook records each box and answers IDOK, so no window blocks the run.
    SetMessageBoxHook([this](const MessageBoxRecord& record) {
      boxes.push_back(record);
      return IDOK;
    });
  }
  void TearDown() override {
    // The hook is cleared before the base teardown because the lambda captures this fixture and
    // its `boxes`.
    SetMessageBoxHook(nullptr);
    FreshContentNotices::TearDown();
  }

  std::vector<MessageBoxRecord> boxes;
};

TEST_F(ShaderObjectsTest, VertexShaderWithTheVertexLayoutMakesAllThree) {
  VertexShader shader;
  ASSERT_TRUE(shader.Initialize(
      device, ShaderDesc().SetFilePath(ShaderPath("mesh_vs.cso")).SetInputLayout(VertexInputLayout())));
  EXPECT_NE(shader.GetShader(), nullptr);
  ASSERT_NE(shader.GetBlob(), nullptr);
  EXPECT_GT(shader.GetBlob()->GetBufferSize(), 0u);
  EXPECT_NE(shader.GetInputLayout(), nullptr);
  EXPECT_TRUE(boxes.empty());
}

// Without SetInputLayout no layout is made at any stage, and pixel and geometry shaders never get
// one.
TEST_F(ShaderObjectsTest, EmptyLayoutMakesNoInputLayout) {
  VertexShader vertex;
  ASSERT_TRUE(vertex.Initialize(device, ShaderDesc().SetFilePath(ShaderPath("mesh_vs.cso"))));
  EXPECT_NE(vertex.GetShader(), nullptr);
  EXPECT_EQ(vertex.GetInputLayout(), nullptr);

  PixelShader pixel;
  ASSERT_TRUE(pixel.Initialize(device, ShaderDesc().SetFilePath(ShaderPath("textured_ps.cso"))));
  EXPECT_NE(pixel.GetShader(), nullptr);
  EXPECT_NE(pixel.GetBlob(), nullptr);
  EXPECT_EQ(pixel.GetInputLayout(), nullptr);

  GeometryShader geometry;
  ASSERT_TRUE(geometry.Initialize(device, ShaderDesc().SetFilePath(ShaderPath("passthrough_gs.cso"))));
  EXPECT_NE(geometry.GetShader(), nullptr);
  EXPECT_EQ(geometry.GetInputLayout(), nullptr);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ShaderObjectsTest, MissingFileIsReportedWithItsPathAndTouchesNothing) {
  const std::wstring path = L"no_such_folder/no_such_shader.cso";
  // The folder is missing as well as the file, so the error is path-not-found rather than
  // file-not-found.
  const HRESULT notFound = HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
  VertexShader vertex;
  EXPECT_FALSE(vertex.Initialize(device, ShaderDesc().SetFilePath(path).SetInputLayout(VertexInputLayout())));
  // A load failure leaves the shader, the blob and the layout all null.
  EXPECT_EQ(vertex.GetShader(), nullptr);
  EXPECT_EQ(vertex.GetBlob(), nullptr);
  EXPECT_EQ(vertex.GetInputLayout(), nullptr);
  PixelShader pixel;
  EXPECT_FALSE(pixel.Initialize(device, ShaderDesc().SetFilePath(L"missing_ps.cso")));
  GeometryShader geometry;
  EXPECT_FALSE(geometry.Initialize(device, ShaderDesc().SetFilePath(L"missing_gs.cso")));

  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].caption, L"Error");
  // The full text is the failing step, the path, a newline, then the system message for the
  // HRESULT.
  EXPECT_EQ(boxes[0].text, L"Error: Failed to load shader: " + path + L"\n" + _com_error(notFound).ErrorMessage());
  // rfind(prefix, 0) == 0 is a starts-with test, so only the part before the system message is
  // compared.
  EXPECT_EQ(boxes[1].text.rfind(L"Error: Failed to load shader: missing_ps.cso\n", 0), 0u);
  EXPECT_EQ(boxes[2].text.rfind(L"Error: Failed to load shader: missing_gs.cso\n", 0), 0u);
}

TEST_F(ShaderObjectsTest, ShaderOfAnotherStageIsRefused) {
  const std::wstring pixelFile = ShaderPath("textured_ps.cso");
  const std::wstring vertexFile = ShaderPath("mesh_vs.cso");
  VertexShader vertex;
  // Bytecode of another stage loads, but creating the shader from it fails, and the message names
  // both the stage and the file.
  EXPECT_FALSE(vertex.Initialize(device, ShaderDesc().SetFilePath(pixelFile)));
  PixelShader pixel;
  EXPECT_FALSE(pixel.Initialize(device, ShaderDesc().SetFilePath(vertexFile)));
  GeometryShader geometry;
  EXPECT_FALSE(geometry.Initialize(device, ShaderDesc().SetFilePath(vertexFile)));
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text.rfind(L"Error: Failed to create vertex shader: " + pixelFile + L"\n", 0), 0u);
  EXPECT_EQ(boxes[1].text.rfind(L"Error: Failed to create pixel shader: " + vertexFile + L"\n", 0), 0u);
  EXPECT_EQ(boxes[2].text.rfind(L"Error: Failed to create geometry shader: " + vertexFile + L"\n", 0), 0u);
  // What was made before the failing step stays.
  EXPECT_NE(vertex.GetBlob(), nullptr);
  // The blob read before the failing step is kept, while the shader stays null.
  EXPECT_EQ(vertex.GetShader(), nullptr);
}

TEST_F(ShaderObjectsTest, LayoutThatMissesAnInputIsReported) {
  std::vector<D3D11_INPUT_ELEMENT_DESC> positionOnly = VertexInputLayout();
  // Keeping only the first element leaves the layout short of the inputs mesh_vs.cso reads, so
  // CreateInputLayout fails.
  positionOnly.resize(1);
  VertexShader shader;
  EXPECT_FALSE(
      shader.Initialize(device, ShaderDesc().SetFilePath(ShaderPath("mesh_vs.cso")).SetInputLayout(positionOnly)));
  // The shader is made before the layout, so it survives the layout's failure; the layout message
  // carries no path.
  EXPECT_NE(shader.GetShader(), nullptr);
  EXPECT_EQ(shader.GetInputLayout(), nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.rfind(L"Error: Failed to create input layout.\n", 0), 0u);
}

}  // namespace
