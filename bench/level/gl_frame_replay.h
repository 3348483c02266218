#pragma once
// The plain OpenGL baseline: records the GL draws and clears of one frame of
// the level as the game issues them (through libepoxy's dispatch pointers),
// with the objects and state each used: its programs (the same GLSL), its
// vertex and index buffers (the same meshes), textures, samplers, the bytes of
// its uniform blocks and its fixed-function state. Replaying them is what a
// hand-written GL program drawing the same meshes with the same shaders does
// each frame: per draw, refill the uniform blocks and bind what differs from
// the draw before, then draw; at the end, blit to the window and swap.
//
// Replay runs in the game's own context, on the game's GL objects, after the
// game has drawn its last frame: it leaves GL state the game's renderer does
// not know about.
#include <array>
#include <cstdint>
#include <vector>

namespace bench {

struct ReplayFixedState {
  bool blend = false;
  std::array<int, 6> blendFunc{};  // src rgb, dst rgb, src alpha, dst alpha, equation rgb, equation alpha
  std::array<float, 4> blendColor{};
  std::array<unsigned char, 4> colorMask{};
  bool depthTest = false;
  int depthFunc = 0;
  unsigned char depthMask = 0;
  bool depthClamp = false;
  bool stencilTest = false;
  bool cull = false;
  int cullFace = 0;
  int frontFace = 0;
  int polygonMode = 0;
  bool polygonOffset = false;
  float offsetFactor = 0.0f;
  float offsetUnits = 0.0f;
  bool scissorTest = false;
  std::array<int, 4> scissor{};
  std::array<float, 4> viewport{};
  std::array<double, 2> depthRange{};
  bool framebufferSrgb = false;
  bool operator==(const ReplayFixedState&) const = default;
};

struct ReplayUniformBlock {
  unsigned int binding = 0;
  unsigned int buffer = 0;  // the baseline's own, made at Prepare
  std::vector<std::uint8_t> bytes;
};

struct ReplayTexture {
  unsigned int unit = 0;
  unsigned int texture = 0;
  unsigned int sampler = 0;
};

struct ReplayVertexBuffer {
  unsigned int binding = 0;
  unsigned int buffer = 0;
  std::int64_t offset = 0;
  int stride = 0;
};

struct ReplayOp {
  enum Kind { kDraw, kDrawIndexed, kClearColor, kClearDepthStencil } kind = kDraw;
  unsigned int framebuffer = 0;
  // Draws.
  std::array<unsigned int, 3> programs{};  // vertex, geometry, fragment
  unsigned int pipeline = 0;               // the baseline's own, one per combination
  unsigned int vertexArray = 0;
  std::vector<ReplayVertexBuffer> vertexBuffers;
  unsigned int elementBuffer = 0;
  std::vector<ReplayUniformBlock> uniforms;
  std::vector<ReplayTexture> textures;
  ReplayFixedState fixed;
  unsigned int mode = 0;
  int count = 0;
  int first = 0;
  unsigned int indexType = 0;
  std::uintptr_t indexOffset = 0;
  int baseVertex = 0;
  // Clears.
  int drawBuffer = 0;
  std::array<float, 4> color{};
  float depth = 1.0f;
  int stencil = 0;
};

class GlFrameReplay {
 public:
  ~GlFrameReplay();
  // Between these two, the draws and clears the game makes are recorded.
  void StartRecording();
  void StopRecording();
  // Makes the baseline's pipelines and uniform buffers; false when nothing
  // was recorded.
  bool Prepare();
  // One frame: the recorded work, the blit to the window and a swap without
  // waiting for the refresh; `finish` waits for the rasterizer as well.
  void Frame(bool finish);

  // One line per recorded draw or clear, for finding which draw costs what.
  // After Prepare: replays the frame once, each op followed by glFinish, and
  // prints what each took.
  void Describe();
  int DrawCount() const;
  int TriangleCount() const;

 private:
  void Apply(const ReplayOp& op, const ReplayOp* previous);

  std::vector<ReplayOp> m_ops;
  std::vector<unsigned int> m_pipelines;
  std::vector<std::array<unsigned int, 3>> m_pipelinePrograms;
  unsigned int m_presentSource = 0;
  int m_width = 0;
  int m_height = 0;
};

}  // namespace bench
