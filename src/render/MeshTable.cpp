#include "render/MeshTable.h"

#include <cstddef>
#include <cstdint>

namespace lumora {

namespace {

GLMesh createBuffers(const void* vertexData, GLsizeiptr vertexBytes, const void* indexData,
                     GLsizeiptr indexBytes, int stride,
                     std::initializer_list<MeshAttribute> attributes) {
    GLMesh mesh;
    glGenVertexArraysOES(1, &mesh.vertexArray);
    glBindVertexArrayOES(mesh.vertexArray);
    glGenBuffers(1, &mesh.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, vertexBytes, vertexData, GL_STATIC_DRAW);
    glGenBuffers(1, &mesh.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, indexData, GL_STATIC_DRAW);
    enableVertexAttributes(attributes, stride);
    glBindVertexArrayOES(0);
    return mesh;
}

}  // namespace

void enableVertexAttributes(std::initializer_list<MeshAttribute> attributes, int stride) {
    for (const MeshAttribute& a : attributes) {
        auto location = static_cast<GLuint>(a.location);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, a.components, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(static_cast<uintptr_t>(a.byteOffset)));
    }
}

void MeshTable::rebaseIndices(meshes::MeshTableData& table) {
    if (table.rebased) return;
    for (int i = 0; i < table.objectCount; ++i) {
        if (table.facesCount[i] <= 0) continue;
        uint32_t* first = table.indexes + table.indicesOffsetTable[i];
        auto offset = static_cast<uint32_t>(table.vertexOffsetTable[i]);
        for (int k = 0; k < 3 * table.facesCount[i]; ++k) first[k] += offset;
    }
    table.rebased = true;
}

GLMesh MeshTable::uploadWholeTable(meshes::MeshTableData& table,
                                   std::initializer_list<MeshAttribute> attributes) {
    rebaseIndices(table);
    int stride = table.floatsPerVertex * static_cast<int>(sizeof(float));
    GLMesh mesh = createBuffers(
        table.vertices, static_cast<GLsizeiptr>(table.totalVertices) * stride, table.indexes,
        static_cast<GLsizeiptr>(table.totalIndices) * sizeof(uint32_t), stride, attributes);
    mesh.wholeTable = true;
    return mesh;
}

GLMesh MeshTable::uploadObject(const meshes::MeshTableData& table, int object,
                               std::initializer_list<MeshAttribute> attributes) {
    int stride = table.floatsPerVertex * static_cast<int>(sizeof(float));
    const float* firstVertex =
        table.vertices +
        static_cast<size_t>(table.vertexOffsetTable[object]) * table.floatsPerVertex;
    const uint32_t* firstIndex = table.indexes + table.indicesOffsetTable[object];
    return createBuffers(firstVertex, static_cast<GLsizeiptr>(table.vertexCount[object]) * stride,
                         firstIndex,
                         static_cast<GLsizeiptr>(table.facesCount[object]) * 3 * sizeof(uint32_t),
                         stride, attributes);
}

void MeshTable::drawObject(const meshes::MeshTableData& table, const GLMesh& mesh, int object) {
    if (object < 0 || object >= table.objectCount || table.facesCount[object] <= 0) return;
    uintptr_t byteOffset =
        mesh.wholeTable
            ? static_cast<uintptr_t>(table.indicesOffsetTable[object]) * sizeof(uint32_t)
            : 0;
    glBindVertexArrayOES(mesh.vertexArray);
    glDrawElements(GL_TRIANGLES, 3 * table.facesCount[object], GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(byteOffset));
    glBindVertexArrayOES(0);
}

void MeshTable::deleteMesh(GLMesh& mesh) {
    if (mesh.vertexArray) glDeleteVertexArraysOES(1, &mesh.vertexArray);
    if (mesh.vertexBuffer) glDeleteBuffers(1, &mesh.vertexBuffer);
    if (mesh.indexBuffer) glDeleteBuffers(1, &mesh.indexBuffer);
    mesh = GLMesh{};
}

}  // namespace lumora
