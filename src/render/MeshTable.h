#pragma once
// Uploading mesh tables (render/meshes/MeshTables.h) into GL buffers and drawing one object.
// Every drawing class keeps the GLMesh it uploaded at start-up as class-wide state.
//
// A whole-table upload rebases a copy of the table's indices (adding each object's first
// vertex, skipping objects without triangles) so that any object draws from one buffer. A
// one-object upload copies the object's records and its object-local indices as they are.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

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
    // The table's indices with each object's vertex offset added.
    static std::vector<uint32_t> rebasedIndices(const meshes::MeshTableData& table);
    static GLMesh uploadWholeTable(const meshes::MeshTableData& table,
                                   std::initializer_list<MeshAttribute> attributes);
    static GLMesh uploadObject(const meshes::MeshTableData& table, int object,
                               std::initializer_list<MeshAttribute> attributes);
    // Unmaps the whole pages of every table's records and indices, once the start has uploaded
    // what it draws: compiled-in arrays never written, read once into GL buffers, which the page
    // cache keeps and a later read (a node made later) maps again.
    static void releaseAllPages();
    // Binds the mesh's vertex array, draws the object's triangles and unbinds; the caller
    // has chosen the program and set its uniforms. Objects without triangles draw nothing.
    static void drawObject(const meshes::MeshTableData& table, const GLMesh& mesh, int object);
    // Deletes the mesh's GL objects now (the owner would on destruction) and empties it.
    static void deleteMesh(GLMesh& mesh);
};

}  // namespace lumora
