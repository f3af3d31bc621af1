# Copies the hand-made resources and the font into the build tree's resource directory.
# Generated assets are written there by their tools (see tools/).
file(GLOB_RECURSE LUMORA_RESOURCE_FILES CONFIGURE_DEPENDS
    RELATIVE ${CMAKE_SOURCE_DIR}/resources ${CMAKE_SOURCE_DIR}/resources/*)
set(LUMORA_RESOURCE_OUTPUTS)
foreach(rel ${LUMORA_RESOURCE_FILES})
    set(out ${LUMORA_RESOURCE_DIR}/${rel})
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/resources/${rel} ${out}
        DEPENDS ${CMAKE_SOURCE_DIR}/resources/${rel} VERBATIM)
    list(APPEND LUMORA_RESOURCE_OUTPUTS ${out})
endforeach()
add_custom_command(OUTPUT ${LUMORA_RESOURCE_DIR}/FreeSansBold.ttf
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${LUMORA_FONT_SOURCE} ${LUMORA_RESOURCE_DIR}/FreeSansBold.ttf
    DEPENDS ${LUMORA_FONT_SOURCE} VERBATIM)
list(APPEND LUMORA_RESOURCE_OUTPUTS ${LUMORA_RESOURCE_DIR}/FreeSansBold.ttf)

# Tools append their outputs to this target with add_dependencies(lumora_resources ...).
add_custom_target(lumora_resources ALL DEPENDS ${LUMORA_RESOURCE_OUTPUTS})
# Generated resources: every tool that writes into the resource directory.
foreach(tool_target lumora_demo_icons lumora_pictures lumora_shape_sheets)
    if(TARGET ${tool_target})
        add_dependencies(lumora_resources ${tool_target})
    endif()
endforeach()
