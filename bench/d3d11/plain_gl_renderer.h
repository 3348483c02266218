#pragma once
// Draws the mesh field with plain OpenGL 4.5 in a context of its own, doing the
// same work as the layer: the same shaders as separable programs, one VAO,
// per mesh an orphaned and refilled uniform buffer, its buffers bound, one
// indexed draw, into an FBO with row 0 at the top.
#include <cstdint>
#include <string>
#include <vector>

#include "bench/d3d11/mesh_field.h"

struct SDL_Window;

class PlainGlRenderer {
 public:
  ~PlainGlRenderer();

  bool Initialize(MeshField& field, std::string* error);
  void Frame(int frame, bool finish);
  std::vector<std::uint32_t> Pixels();
  std::string Renderer() const { return m_renderer; }

 private:
  void MakeCurrent();

  MeshField* m_field = nullptr;
  SDL_Window* m_window = nullptr;
  void* m_context = nullptr;
  std::string m_renderer;
  unsigned int m_pipeline = 0;
  unsigned int m_vertexProgram = 0;
  unsigned int m_pixelProgram = 0;
  unsigned int m_vertexArray = 0;
  unsigned int m_framebuffer = 0;
  unsigned int m_colour = 0;
  unsigned int m_depth = 0;
  std::vector<unsigned int> m_vertexBuffers;
  std::vector<unsigned int> m_indexBuffers;
  std::vector<unsigned int> m_uniformBuffers;
};
