// The conventions shaders follow: stage pragmas, semantic locations, bindings.
#include "platform/d3d11/shader_conventions.h"

#include <gtest/gtest.h>

#include "platform/d3d11/format_info.h"
#include "platform/d3d11/semantic_location.h"
#include "platform/d3d11/shader_source.h"

namespace {

TEST(ShaderSourceTest, StageComesFromTheFirstPragma) {
  struct Case {
    const char* source;
    DeclaredStage expected;
  };
  const Case cases[] = {
      {"#version 450\n#pragma shader_stage(vertex)\nvoid main() {}\n", DeclaredStage::Vertex},
      {"#version 450\n  #  pragma   shader_stage ( fragment )  \n", DeclaredStage::Pixel},
      {"#version 450\r\n#pragma shader_stage(geometry)\r\n", DeclaredStage::Geometry},
      {"#version 450\n#pragma shader_stage(compute)\n", DeclaredStage::Other},
      {"#version 450\n#pragma shader_stage(vertex\n", DeclaredStage::Other},
      {"#version 450\n#pragma optimize(on)\nvoid main() {}\n", DeclaredStage::None},
      {"#version 450\n// #pragma shader_stage(vertex)\n", DeclaredStage::None},
      {"", DeclaredStage::None},
      {"#pragma shader_stage(fragment)\n#pragma shader_stage(vertex)\n", DeclaredStage::Pixel},
  };
  for (const Case& c : cases) EXPECT_EQ(StageDeclaredBy(c.source), c.expected) << c.source;
}

// Names are matched against the table ignoring case, but only semantic index 0 is listed, so
// TEXCOORD1 is absent, as is any unlisted name.
TEST(SemanticLocationTest, FixedTableComparedWithoutCase) {
  EXPECT_EQ(LocationOfSemantic("POSITION", 0), 0u);
  EXPECT_EQ(LocationOfSemantic("Color", 0), 1u);
  EXPECT_EQ(LocationOfSemantic("texcoord", 0), 2u);
  EXPECT_EQ(LocationOfSemantic("NORMAL", 0), 3u);
  EXPECT_EQ(LocationOfSemantic("TANGENT", 0), 4u);
  EXPECT_EQ(LocationOfSemantic("SIZE", 0), 5u);
  EXPECT_EQ(LocationOfSemantic("TTL", 0), 6u);
  EXPECT_FALSE(LocationOfSemantic("TEXCOORD", 1));
  EXPECT_FALSE(LocationOfSemantic("BLENDWEIGHT", 0));
  // GLSL names are exact.
  ASSERT_NE(SemanticOfInputName("POSITION"), nullptr);
  EXPECT_EQ(SemanticOfInputName("Position"), nullptr);
  // Every location is distinct.
  for (const SemanticLocation& a : SemanticLocations()) {
    for (const SemanticLocation& b : SemanticLocations()) {
      // Comparing by address skips pairing an entry with itself while still checking every other
      // pair both ways.
      if (&a != &b) {
        EXPECT_NE(a.location, b.location);
      }
    }
  }
}

// The expected numbers fit a block of slots per stage. Geometry slot 1 at 17 puts the geometry
// base at 16, and Pixel slot 0 sits at 32. The two EXPECT_LT checks prove that the last slot of
// each block falls below the next block's first.
TEST(ConventionsTest, ConstantBufferBindingsOfStagesDoNotOverlap) {
  EXPECT_EQ(ConstantBufferBinding(ShaderStage::Vertex, 0), 0u);
  EXPECT_EQ(ConstantBufferBinding(ShaderStage::Geometry, 1), 17u);
  EXPECT_EQ(ConstantBufferBinding(ShaderStage::Pixel, 0), 32u);
  EXPECT_LT(ConstantBufferBinding(ShaderStage::Vertex, kConstantBufferSlotsPerStage - 1),
            ConstantBufferBinding(ShaderStage::Geometry, 0));
  EXPECT_LT(ConstantBufferBinding(ShaderStage::Geometry, kConstantBufferSlotsPerStage - 1),
            ConstantBufferBinding(ShaderStage::Pixel, 0));
  EXPECT_EQ(TextureUnitOfSlot(2), 2u);
}

// RGBA8 at width 5 takes 5 × 4 = 20 bytes. BC1 rounds 5 pixels up to two 4-pixel blocks of 8
// bytes, and a height of 1 is still one block row. The mip count runs 2048 down to 1 for 12
// levels, and 5×3 runs 5, 2, 1 for 3. MipDimension(5, 7) stops at 1 rather than reaching 0. An
// unlisted format gives nullptr.
TEST(FormatInfoTest, SizesOfRowsAndChains) {
  const FormatInfo* rgba = FindFormat(DXGI_FORMAT_R8G8B8A8_UNORM);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(RowPitchOf(*rgba, 5), 20u);
  EXPECT_EQ(RowCountOf(*rgba, 3), 3u);
  const FormatInfo* bc1 = FindFormat(DXGI_FORMAT_BC1_UNORM);
  ASSERT_NE(bc1, nullptr);
  EXPECT_EQ(RowPitchOf(*bc1, 5), 16u);  // two blocks of 8 bytes
  EXPECT_EQ(RowCountOf(*bc1, 1), 1u);
  EXPECT_EQ(FindFormat(DXGI_FORMAT_R9G9B9E5_SHAREDEXP), nullptr);
  EXPECT_EQ(FullMipCount(1, 1), 1u);
  EXPECT_EQ(FullMipCount(2048, 2048), 12u);
  EXPECT_EQ(FullMipCount(5, 3), 3u);
  EXPECT_EQ(MipDimension(5, 2), 1u);
  EXPECT_EQ(MipDimension(5, 7), 1u);
}

}  // namespace
