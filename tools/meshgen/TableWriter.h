#pragma once
// Writes one mesh table as a C++ source file of the seven arrays plus its MeshTableData.
#include <string>
#include <vector>

#include "Mesh.h"

namespace meshgen {

struct Table {
    std::string prefix;        // "" for the main table
    std::string dataName;      // name of the MeshTableData object, e.g. dockMeshTable
    int floatsPerVertex = 11;  // 11: full record, 8: position normal uv, 6: position normal
    std::vector<Mesh> objects;
};

// The source text; floats carry seven significant digits.
std::string tableSource(const Table& table);
// Writes the file only when its content changed, so that rebuilds stay incremental.
bool writeIfChanged(const std::string& path, const std::string& content);

}  // namespace meshgen
