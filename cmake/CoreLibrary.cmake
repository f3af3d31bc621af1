# The core as layered static libraries, one per folder of src/ (see docs/architecture.md).
# A layer links only the layers below it:
#
#   GL-free:  base  <-  fonts  <-  host  <-  catalogue     hooks (base, host)     net (base)
#             desktop (base, host; opened at run time as a module, see below)
#             layout (torus shape, ring placement, node opening, hit tests, spin; no deps)
#             tabmodel (base, host): the tab strip's, the calendar's and the settings tab's logic
#             overlaymodel (base, host): the clock, the info bar readings, the cover motion
#             weathermodel (base, net): the weather's replies, region.plist, refresh cycle
#   GL:       platform (base)  <-  render  <-  text (fonts)  <-  items (catalogue), menus,
#             tabs (tabmodel), overlays (overlaymodel)
#             <-  scene (everything below, and the hook bridge's SceneEvents)
#
# The few files that differ between the two platform generations are named per layer and
# compiled twice, into the object libraries lumora_<layer>_gen7 and lumora_<layer>_gen6
# (LUMORA_IOS6 0 or 1; the macro appears in no header). lumora7 and lumora6 are the whole core
# of one generation: every layer plus that generation's objects.

# Mesh tables written at build time by tools/meshgen: plain data, the same for both
# generations, compiled without debug information or sanitizer instrumentation.
get_property(LUMORA_GENERATED_SOURCES GLOBAL PROPERTY LUMORA_GENERATED_SOURCES)
set_source_files_properties(${LUMORA_GENERATED_SOURCES} PROPERTIES GENERATED TRUE)
add_library(lumora_meshes STATIC ${LUMORA_GENERATED_SOURCES})
target_include_directories(lumora_meshes PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
target_compile_options(lumora_meshes PRIVATE -g0 -O1 -fno-sanitize=all)
add_dependencies(lumora_meshes lumora_generated_sources)

set(LUMORA_LAYERS)

# lumora_layer(<folder> [DEPENDS layers/libraries...] [PRIVATE libraries...]
#              [GENERATION files...] [ONLY7 files...] [ONLY6 files...] [EXCLUDE files...])
# DEPENDS are what the layer's headers expose; PRIVATE what only its sources use.
# GENERATION files are compiled once per generation; ONLY7/ONLY6 files exist in one of them.
function(lumora_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 L "" "" "DEPENDS;PRIVATE;GENERATION;ONLY7;ONLY6;EXCLUDE")
    set(folder ${CMAKE_SOURCE_DIR}/src/${name})
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    foreach(file IN LISTS L_GENERATION L_ONLY7 L_ONLY6 L_EXCLUDE)
        list(REMOVE_ITEM sources ${folder}/${file})
    endforeach()
    set(target lumora_${name})
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_compile_options(${target} PRIVATE ${LUMORA_WARNINGS})
    target_link_libraries(${target} PUBLIC ${L_DEPENDS} PRIVATE ${L_PRIVATE})
    foreach(generation 7 6)
        set(generation_sources)
        foreach(file IN LISTS L_GENERATION L_ONLY${generation})
            list(APPEND generation_sources ${folder}/${file})
        endforeach()
        if(generation_sources)
            set(objects ${target}_gen${generation})
            add_library(${objects} OBJECT ${generation_sources})
            target_link_libraries(${objects} PUBLIC ${target})
            target_compile_options(${objects} PRIVATE ${LUMORA_WARNINGS})
            if(generation EQUAL 6)
                target_compile_definitions(${objects} PRIVATE LUMORA_IOS6=1)
            else()
                target_compile_definitions(${objects} PRIVATE LUMORA_IOS6=0)
            endif()
        endif()
    endforeach()
    set(LUMORA_LAYERS ${LUMORA_LAYERS} ${name} PARENT_SCOPE)
    lumora_record_layer(${name} ${L_DEPENDS} ${L_PRIVATE})
endfunction()

# Each layer's line of layers.txt, "name: the layers it links", for scripts/check-layers.py.
function(lumora_record_layer name)
    set(layers)
    foreach(dependency IN LISTS ARGN)
        if(dependency MATCHES "^lumora_(.+)$" AND NOT CMAKE_MATCH_1 STREQUAL "meshes")
            list(APPEND layers ${CMAKE_MATCH_1})
        endif()
    endforeach()
    list(JOIN layers " " line)
    set_property(GLOBAL APPEND_STRING PROPERTY LUMORA_LAYER_LINES "${name}: ${line}\n")
endfunction()

# lumora_link_layers(<target> <7|6> <layers...>): links the layers and, for each, the objects
# of the given generation.
function(lumora_link_layers target generation)
    foreach(layer IN LISTS ARGN)
        target_link_libraries(${target} PRIVATE lumora_${layer})
        if(TARGET lumora_${layer}_gen${generation})
            target_link_libraries(${target} PRIVATE lumora_${layer}_gen${generation})
        endif()
    endforeach()
endfunction()

# ---- GL-free layers ----
lumora_layer(base DEPENDS Threads::Threads PRIVATE PkgConfig::PLIST PkgConfig::PNG ${CMAKE_DL_LIBS})
target_compile_definitions(lumora_base PRIVATE
    LUMORA_DEFAULT_RESOURCE_DIR="${LUMORA_RESOURCE_DIR}"
    LUMORA_SOURCE_RESOURCE_DIR="${CMAKE_SOURCE_DIR}/resources")
lumora_layer(fonts DEPENDS lumora_base PkgConfig::FREETYPE)
lumora_layer(host DEPENDS lumora_base lumora_fonts)
# ICU folds case and accents for the app search.
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-i18n icu-uc)
lumora_layer(catalogue DEPENDS lumora_base lumora_host lumora_fonts PRIVATE PkgConfig::ICU
    GENERATION DockGeneration.cpp)
