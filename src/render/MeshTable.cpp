/*
 * Copies compiled-in mesh tables into GL buffers and draws single objects from them. Both upload
 * paths end in one function that creates the vertex array and its two buffers; they differ in
 * whether the indices are first shifted to count from the table's first vertex. The mesh remembers
 * which path it took, and drawing reads that flag to find the object's first index. Giving the
 * tables' memory pages back belongs after the uploads that read them.
 */
#include "render/MeshTable.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace lumora {
namespace {

// Points the bound vertex array's attributes at the bound buffer's float records of `stride`
// bytes.
void enableVertexAttributes(std::initializer_list<MeshAttribute> attributes, int stride) {
    for (const MeshAttribute& a : attributes) {
        auto location = static_cast<GLuint>(a.location);
        glEnableVertexAttribArray(location);
        // With a buffer bound, the last argument is a byte offset into it, not an address. Three
        // position floats followed by three normal floats give offsets 0 and 12 with a stride of
        // 24.
        glVertexAttribPointer(location, a.components, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(static_cast<uintptr_t>(a.byteOffset)));
    }
}

// Unmaps the whole pages inside [data, data + bytes): only for compiled-in arrays never written,
// whose pages are the executable's file and come back as they were.
void releaseFilePages(const void* data, size_t bytes) {
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    // Rounds the start up and the end down, so a page shared with neighbouring data stays mapped.
    // With 4096-byte pages, 0x3000 bytes at 0x1010 release 0x2000 to 0x4000; an array inside one
    // page releases nothing.
    const auto from = (reinterpret_cast<uintptr_t>(data) + page - 1) & ~(page - 1);
    const auto to = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(page - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

}  // namespace

GLMesh uploadIndexedMesh(std::span<const float> vertices, std::span<const uint32_t> indices,
                         std::initializer_list<MeshAttribute> attributes, int stride) {
    GLMesh mesh;
    mesh.vertexArray = GLVertexArray::create();
    glBindVertexArrayOES(mesh.vertexArray.get());
    mesh.vertexBuffer = GLBuffer::create();
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
                 GL_STATIC_DRAW);
    mesh.indexBuffer = GLBuffer::create();
    // The index buffer binding is stored in the bound vertex array, so it has to happen before
    // vertex array 0 is bound again. The vertex buffer is recorded only by the attribute pointers
    // set below, so it must still be bound there.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()),
                 indices.data(), GL_STATIC_DRAW);
    enableVertexAttributes(attributes, stride);
    glBindVertexArrayOES(0);
    return mesh;
}

std::vector<uint32_t> MeshTable::rebasedIndices(const meshes::MeshTableData& table) {
    std::vector<uint32_t> indices(table.indexes, table.indexes + table.totalIndices);
    for (int i = 0; i < table.objectCount; ++i) {
        if (table.facesCount[i] <= 0) continue;
        // Offsets count whole vertices, not floats: with a vertex offset of 100, the object's
        // indices 0, 1, 2 become 100, 101, 102.
        uint32_t* first = indices.data() + table.indicesOffsetTable[i];
        auto offset = static_cast<uint32_t>(table.vertexOffsetTable[i]);
        for (int k = 0; k < 3 * table.facesCount[i]; ++k) first[k] += offset;
    }
    return indices;
}

GLMesh MeshTable::uploadWholeTable(const meshes::MeshTableData& table,
                                   std::initializer_list<MeshAttribute> attributes) {
    const int stride = table.floatsPerVertex * static_cast<int>(sizeof(float));
    // The temporary index vector lives until this call returns, by which time glBufferData has
    // copied it.
    GLMesh mesh = uploadIndexedMesh(
        {table.vertices, static_cast<size_t>(table.totalVertices) * table.floatsPerVertex},
        rebasedIndices(table), attributes, stride);
    mesh.wholeTable = true;
    return mesh;
}

// The object number indexes the table's arrays unchecked, so it must lie in 0 to objectCount - 1.
GLMesh MeshTable::uploadObject(const meshes::MeshTableData& table, int object,
                               std::initializer_list<MeshAttribute> attributes) {
    const int stride = table.floatsPerVertex * static_cast<int>(sizeof(float));
    const size_t floatsPerVertex = static_cast<size_t>(table.floatsPerVertex);
    const float* firstVertex =
        table.vertices + static_cast<size_t>(table.vertexOffsetTable[object]) * floatsPerVertex;
    const uint32_t* firstIndex = table.indexes + table.indicesOffsetTable[object];
    return uploadIndexedMesh(
        {firstVertex, static_cast<size_t>(table.vertexCount[object]) * floatsPerVertex},
        {firstIndex, static_cast<size_t>(table.facesCount[object]) * 3}, attributes, stride);
}

void MeshTable::releaseAllPages() {
    using namespace meshes;
    for (const MeshTableData* table :
         {&mainMeshTable, &appsMenuMeshTable, &dockMeshTable, &dockMenuMeshTable, &iconMeshTable,
          &infoBarMeshTable, &tabMeshTable, &tabCalendarMeshTable, &tabSettingsMeshTable,
          &timeDisplayMeshTable}) {
        releaseFilePages(table->vertices, static_cast<size_t>(table->totalVertices) *
                                              static_cast<size_t>(table->floatsPerVertex) *
                                              sizeof(float));
        releaseFilePages(table->indexes,
                         static_cast<size_t>(table->totalIndices) * sizeof(uint32_t));
    }
}

void MeshTable::drawObject(const meshes::MeshTableData& table, const GLMesh& mesh, int object) {
    if (object < 0 || object >= table.objectCount || table.facesCount[object] <= 0) return;
    // A one-object mesh holds just its own indices and starts at byte 0; in a whole table, an
    // index offset of 30 starts at byte 120.
    uintptr_t byteOffset =
        mesh.wholeTable
            ? static_cast<uintptr_t>(table.indicesOffsetTable[object]) * sizeof(uint32_t)
            : 0;
    glBindVertexArrayOES(mesh.vertexArray.get());
    glDrawElements(GL_TRIANGLES, 3 * table.facesCount[object], GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(byteOffset));
    glBindVertexArrayOES(0);
}

void MeshTable::deleteMesh(GLMesh& mesh) {
    mesh = GLMesh{};
}

}  // namespace lumora
