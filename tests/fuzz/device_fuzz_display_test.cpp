// The loaders that end on the device, over mutated copies of the game's files:
// shader objects handed to the device as the pipelines hand them, each one a
// shader or refused with the reason in the shader log; DDS and PNG textures
// through the texture loaders, each one a texture with its view or refused with
// both left null.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/d3d11/d3d11.h"
#include "platform/d3d11/shader_log.h"
#include "platform/dxtk/dds_texture_loader.h"
#include "platform/dxtk/wic_texture_loader.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;
using Microsoft::WRL::ComPtr;

// SDL would otherwise start a D-Bus session connection when its video starts.
const bool kNoSessionBus = setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0) == 0;

// Each count passes through fuzz::Scaled, so an OSTREL_FUZZ_SCALE of 2 gives 600 × 2 + 0.5,
// truncated to 1200 inputs.
const int kCompileInputs = fuzz::Scaled(600);
const int kDdsTextureInputs = fuzz::Scaled(600);
const int kPngTextureInputs = fuzz::Scaled(600);

enum class Stage { Vertex, Geometry, Pixel };

// Create hands the bytes to the device's create call for the stage and returns its HRESULT. The
// shader itself is released when its ComPtr leaves scope.
HRESULT Create(ID3D11Device* device, Stage stage, const Bytes& source) {
  // An empty input is passed as a null pointer with size 0 rather than the data() of an empty
  // vector.
  const void* code = source.empty() ? nullptr : source.data();
  switch (stage) {
    case Stage::Vertex: {
      ComPtr<ID3D11VertexShader> shader;
      return device->CreateVertexShader(code, source.size(), nullptr, &shader);
    }
    case Stage::Geometry: {
      ComPtr<ID3D11GeometryShader> shader;
      return device->CreateGeometryShader(code, source.size(), nullptr, &shader);
    }
    case Stage::Pixel: {
      ComPtr<ID3D11PixelShader> shader;
      return device->CreatePixelShader(code, source.size(), nullptr, &shader);
    }
  }
  // Reached only when stage holds a value outside the three enumerators.
  return E_FAIL;
}

// Each test gets its own hardware device and immediate context, and a failed assertion in SetUp
// stops the test before it runs.
class DeviceFuzz : public ::testing::Test {
 protected:
  void SetUp() override {
    // kNoSessionBus was set during static initialisation, before any device exists. setenv with
    // overwrite 0 keeps a value the environment already has.
    ASSERT_TRUE(kNoSessionBus);
    ASSERT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION, &device,
                                nullptr, &context),
              S_OK);
  }
  ComPtr<ID3D11Device> device;
  ComPtr<ID3D11DeviceContext> context;
};

TEST_F(DeviceFuzz, EveryMutatedShaderObjectBecomesAShaderOrIsRefusedWithALog) {
  struct Seed {
    Bytes bytes;
    Stage stage;
  };
  std::vector<Seed> seeds;
  // The stage comes from the file name's suffix: "_vs" is vertex, "_gs" is geometry, and anything
  // else is pixel, so a stem ending in "_ps" is treated as a pixel shader.
  for (const auto& file : fuzz::FilesIn(fs::path(OSTREL_RUN_DIR) / "data/shaders", ".cso")) {
    const std::string stem = file.stem().string();
    const Stage stage = stem.ends_with("_vs") ? Stage::Vertex : stem.ends_with("_gs") ? Stage::Geometry : Stage::Pixel;
    seeds.push_back({fuzz::ReadBytes(file), stage});
    // Every unmutated seed must be accepted, so a refusal in the loop below comes from the
    // mutation.
    ASSERT_EQ(Create(device.Get(), stage, seeds.back().bytes), S_OK) << file << ": " << LastShaderLog();
  }
  ASSERT_FALSE(seeds.empty());
  Mutator mutator(fuzz::kSeed, {"#pragma shader_stage(vertex)\n", "#pragma shader_stage(fragment)\n", "{", "}", ";",
                                "(", ")", "\n", "#define ", "#if 1\n", "#endif\n", "[", "]", "1e39", "-1", "0x7FFFFFFF",
                                "layout(location = 99) ", "uniform ", "in ", "out ", "void main() {}\n"});
  fuzz::Tally tally("shader object (compiled by the device on Mesa), " + std::to_string(seeds.size()) +
                    " seed files");
  for (int i = 0; i < kCompileInputs; ++i) {
    // Seeds are taken in turn by index modulo their count, so with 4 seeds, input 5 mutates seed
    // 1.
    const Seed& seed = seeds[static_cast<std::size_t>(i) % seeds.size()];
    const Bytes input = mutator.Mutate(seed.bytes);
    const HRESULT hr = Create(device.Get(), seed.stage, input);
    if (hr == S_OK) {
      tally.Count("compiled");
    } else {
      // A refusal with any code other than E_INVALIDARG fails the test.
      ASSERT_EQ(hr, E_INVALIDARG) << "input " << i;
      // An empty source is refused before anything is compiled or logged.
      ASSERT_TRUE(input.empty() || !LastShaderLog().empty()) << "input " << i << " was refused without a log";
      tally.Count("refused with a log");
    }
  }
  tally.Print();
  EXPECT_EQ(tally.Tried(), kCompileInputs);
  // Both outcomes must occur, so the mutations neither break every input nor leave every input
  // valid.
  EXPECT_GT(tally.Of("compiled"), 0);
  EXPECT_GT(tally.Of("refused with a log"), 0);
}

