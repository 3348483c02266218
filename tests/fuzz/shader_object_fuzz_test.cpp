// Shader objects over mutated copies of the staged ones: the file is read whole
// into a blob, and the stage check the device makes before it compiles either
// finds the stage the file is for or refuses the source.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/d3d11/d3dcompiler.h"
#include "platform/d3d11/shader_source.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

const int kShaderInputs = fuzz::Scaled(2000);

// The stage a staged shader object is for, from the end of its name.
DeclaredStage StageOfName(const std::string& stem) {
  if (stem.ends_with("_vs")) return DeclaredStage::Vertex;
  if (stem.ends_with("_gs")) return DeclaredStage::Geometry;
  if (stem.ends_with("_ps")) return DeclaredStage::Pixel;
  return DeclaredStage::None;
}

TEST(ShaderObjectFuzz, EveryMutatedShaderObjectIsReadWholeAndItsStageFoundOrRefused) {
  struct Seed {
    Bytes bytes;
    DeclaredStage stage;
  };
  std::vector<Seed> seeds;
  for (const auto& file : fuzz::FilesIn(fs::path(OSTREL_RUN_DIR) / "data/shaders", ".cso")) {
    seeds.push_back({fuzz::ReadBytes(file), StageOfName(file.stem().string())});
    ASSERT_NE(seeds.back().stage, DeclaredStage::None) << file;
    const std::string_view source(reinterpret_cast<const char*>(seeds.back().bytes.data()), seeds.back().bytes.size());
    ASSERT_EQ(StageDeclaredBy(source), seeds.back().stage) << file << " itself must declare its stage";
  }
  ASSERT_FALSE(seeds.empty());
  fuzz::ScratchFolder scratch;
  const fs::path path = scratch.Path() / "shader.cso";
  Mutator mutator(fuzz::kSeed, {"#pragma shader_stage(", "#pragma shader_stage(vertex)\n",
                                "#pragma shader_stage(fragment)\n", "#pragma shader_stage(compute)\n", ")", "\n", "#",
                                "pragma", std::string(1, '\0')});
  fuzz::Tally tally("shader object (D3DReadFileToBlob and the stage check), " + std::to_string(seeds.size()) +
                    " seed files");
  for (int i = 0; i < kShaderInputs; ++i) {
    const Seed& seed = seeds[static_cast<std::size_t>(i) % seeds.size()];
    const Bytes input = mutator.Mutate(seed.bytes);
    fuzz::WriteBytes(path, input);
    Microsoft::WRL::ComPtr<ID3DBlob> blob;
    ASSERT_EQ(D3DReadFileToBlob(path.wstring().c_str(), &blob), S_OK) << "input " << i;
    ASSERT_EQ(blob->GetBufferSize(), input.size()) << "input " << i;
    if (input.empty()) {
      tally.Count("refused: empty");  // the device takes no source of length 0
      continue;
    }
    const std::string_view source(static_cast<const char*>(blob->GetBufferPointer()), blob->GetBufferSize());
    ASSERT_EQ(source, std::string_view(reinterpret_cast<const char*>(input.data()), input.size())) << "input " << i;
    const DeclaredStage declared = StageDeclaredBy(source);
    if (declared == seed.stage) {
      tally.Count("stage found, goes on to compile");
    } else {
      tally.Count(declared == DeclaredStage::None ? "refused: no stage declared" : "refused: another stage");
    }
  }
  tally.Print();
  EXPECT_EQ(tally.Tried(), kShaderInputs);
  EXPECT_GT(tally.Of("stage found, goes on to compile"), 0);
}

}  // namespace
