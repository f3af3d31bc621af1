#pragma once
// Uploading mesh tables (render/meshes/MeshTables.h) into GL buffers and drawing one object.
// Every drawing class keeps the GLMesh it uploaded at start-up as class-wide state.
//
// A whole-table upload rebases the table's indices in place (adding each object's first
// vertex, skipping objects without triangles) so that any object draws from one buffer; a
// table is rebased at most once. A one-object upload copies the object's records and its
// object-local indices as they are.
#include <cstdint>
#include <initializer_list>
#include <span>

#include "platform/GL.h"
#include "platform/GLObjects.h"
#include "render/meshes/MeshTables.h"

namespace lumora {

// One vertex attribute of a table's program: its location (the `attributes` entry of its
// slot, render/ProgramInfo.h), the number of floats and the byte offset in the record.
struct MeshAttribute {
    GLint location;
    int components;
    int byteOffset;
};

// An uploaded mesh: the vertex array object with its vertex and index buffer, deleted with the
// owner. Empty (all names 0) until uploaded.
struct GLMesh {
    GLVertexArray vertexArray;
    GLBuffer vertexBuffer;
    GLBuffer indexBuffer;
    bool wholeTable = false;  // draws start at the object's index offset

    bool uploaded() const { return static_cast<bool>(vertexArray); }
};

// The one upload of an indexed mesh: float vertex records of `stride` bytes with 32-bit indices
// into a new vertex array object whose attributes point into the records; leaves vertex array
// 0 bound.
GLMesh uploadIndexedMesh(std::span<const float> vertices, std::span<const uint32_t> indices,
                         std::initializer_list<MeshAttribute> attributes, int stride);

class MeshTable {
public:
    // Adds each object's vertex offset to its indices once; later calls change nothing.
    static void rebaseIndices(meshes::MeshTableData& table);
    static GLMesh uploadWholeTable(meshes::MeshTableData& table,
                                   std::initializer_list<MeshAttribute> attributes);
    static GLMesh uploadObject(const meshes::MeshTableData& table, int object,
                               std::initializer_list<MeshAttribute> attributes);
    // Unmaps the pages of the table's records and indices: compiled-in arrays read once, into
    // GL buffers at start-up, that the page cache keeps and a later read (a node made later)
    // maps again. Indices rebased in place are the table's own data and stay; so do the pages
    // the arrays share with their neighbours.
    static void releasePages(const meshes::MeshTableData& table);
    // The same for every table, once the start has uploaded what it draws.
    static void releaseAllPages();
    // Binds the mesh's vertex array, draws the object's triangles and unbinds; the caller
    // has chosen the program and set its uniforms. Objects without triangles draw nothing.
    static void drawObject(const meshes::MeshTableData& table, const GLMesh& mesh, int object);
    // Deletes the mesh's GL objects now (the owner would on destruction) and empties it.
    static void deleteMesh(GLMesh& mesh);
};

}  // namespace lumora