lumora_layer(hooks DEPENDS lumora_base lumora_host)
lumora_layer(layout)
# The tab strip's and the calendar's logic; ICU gives the calendar's date texts.
lumora_layer(tabmodel DEPENDS lumora_base lumora_host PRIVATE PkgConfig::ICU)
# The clock (ICU texts), the info bar readings from the host, the status bar cover motion.
lumora_layer(overlaymodel DEPENDS lumora_base lumora_host PRIVATE PkgConfig::ICU)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
# libcurl is opened by the first transfer (net/CurlLibrary.h): its headers only.
lumora_layer(net DEPENDS lumora_base PRIVATE ${CMAKE_DL_LIBS})
target_include_directories(lumora_net PRIVATE
    $<TARGET_PROPERTY:PkgConfig::CURL,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(lumora_net PRIVATE LUMORA_VERSION="${PROJECT_VERSION}")
# The weather's data, replies (expat, hardened), region.plist and refresh cycle.
pkg_check_modules(EXPAT REQUIRED IMPORTED_TARGET expat)
# The keyless service's JSON replies: nlohmann-json (header only).
find_package(nlohmann_json 3.10 REQUIRED)
lumora_layer(weathermodel DEPENDS lumora_base lumora_net nlohmann_json::nlohmann_json
    PRIVATE lumora_fonts PkgConfig::EXPAT)

# The desktop host (base, host): GIO (desktop entries, launching, live changes), librsvg (SVG
# icons), UPower and libnm (battery and Wi-Fi). Its objects are position independent and link
# none of the layers below: the tests link them beside those layers, and the executable opens
# them as the module liblumora-desktop.so (desktop/DesktopModule.cpp), which takes the layers'
# symbols from the executable. A run on a device image so never maps GLib and its kin.
pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-unix-2.0)
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)
pkg_check_modules(UPOWER REQUIRED IMPORTED_TARGET upower-glib)
pkg_check_modules(LIBNM REQUIRED IMPORTED_TARGET libnm)
# Bringing a running app's X11 window to the front (EWMH).
pkg_check_modules(XCB_EWMH REQUIRED IMPORTED_TARGET xcb-ewmh xcb)
file(GLOB LUMORA_DESKTOP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/desktop/*.cpp)
list(REMOVE_ITEM LUMORA_DESKTOP_SOURCES ${CMAKE_SOURCE_DIR}/src/desktop/DesktopModule.cpp)
add_library(lumora_desktop OBJECT ${LUMORA_DESKTOP_SOURCES})
set_target_properties(lumora_desktop PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(lumora_desktop PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_options(lumora_desktop PRIVATE ${LUMORA_WARNINGS})
target_link_libraries(lumora_desktop
    PUBLIC PkgConfig::GIO PkgConfig::RSVG PkgConfig::UPOWER PkgConfig::LIBNM
    PkgConfig::XCB_EWMH)
add_library(lumora-desktop MODULE ${CMAKE_SOURCE_DIR}/src/desktop/DesktopModule.cpp)
target_compile_options(lumora-desktop PRIVATE ${LUMORA_WARNINGS})
target_link_libraries(lumora-desktop PRIVATE lumora_desktop)
set_target_properties(lumora-desktop PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# ---- GL layers ----
# SDL2 is opened when a window is first asked for (platform/SdlLibrary.h): its headers only.
lumora_layer(platform DEPENDS lumora_base PkgConfig::GLES2
    PRIVATE PkgConfig::EGL ${CMAKE_DL_LIBS})
target_include_directories(lumora_platform PRIVATE
    $<TARGET_PROPERTY:PkgConfig::SDL2,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_options(lumora_platform PRIVATE
    $<TARGET_PROPERTY:PkgConfig::SDL2,INTERFACE_COMPILE_OPTIONS>)
target_compile_definitions(lumora_platform PUBLIC GL_GLEXT_PROTOTYPES=0)
lumora_layer(render DEPENDS lumora_platform lumora_base lumora_layout lumora_meshes)
lumora_layer(text DEPENDS lumora_render lumora_fonts)
lumora_layer(items DEPENDS lumora_render lumora_text lumora_catalogue lumora_host lumora_layout
    GENERATION DownloadingLook.cpp)
lumora_layer(menus DEPENDS lumora_render lumora_text lumora_catalogue lumora_weathermodel
    lumora_overlaymodel
    ONLY6 AppsMenuScreenLock6.cpp)
lumora_layer(tabs DEPENDS lumora_render lumora_text lumora_tabmodel lumora_weathermodel)
lumora_layer(overlays DEPENDS lumora_render lumora_text lumora_overlaymodel
    GENERATION OverlaysGeneration.cpp)
lumora_layer(scene DEPENDS lumora_items lumora_menus lumora_tabs lumora_overlays lumora_text lumora_render lumora_catalogue
    lumora_hooks lumora_host lumora_platform
    GENERATION ControllerGeneration.cpp)
# Scripts, the state dump and the debugging aid, driving the controller from outside.
lumora_layer(automation DEPENDS lumora_scene ONLY7 LumoraDebugger.cpp)
# The standalone shell: options, the host it runs on, the app card, the platform loop's owner.
lumora_layer(shell DEPENDS lumora_automation lumora_scene EXCLUDE main.cpp)

# The build fails when a file includes a header of a layer its own layer does not link, so that
# the controller cannot reach the automation or the shell above it.
lumora_record_layer(desktop lumora_base lumora_host)
# The shell opens the desktop module at run time through the entry point its header names.
lumora_record_layer(shell lumora_desktop)
get_property(LUMORA_LAYER_LINES GLOBAL PROPERTY LUMORA_LAYER_LINES)
file(WRITE ${CMAKE_BINARY_DIR}/layers.txt "${LUMORA_LAYER_LINES}")
file(GLOB_RECURSE LUMORA_ALL_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/layers.checked
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check-layers.py
        ${CMAKE_BINARY_DIR}/layers.txt ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/layers.checked
    DEPENDS ${LUMORA_ALL_SOURCES} ${CMAKE_BINARY_DIR}/layers.txt
        ${CMAKE_SOURCE_DIR}/scripts/check-layers.py
    COMMENT "Checking the layers' includes")
add_custom_target(lumora_layer_check ALL DEPENDS ${CMAKE_BINARY_DIR}/layers.checked)

# The whole core of one generation, for the executable, the GL tests and the benchmarks.
foreach(generation 7 6)
    add_library(lumora${generation} INTERFACE)
    foreach(layer IN LISTS LUMORA_LAYERS)
        target_link_libraries(lumora${generation} INTERFACE lumora_${layer})
        if(TARGET lumora_${layer}_gen${generation})
            target_sources(lumora${generation} INTERFACE
                $<TARGET_OBJECTS:lumora_${layer}_gen${generation}>)
        endif()
    endforeach()
endforeach()
