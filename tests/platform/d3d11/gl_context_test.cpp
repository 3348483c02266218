/*
 * Tests hidden GL context creation and two predicates that judge a renderer string. ScopedVariable
 * removes DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER for the no-display test and restores them
 * when it ends. Each predicate test runs a table of renderer strings, including an empty one and a
 * null one, and expects true only for the llvmpipe entries.
 */
#include "platform/d3d11/gl_context.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets an environment variable, or removes it, for one test's time.
class ScopedVariable {
 public:
  // The old value is copied into a std::string before setenv or unsetenv runs, because those calls
  // may overwrite the storage that getenv's pointer refers to.
  ScopedVariable(const char* name, const char* value) : m_name(name) {
    if (const char* before = std::getenv(name)) m_before = before;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  // Restores the saved value, or removes the variable if it had none. Several instances unwind in
  // reverse order of declaration.
  ~ScopedVariable() {
    if (m_before) {
      setenv(m_name, m_before->c_str(), 1);
    } else {
      unsetenv(m_name);
    }
  }
  // Copying is deleted so that two objects never restore the same variable.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  // Only the pointer to the name is stored, so the name has to outlive the object, as the string
  // literals in these tests do.
  const char* m_name;
  std::optional<std::string> m_before;
};

// A device made without a display fails with the reason the video start-up
// found, not with SDL's last error, which that start-up has cleared since.
TEST(GlContextTest, WithoutADisplayTheFailureSaysWhy) {
  const ScopedVariable display("DISPLAY", nullptr);
  const ScopedVariable wayland("WAYLAND_DISPLAY", nullptr);
  const ScopedVariable driver("SDL_VIDEODRIVER", nullptr);
  std::string error;
  // CreateHidden returns null on failure and writes the reason into error.
  EXPECT_EQ(gl_backend::GlContext::CreateHidden(false, &error), nullptr);
  EXPECT_EQ(error, "SDL video: no display is set (DISPLAY is empty)");
}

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
    // A null renderer is printed as "(null)" because streaming a null char pointer is undefined.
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
