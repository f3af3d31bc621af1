# Small libraries of GL-free services, linked by the core and by the tools and tests that need
# them without the whole core. Their sources are left out of the core's glob.
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)

function(lumora_service_library name)
    list(TRANSFORM ARGN PREPEND ${CMAKE_SOURCE_DIR}/ OUTPUT_VARIABLE paths)
    add_library(${name} STATIC ${paths})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_compile_options(${name} PRIVATE ${LUMORA_WARNINGS})
    set_property(GLOBAL APPEND PROPERTY LUMORA_SERVICE_SOURCES ${paths})
endfunction()

# FreeType faces and UTF-8 text.
lumora_service_library(lumora_fonts src/text/FreeTypeFace.cpp src/text/Utf8.cpp)
target_link_libraries(lumora_fonts PUBLIC PkgConfig::FREETYPE)

# RGBA images and PNG files, and the file helpers they write with.
lumora_service_library(lumora_image src/platform/Png.cpp src/platform/FileUtil.cpp)
target_link_libraries(lumora_image PUBLIC PkgConfig::PNG)

# The main-thread task queue, which background services post their completions to.
lumora_service_library(lumora_mainqueue src/platform/MainQueue.cpp)
target_link_libraries(lumora_mainqueue PUBLIC Threads::Threads)

# HTTP(S) requests on a worker thread.
lumora_service_library(lumora_net src/net/HttpClient.cpp)
target_link_libraries(lumora_net PUBLIC lumora_mainqueue PRIVATE PkgConfig::CURL)
