/*
 * Compiles GLSL for one stage into a separable GL program, then checks that the linked program
 * keeps the layer's binding rules: uniform blocks within the stage's constant-buffer bindings, no
 * loose uniforms but samplers on shader-resource units, and vertex inputs at their semantic's
 * location. Any failure returns nullptr with the reason in *log. A program that passes records its
 * vertex inputs or, for a geometry stage, its input primitive, and its GL name is deleted on
 * destruction if the context can still be made current.
 */
#include "platform/d3d11/gl_program.h"

#include <epoxy/gl.h>

#include <array>

#include "platform/d3d11/gl_context.h"
#include "platform/d3d11/semantic_location.h"

namespace gl_backend {
namespace {

GLenum ShaderType(ShaderStage stage) {
  switch (stage) {
    case ShaderStage::Vertex: return GL_VERTEX_SHADER;
    case ShaderStage::Geometry: return GL_GEOMETRY_SHADER;
    case ShaderStage::Pixel: return GL_FRAGMENT_SHADER;
  }
  // Reached only for a value outside the enum's three stages.
  return GL_VERTEX_SHADER;
}

// GL's reported length counts the terminating null, so it is trimmed: a length of 12 leaves 11
// characters.
std::string ShaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) glGetShaderInfoLog(shader, length, nullptr, log.data());
  while (!log.empty() && log.back() == '\0') log.pop_back();
  return log;
}

std::string ProgramLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) glGetProgramInfoLog(program, length, nullptr, log.data());
  while (!log.empty() && log.back() == '\0') log.pop_back();
  return log;
}

std::string ResourceName(GLuint program, GLenum interface, GLuint index) {
  GLint length = 0;
  const GLenum property = GL_NAME_LENGTH;
  glGetProgramResourceiv(program, interface, index, 1, &property, 1, nullptr, &length);
  std::string name(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) glGetProgramResourceName(program, interface, index, length, nullptr, name.data());
  while (!name.empty() && name.back() == '\0') name.pop_back();
  return name;
}

GLint ActiveResources(GLuint program, GLenum interface) {
  GLint count = 0;
  glGetProgramInterfaceiv(program, interface, GL_ACTIVE_RESOURCES, &count);
  return count;
}

// Only these sampler types may sit outside a uniform block; any other, such as a 3D sampler, is
// rejected as a loose uniform.
bool IsSamplerType(GLenum type) {
  switch (type) {
    case GL_SAMPLER_2D:
    case GL_SAMPLER_CUBE:
    case GL_SAMPLER_2D_SHADOW:
    case GL_SAMPLER_CUBE_SHADOW:
    case GL_SAMPLER_2D_ARRAY:
    case GL_SAMPLER_2D_ARRAY_SHADOW:
    case GL_INT_SAMPLER_2D:
    case GL_UNSIGNED_INT_SAMPLER_2D: return true;
    default: return false;
  }
}

// Stops at the first input that is not a semantic or not at its semantic's location, appending one
// line to *log; inputs accepted before it remain in *inputs.
bool CheckVertexInputs(GLuint program, std::vector<GlVertexInput>* inputs, std::string* log) {
  const GLint count = ActiveResources(program, GL_PROGRAM_INPUT);
  for (GLint i = 0; i < count; ++i) {
    const std::string name = ResourceName(program, GL_PROGRAM_INPUT, static_cast<GLuint>(i));
    // A prefix test: built-ins such as gl_VertexID need no semantic.
    if (name.rfind("gl_", 0) == 0) continue;
    const std::array<GLenum, 2> properties{GL_TYPE, GL_LOCATION};
    std::array<GLint, 2> values{};
    glGetProgramResourceiv(program, GL_PROGRAM_INPUT, static_cast<GLuint>(i), 2, properties.data(), 2, nullptr,
                           values.data());
    const SemanticLocation* semantic = SemanticOfInputName(name);
    if (semantic == nullptr) {
      *log += "vertex input '" + name + "' is not named after a semantic of the layer's table\n";
      return false;
    }
    // Create binds every semantic name before linking, but an explicit location qualifier in the
    // source takes precedence, so this catches one that disagrees.
    if (values[1] != static_cast<GLint>(semantic->location)) {
      *log += "vertex input '" + name + "' is at location " + std::to_string(values[1]) + ", its semantic's is " +
              std::to_string(semantic->location) + "\n";
      return false;
    }
    inputs->push_back(GlVertexInput{name, static_cast<GlEnum>(values[0]), semantic->location});
  }
  return true;
}

// With a base of 16 and 14 slots per stage, bindings 16 to 29 pass. A block without a binding
// qualifier reports 0, so it passes only where the stage's base is 0.
bool CheckConstantBuffers(GLuint program, ShaderStage stage, std::string* log) {
  const GLuint first = StageBindingBase(stage);
  const GLuint last = first + kConstantBufferSlotsPerStage - 1;
  const GLint count = ActiveResources(program, GL_UNIFORM_BLOCK);
  for (GLint i = 0; i < count; ++i) {
    const GLenum property = GL_BUFFER_BINDING;
    GLint binding = 0;
    glGetProgramResourceiv(program, GL_UNIFORM_BLOCK, static_cast<GLuint>(i), 1, &property, 1, nullptr, &binding);
    if (binding < static_cast<GLint>(first) || binding > static_cast<GLint>(last)) {
      *log += "uniform block '" + ResourceName(program, GL_UNIFORM_BLOCK, static_cast<GLuint>(i)) + "' has binding " +
              std::to_string(binding) + "; this stage's constant buffers use bindings " + std::to_string(first) +
              " to " + std::to_string(last) + "\n";
      return false;
    }
  }
  return true;
}

