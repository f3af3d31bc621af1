# The core is built twice from one source: lumora7 and lumora6 (LUMORA_IOS6=1).
file(GLOB_RECURSE LUMORA_CORE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(REMOVE_ITEM LUMORA_CORE_SOURCES ${CMAKE_SOURCE_DIR}/src/scene/main.cpp)

# GL-only helpers (building programs from source) that the core and the asset tools share;
# they depend on GLES2 alone.
set(LUMORA_GLUTIL_SOURCES ${CMAKE_SOURCE_DIR}/src/render/ProgramBuild.cpp)
list(REMOVE_ITEM LUMORA_CORE_SOURCES ${LUMORA_GLUTIL_SOURCES})
add_library(lumora_glutil STATIC ${LUMORA_GLUTIL_SOURCES})
target_include_directories(lumora_glutil PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(lumora_glutil PUBLIC GL_GLEXT_PROTOTYPES=0)
target_compile_options(lumora_glutil PRIVATE ${LUMORA_WARNINGS})
target_link_libraries(lumora_glutil PUBLIC PkgConfig::GLES2)
# Sources written at build time by tools (the mesh tables of tools/meshgen).
get_property(LUMORA_GENERATED_SOURCES GLOBAL PROPERTY LUMORA_GENERATED_SOURCES)
# They are plain data, the same for both builds: compiled once, without debug information or
# sanitizer instrumentation, into a library both cores link.
if(LUMORA_GENERATED_SOURCES)
    set_source_files_properties(${LUMORA_GENERATED_SOURCES} PROPERTIES GENERATED TRUE)
    add_library(lumora_meshes STATIC ${LUMORA_GENERATED_SOURCES})
    target_include_directories(lumora_meshes PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
    target_compile_options(lumora_meshes PRIVATE -g0 -O1 -fno-sanitize=all)
    add_dependencies(lumora_meshes lumora_generated_sources)
endif()

function(lumora_core_library name ios6)
    add_library(${name} STATIC ${LUMORA_CORE_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
    target_compile_definitions(${name} PUBLIC LUMORA_IOS6=${ios6}
        LUMORA_DEFAULT_RESOURCE_DIR="${LUMORA_RESOURCE_DIR}"
        LUMORA_SOURCE_RESOURCE_DIR="${CMAKE_SOURCE_DIR}/resources"
        GL_GLEXT_PROTOTYPES=0)
    target_compile_options(${name} PRIVATE ${LUMORA_WARNINGS})
    target_link_libraries(${name} PUBLIC PkgConfig::SDL2 PkgConfig::EGL PkgConfig::GLES2
        PkgConfig::FREETYPE PkgConfig::PLIST PkgConfig::PNG Threads::Threads ${CMAKE_DL_LIBS}
        lumora_glutil)
    if(TARGET lumora_meshes)
        target_link_libraries(${name} PUBLIC lumora_meshes)
    endif()
endfunction()

lumora_core_library(lumora7 0)
lumora_core_library(lumora6 1)