TEST_F(DeviceFuzz, EveryMutatedDdsBecomesATextureWithItsViewOrNothing) {
  // The DDS loader reads from a path, so each mutation is written to the scratch folder before
  // loading.
  const Bytes seed = fuzz::ReadBytes(fs::path(OSTREL_CONTENT_DIR) / "data/textures/sky_cube.dds");
  ASSERT_FALSE(seed.empty());
  fuzz::ScratchFolder scratch;
  // The wide path is built once. WriteBytes truncates the same file on each iteration, so the
  // loader always sees only the current input.
  const std::wstring path = (scratch.Path() / "sky_cube.dds").wstring();
  Mutator mutator(fuzz::kSeed);
  fuzz::Tally tally("DDS texture (CreateDDSTextureFromFileEx on the device)");
  for (int i = 0; i < kDdsTextureInputs; ++i) {
    fuzz::WriteBytes(scratch.Path() / "sky_cube.dds", mutator.Mutate(seed));
    ComPtr<ID3D11Resource> texture;
    ComPtr<ID3D11ShaderResourceView> view;
    // Zero is passed for the maximum size and for the CPU access and misc flags, and the texture
    // is bound only as a shader resource.
    const HRESULT hr = DirectX::CreateDDSTextureFromFileEx(device.Get(), context.Get(), path.c_str(), 0,
                                                           D3D11_USAGE_DEFAULT, D3D11_BIND_SHADER_RESOURCE, 0, 0,
                                                           false, &texture, &view);
    // Success must yield both the texture and its view, and failure must leave both null, so a
    // partial result fails the test.
    if (SUCCEEDED(hr)) {
      ASSERT_NE(texture, nullptr) << "input " << i;
      ASSERT_NE(view, nullptr) << "input " << i;
      tally.Count("texture made");
    } else {
      ASSERT_EQ(texture, nullptr) << "input " << i;
      ASSERT_EQ(view, nullptr) << "input " << i;
      tally.Count("refused");
    }
  }
  tally.Print();
  EXPECT_EQ(tally.Tried(), kDdsTextureInputs);
  EXPECT_GT(tally.Of("texture made"), 0);
  EXPECT_GT(tally.Of("refused"), 0);
}

TEST_F(DeviceFuzz, EveryMutatedPngBecomesATextureWithItsViewOrNothing) {
  std::vector<Bytes> seeds;
  for (const auto& file : fuzz::FilesIn(fs::path(OSTREL_CONTENT_DIR) / "data/textures", ".png")) {
    seeds.push_back(fuzz::ReadBytes(file));
  }
  ASSERT_FALSE(seeds.empty());
  Mutator mutator(fuzz::kSeed);
  fuzz::Tally tally("PNG texture (CreateWICTextureFromMemory on the device), " + std::to_string(seeds.size()) +
                    " seed files");
  for (int i = 0; i < kPngTextureInputs; ++i) {
    const Bytes input = mutator.Mutate(seeds[static_cast<std::size_t>(i) % seeds.size()]);
    ComPtr<ID3D11Resource> texture;
    ComPtr<ID3D11ShaderResourceView> view;
    // The PNG loader reads from memory, so no scratch file is needed here.
    const HRESULT hr = DirectX::CreateWICTextureFromMemory(device.Get(), input.data(), input.size(), &texture, &view);
    if (SUCCEEDED(hr)) {
      ASSERT_NE(texture, nullptr) << "input " << i;
      ASSERT_NE(view, nullptr) << "input " << i;
      tally.Count("texture made");
    } else {
      ASSERT_EQ(texture, nullptr) << "input " << i;
      ASSERT_EQ(view, nullptr) << "input " << i;
      tally.Count("refused");
    }
  }
  tally.Print();
  EXPECT_EQ(tally.Tried(), kPngTextureInputs);
  EXPECT_GT(tally.Of("texture made"), 0);
  EXPECT_GT(tally.Of("refused"), 0);
}

}  // namespace
