#pragma once
// The mesh tables compiled into the library. Their data (the .cpp files beside this header in
// the build tree) is written by tools/meshgen at build time.
//
// Each table is seven parallel arrays named with the table's prefix (the main table has
// none): transformations (4x4 per object, not read at run time), faces_count, vertex_count,
// vertex_offset_table and indices_offset_table (running sums), vertices (records of 11, 8 or
// 6 floats) and indexes (three per triangle, counted from the object's own first vertex). All
// are read only, so their pages stay the executable's file. MeshTableData bundles one table's
// arrays for the upload and draw helpers of render/MeshTable.h.
#include <cstdint>

namespace lumora::meshes {

struct MeshTableData {
    const char* name;
    int objectCount;
    int floatsPerVertex;
    const int32_t* facesCount;
    const int32_t* vertexCount;
    const int32_t* vertexOffsetTable;
    const int32_t* indicesOffsetTable;
    const float* vertices;
    const uint32_t* indexes;
    int totalVertices;
    int totalIndices;
};

// Main table: node shapes 0-201 and their second pieces 202-225; 6 floats per vertex.
inline constexpr int kMainObjects = 226;
extern const float transformations[kMainObjects][16];
extern const int32_t faces_count[kMainObjects];
extern const int32_t vertex_count[kMainObjects];
extern const int32_t vertex_offset_table[kMainObjects];
extern const int32_t indices_offset_table[kMainObjects];
extern const float vertices[];
extern const uint32_t indexes[];

#define LUMORA_DECLARE_MESH_TABLE(prefix, objects)               \
    extern const float prefix##_transformations[objects][16];    \
    extern const int32_t prefix##_faces_count[objects];          \
    extern const int32_t prefix##_vertex_count[objects];         \
    extern const int32_t prefix##_vertex_offset_table[objects];  \
    extern const int32_t prefix##_indices_offset_table[objects]; \
    extern const float prefix##_vertices[];                      \
    extern const uint32_t prefix##_indexes[];

LUMORA_DECLARE_MESH_TABLE(apps_menu, 1)      // 11 floats: the app-picture tile
LUMORA_DECLARE_MESH_TABLE(dock, 10)          // 11 floats: dock shortcut models
LUMORA_DECLARE_MESH_TABLE(dock_menu, 3)      // 11 floats: tick, box, box while touched
LUMORA_DECLARE_MESH_TABLE(icon, 3)           // 11 floats: frame, face, close badge
LUMORA_DECLARE_MESH_TABLE(info_bar, 16)      // 11 floats
LUMORA_DECLARE_MESH_TABLE(tab, 10)           // 8 floats: arrow and slab pieces
LUMORA_DECLARE_MESH_TABLE(tab_calendar, 7)   // 11 floats
LUMORA_DECLARE_MESH_TABLE(tab_settings, 14)  // 11 floats
LUMORA_DECLARE_MESH_TABLE(time_display, 1)   // 11 floats: the clock plate

#undef LUMORA_DECLARE_MESH_TABLE

extern const MeshTableData mainMeshTable;
extern const MeshTableData appsMenuMeshTable;
extern const MeshTableData dockMeshTable;
extern const MeshTableData dockMenuMeshTable;
extern const MeshTableData iconMeshTable;
extern const MeshTableData infoBarMeshTable;
extern const MeshTableData tabMeshTable;
extern const MeshTableData tabCalendarMeshTable;
extern const MeshTableData tabSettingsMeshTable;
extern const MeshTableData timeDisplayMeshTable;

}  // namespace lumora::meshes
