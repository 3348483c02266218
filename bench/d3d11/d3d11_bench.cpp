// Prints draw calls per second for a field of 1,000 small indexed meshes, each
// with its own constant-buffer update, drawn through the Direct3D layer and by
// plain GL code doing the same work, and the layer's overhead as their ratio.
// Needs a display with GL 4.5 core (scripts/with-display.sh).
#include <chrono>
#include <cstdio>
#include <functional>

#include "bench/d3d11/layer_renderer.h"
#include "bench/d3d11/mesh_field.h"
#include "bench/d3d11/plain_gl_renderer.h"

namespace {

constexpr int kWarmUpFrames = 20;
constexpr int kFramesPerRun = 100;
constexpr int kRuns = 5;

// Seconds per frame, the fastest of a few runs: the machine may be busy.
double SecondsPerFrame(const std::function<void(int)>& frame) {
  for (int i = 0; i < kWarmUpFrames; ++i) frame(i);
  double best = 1e30;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFramesPerRun; ++i) frame(i);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (elapsed.count() / kFramesPerRun < best) best = elapsed.count() / kFramesPerRun;
  }
  return best;
}

void PrintRow(const char* name, double seconds) {
  std::printf("  %-22s %12.0f draws/s %9.3f ms/frame\n", name, MeshField::kMeshCount / seconds, seconds * 1e3);
}

}  // namespace

int main() {
  MeshField field;
  LayerRenderer layer;
  PlainGlRenderer plain;
  std::string error;
  if (!layer.Initialize(field, &error) || !plain.Initialize(field, &error)) {
    std::fprintf(stderr, "d3d11_bench: %s\n", error.c_str());
    return 1;
  }
  std::printf(
      "d3d11_bench: %d indexed meshes (%d indices) per frame, each with a Map(WRITE_DISCARD) of its own\n"
      "constant buffer; %dx%d target with depth; GL renderer: %s\n\n",
      MeshField::kMeshCount, MeshField::kIndexCount, MeshField::kTargetSize, MeshField::kTargetSize,
      plain.Renderer().c_str());

  // Each frame ends with glFinish, so the figures include the driver's work
  // for the calls (with a software rasterizer: vertex shading, binning and
  // rasterizing), not just their issuing.
  const double throughLayer = SecondsPerFrame([&](int i) { layer.Frame(i, true); });
  const double plainGl = SecondsPerFrame([&](int i) { plain.Frame(i, true); });
  PrintRow("through the layer", throughLayer);
  PrintRow("plain GL", plainGl);
  std::printf("  overhead ratio (layer time / plain GL time): %.2f\n\n", throughLayer / plainGl);

  layer.Frame(0, true);
  plain.Frame(0, true);
  const bool same = layer.Pixels() == plain.Pixels();
  std::printf("both draw the same image: %s\n", same ? "yes" : "NO");
  return same ? 0 : 1;
}
