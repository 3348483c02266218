// The pipelines' shared upload on a real device: a refused map is reported with
// the file and the line of the caller, one place.
#include "components/render/pipeline_states.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/com_exception.h"
#include "tests/graphics/gpu_test_support.h"

namespace {

using gpu_test::ComPtr;

class PipelineStatesTest : public gpu_test::GpuTest {};

TEST_F(PipelineStatesTest, AnUploadWhoseMapFailsNamesTheCallersFileAndLine) {
  // A buffer the processor may not write: its map with discard fails.
  D3D11_BUFFER_DESC desc{};
  desc.ByteWidth = 16;
  desc.Usage = D3D11_USAGE_DEFAULT;
  desc.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
  ComPtr<ID3D11Buffer> buffer;
  ASSERT_EQ(device->CreateBuffer(&desc, nullptr, &buffer), S_OK);
  const float image[4] = {1.0f, 2.0f, 3.0f, 4.0f};

  std::wstring text;
  const int line = __LINE__;
  try {
    pipeline_states::Upload(context, buffer.Get(), image, sizeof(image), "Failed to update constant buffer", __FILE__,
                            "Caller::VPreRender", line);
  } catch (const COMException& exception) {
    text = exception.what();
  }
  ASSERT_FALSE(text.empty()) << "the failed map threw nothing";
  const std::string narrow(text.begin(), text.end());
  EXPECT_NE(narrow.find("Msg: Failed to update constant buffer"), std::string::npos) << narrow;
  EXPECT_NE(narrow.find("\nFile: " + std::string(__FILE__)), std::string::npos) << narrow;
  EXPECT_NE(narrow.find("\nFunction: Caller::VPreRender"), std::string::npos) << narrow;
  EXPECT_NE(narrow.find("\nLine: " + std::to_string(line)), std::string::npos) << narrow;

  // A buffer made for uploads takes the image.
  ComPtr<ID3D11Buffer> dynamic;
  const D3D11_BUFFER_DESC dynamicDesc = pipeline_states::DynamicBufferDesc(16, D3D11_BIND_CONSTANT_BUFFER);
  ASSERT_EQ(device->CreateBuffer(&dynamicDesc, nullptr, &dynamic), S_OK);
  EXPECT_NO_THROW(pipeline_states::Upload(context, dynamic.Get(), image, sizeof(image), "unused", __FILE__,
                                          "Caller::VPreRender", __LINE__));
}

}  // namespace
