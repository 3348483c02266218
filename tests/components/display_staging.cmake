# What the component display tests read from their working directory, staged
# next to each test folder's programs: the mesh, shadow and effect shader
# objects where the actor files and the shadow manager name them, and the
# renderer's sprite font. Shared by the render and gameplay component tests.
function(ostrel_stage_component_display_files PREFIX)
  ostrel_add_shader_objects(TARGET ${PREFIX}_mesh_shaders DESTINATION ${CMAKE_CURRENT_BINARY_DIR}/data/shaders
    SOURCES ${OSTREL_MESH_SHADER_SOURCES}
    NAMES ${OSTREL_MESH_SHADER_NAMES})
  ostrel_add_shader_objects(TARGET ${PREFIX}_shadow_shaders DESTINATION ${CMAKE_CURRENT_BINARY_DIR}
    SOURCES ${OSTREL_SHADOW_SHADER_SOURCES}
    NAMES vertex_shader_shadow.cso pixel_shader_shadow.cso)
  ostrel_add_shader_objects(TARGET ${PREFIX}_effect_shaders DESTINATION ${CMAKE_CURRENT_BINARY_DIR}/data/shaders
    SOURCES ${OSTREL_EFFECT_SHADER_SOURCES}
    NAMES ${OSTREL_EFFECT_SHADER_NAMES})
  set(font ${OSTREL_RUNTIME_DIR}/data/fonts/comic_sans_ms_16.sprite)
  set(staged_font ${CMAKE_CURRENT_BINARY_DIR}/data/fonts/comic_sans_ms_16.sprite)
  add_custom_command(OUTPUT ${staged_font}
    COMMAND ${CMAKE_COMMAND} -E copy ${font} ${staged_font}
    DEPENDS sprite_fonts ${font}
    COMMENT "Staging the renderer's sprite font for the component display tests")
  add_custom_target(${PREFIX}_font DEPENDS ${staged_font})
endfunction()
