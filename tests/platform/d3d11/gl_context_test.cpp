#include "platform/d3d11/gl_context.h"

#include <gtest/gtest.h>

namespace {

TEST(GlContextTest, OnlyMesasSoftwareRasterizerHasItsAnisotropicFilterCapped) {
  const struct {
    const char* renderer;
    bool unbounded;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"llvmpipe (LLVM 14.0.6, 128 bits)", true},
      {"softpipe", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"", false},
      {nullptr, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(gl_backend::AnisotropyIsUnbounded(c.renderer), c.unbounded) << (c.renderer ? c.renderer : "(null)");
  }
}

TEST(GlContextTest, OnlyMesasSoftwareRasterizerHasItsMipLevelsFilledOnTheCpu) {
  const struct {
    const char* renderer;
    bool compiles;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"", false},
      {nullptr, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(gl_backend::MipGenerationCompiles(c.renderer), c.compiles) << (c.renderer ? c.renderer : "(null)");
  }
}

}  // namespace
