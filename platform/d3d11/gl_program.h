#pragma once
// One shader stage compiled into a separable GL program, checked against the
// layer's conventions (semantic locations, constant-buffer bindings of its
// stage, texture units) and reflected for what draws and input layouts need.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/d3d11/gl_types.h"
#include "platform/d3d11/shader_conventions.h"

namespace gl_backend {

class GlContext;

struct GlVertexInput {
  std::string name;
  GlEnum type;  // GL_FLOAT_VEC3, GL_UNSIGNED_INT, ...
  unsigned int location;
};

class GlProgram {
 public:
  // Null when the source does not compile or link, or breaks a convention;
  // `log` then says why.
  static std::unique_ptr<GlProgram> Create(std::shared_ptr<GlContext> context, ShaderStage stage,
                                           std::string_view source, std::string* log);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  GlName Name() const { return m_name; }
  std::uint64_t Serial() const { return m_serial; }
  ShaderStage Stage() const { return m_stage; }
  // The vertex stage's inputs, one per semantic read.
  const std::vector<GlVertexInput>& Inputs() const { return m_inputs; }
  // The geometry stage's input primitive (GL_POINTS, GL_TRIANGLES, ...).
  GlEnum GeometryInputPrimitive() const { return m_geometryInput; }

 private:
  GlProgram(std::shared_ptr<GlContext> context, GlName name, ShaderStage stage);

  std::shared_ptr<GlContext> m_context;
  GlName m_name;
  std::uint64_t m_serial;
  ShaderStage m_stage;
  std::vector<GlVertexInput> m_inputs;
  GlEnum m_geometryInput = 0;
};

// Whether a GL type is an integer (rather than floating-point) vertex input.
bool IsIntegerInputType(GlEnum type);

}  // namespace gl_backend
