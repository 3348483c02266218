#pragma once
// How many GL polygon-offset units make one Direct3D depth-bias unit.
// Direct3D's DepthBias counts steps of 2^-24 on a 24-bit depth buffer; GL's
// unit is "the smallest resolvable difference", which implementations size
// differently (Mesa's is two steps), so the context measures it once.

namespace gl_backend {

// Draws into a 1x1 depth buffer of its own with a known offset and reads the
// result back, whatever state earlier draws left; what it touched is left as
// GL's defaults or its own values, so the caller must set again what it needs.
// 1 when the measurement makes no sense.
float MeasureDepthBiasScale();

}  // namespace gl_backend