bool CheckLooseUniforms(GLuint program, std::string* log) {
  const GLint count = ActiveResources(program, GL_UNIFORM);
  for (GLint i = 0; i < count; ++i) {
    const std::array<GLenum, 4> properties{GL_TYPE, GL_LOCATION, GL_BLOCK_INDEX, GL_ARRAY_SIZE};
    std::array<GLint, 4> values{};
    glGetProgramResourceiv(program, GL_UNIFORM, static_cast<GLuint>(i), 4, properties.data(), 4, nullptr,
                           values.data());
    // A block index of -1 marks the default block, the only place a uniform Direct3D cannot reach
    // lives.
    if (values[2] != -1) continue;  // inside a constant buffer
    const std::string name = ResourceName(program, GL_UNIFORM, static_cast<GLuint>(i));
    if (!IsSamplerType(static_cast<GLenum>(values[0]))) {
      *log += "uniform '" + name + "' lies outside any uniform block; Direct3D cannot set it\n";
      return false;
    }
    GLint unit = 0;
    glGetUniformiv(program, values[1], &unit);
    // A sampler's unit is its initial value, from a binding qualifier or 0. An array of 4 at unit
    // 2 takes units 2 to 5, so unit plus size, 6, must not exceed kShaderResourceSlotCount.
    if (unit < 0 || unit + values[3] > static_cast<GLint>(kShaderResourceSlotCount)) {
      *log += "sampler '" + name + "' uses texture unit " + std::to_string(unit) + "; units 0 to " +
              std::to_string(kShaderResourceSlotCount - 1) + " are shader-resource slots\n";
      return false;
    }
  }
  return true;
}

}  // namespace

// True for signed and unsigned integer scalars and vectors; float, double and bool types give
// false.
bool IsIntegerInputType(GlEnum type) {
  switch (type) {
    case GL_INT:
    case GL_INT_VEC2:
    case GL_INT_VEC3:
    case GL_INT_VEC4:
    case GL_UNSIGNED_INT:
    case GL_UNSIGNED_INT_VEC2:
    case GL_UNSIGNED_INT_VEC3:
    case GL_UNSIGNED_INT_VEC4: return true;
    default: return false;
  }
}

std::unique_ptr<GlProgram> GlProgram::Create(std::shared_ptr<GlContext> context, ShaderStage stage,
                                             std::string_view source, std::string* log) {
  if (!context->MakeCurrent()) {
    *log = "the GL context is gone";
    return nullptr;
  }
  const GLuint shader = glCreateShader(ShaderType(stage));
  const GLchar* text = source.data();
  const auto length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled != GL_TRUE) {
    *log = ShaderLog(shader);
    glDeleteShader(shader);
    return nullptr;
  }

  const GLuint program = glCreateProgram();
  // Separable lets this single-stage program be combined with other stages' programs in a program
  // pipeline.
  glProgramParameteri(program, GL_PROGRAM_SEPARABLE, GL_TRUE);
  if (stage == ShaderStage::Vertex) {
    // Attribute bindings take effect only at link time, so they must precede glLinkProgram.
    for (const SemanticLocation& semantic : SemanticLocations()) {
      glBindAttribLocation(program, semantic.location, semantic.name);
    }
  }
  glAttachShader(program, shader);
  glLinkProgram(program);
  // The linked program keeps what it needs, so the shader object is freed at once.
  glDetachShader(program, shader);
  glDeleteShader(shader);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    *log = ProgramLog(program);
    glDeleteProgram(program);
    return nullptr;
  }

  // Made before the checks so CheckVertexInputs can fill m_inputs; returning nullptr afterwards
  // lets the unique_ptr delete the GL program.
  std::unique_ptr<GlProgram> result(new GlProgram(std::move(context), program, stage));
  // Cleared so a conforming program comes back with an empty log; the checks only append.
  log->clear();
  bool conforms = CheckConstantBuffers(program, stage, log) && CheckLooseUniforms(program, log);
  if (conforms && stage == ShaderStage::Vertex) conforms = CheckVertexInputs(program, &result->m_inputs, log);
  if (!conforms) return nullptr;
  // The input primitive, such as GL_TRIANGLES, is queried only for a geometry stage.
  if (stage == ShaderStage::Geometry) {
    GLint primitive = 0;
    glGetProgramiv(program, GL_GEOMETRY_INPUT_TYPE, &primitive);
    result->m_geometryInput = static_cast<GlEnum>(primitive);
  }
  return result;
}

GlProgram::GlProgram(std::shared_ptr<GlContext> context, GlName name, ShaderStage stage)
    : m_context(std::move(context)), m_name(name), m_serial(NextObjectSerial()), m_stage(stage) {}

GlProgram::~GlProgram() {
  if (m_context->MakeCurrent()) glDeleteProgram(m_name);
}

}  // namespace gl_backend
