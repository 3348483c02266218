/*
 * Works out how many GL polygon-offset units equal one Direct3D bias step. It draws a flat
 * triangle with a known units offset into a private 1x1 depth buffer, reads the depth back, and
 * divides the shift by the offset and by 2^-24. The GL objects it makes are created and deleted
 * within the call.
 */
#include "platform/d3d11/depth_bias_scale.h"

#include <epoxy/gl.h>

namespace gl_backend {
namespace {

// One triangle covering the viewport at depth 0.5.
const char* const kCoveringTriangle = R"(#version 450
out gl_PerVertex { vec4 gl_Position; };
void main() {
  vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  gl_Position = vec4(corner, 0.5, 1.0);
}
)";

// A large offset makes one step of rounding in the read-back small next to the shift: 65536 steps
// of 2^-24 move the depth by 2^-8.
constexpr float kProbeUnits = 65536.0f;
constexpr double kDirect3DStep = 1.0 / 16777216.0;  // 2^-24

}  // namespace

float MeasureDepthBiasScale() {
  GLuint depth = 0;
  glCreateTextures(GL_TEXTURE_2D, 1, &depth);
  glTextureStorage2D(depth, 1, GL_DEPTH24_STENCIL8, 1, 1);
  GLuint framebuffer = 0;
  glCreateFramebuffers(1, &framebuffer);
  glNamedFramebufferTexture(framebuffer, GL_DEPTH_STENCIL_ATTACHMENT, depth, 0);
  glNamedFramebufferDrawBuffer(framebuffer, GL_NONE);
  const GLuint program = glCreateShaderProgramv(GL_VERTEX_SHADER, 1, &kCoveringTriangle);
  GLuint vertexArray = 0;
  glCreateVertexArrays(1, &vertexArray);

  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glUseProgram(program);
  glBindVertexArray(vertexArray);
  glViewport(0, 0, 1, 1);
  // Whatever earlier draws left that could mask the clear or keep the
  // triangle from writing depth.
  glDepthRange(0.0, 1.0);
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_CLAMP);
  glDisable(GL_RASTERIZER_DISCARD);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  const float cleared = 1.0f;
  // Cleared to 1.0, with depth writes already on, so that the value read back can only have come
  // from the triangle.
  glClearNamedFramebufferfv(framebuffer, GL_DEPTH, 0, &cleared);
  glEnable(GL_DEPTH_TEST);
  // ALWAYS lets the triangle write its depth whatever the cleared value was.
  glDepthFunc(GL_ALWAYS);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(0.0f, kProbeUnits);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  float drawn = 0.0f;
  glGetTextureImage(depth, 0, GL_DEPTH_COMPONENT, GL_FLOAT, sizeof(drawn), &drawn);

  // State goes back to GL's defaults; the bindings go to zero.
  glPolygonOffset(0.0f, 0.0f);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthFunc(GL_LESS);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  glUseProgram(0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glDeleteVertexArrays(1, &vertexArray);
  glDeleteProgram(program);
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &depth);

  // With a unit of one 2^-24 step the read-back is 0.5 + 65536/16777216 = 0.50390625, which gives
  // stepsPerUnit 1 and a scale of 1. With a unit of two steps it is 0.5078125, which gives 2 and a
  // scale of 0.5.
  const double stepsPerUnit = (double(drawn) - 0.5) / kDirect3DStep / kProbeUnits;
  // The negated test also catches NaN, and it turns a zero or absurd read-back into a scale of 1.
  if (!(stepsPerUnit > 0.1 && stepsPerUnit < 10.0)) return 1.0f;
  return static_cast<float>(1.0 / stepsPerUnit);
}

}  // namespace gl_backend
