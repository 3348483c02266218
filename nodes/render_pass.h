#pragma once
#include <cstdint>

// The index of the root group a node joins; the groups are drawn static, actor, sky.
enum RenderPass : std::int32_t {
  RenderPass_Static = 0,
  // The only group the shadow walk visits.
  RenderPass_Actor = 1,
  // Drawn inside the renderer's sky pass state.
  RenderPass_Sky = 2,
  // Kept in the tree for update and restore, never drawn (light nodes).
  RenderPass_Invisible = 3,
};
