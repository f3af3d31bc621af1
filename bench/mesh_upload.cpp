// Start-up cost of turning every mesh table into GL buffers (headless context).
#include <benchmark/benchmark.h>

#include "OwnCacheHome.h"
#include "platform/GLContext.h"
#include "render/MeshTable.h"
#include "render/meshes/MeshTables.h"

using namespace lumora;

// Each iteration uploads all ten tables, waits for GL and deletes the meshes again, so the
// reported time covers the deletion as well as the upload.
static void BM_UploadAllMeshTables(benchmark::State& state) {
    auto context = HeadlessContext::create();
    // The uploads need a GL context, so without one the benchmark is reported as skipped.
    if (!context) {
        state.SkipWithError("no headless GL context");
        return;
    }
    using namespace meshes;
    const MeshTableData* tables[] = {
        &mainMeshTable,        &appsMenuMeshTable,   &dockMeshTable, &dockMenuMeshTable,
        &iconMeshTable,        &infoBarMeshTable,    &tabMeshTable,  &tabCalendarMeshTable,
        &tabSettingsMeshTable, &timeDisplayMeshTable};
    for (auto _ : state) {
        std::vector<GLMesh> uploaded;
        for (const MeshTableData* table : tables)
            uploaded.push_back(MeshTable::uploadWholeTable(*table, {{0, 3, 0}, {1, 3, 12}}));
        // GL may queue work and return early; waiting here charges the uploads to the iteration
        // that issued them.
        glFinish();
        // Deleted inside the loop so that meshes don't pile up over the iterations.
        for (GLMesh& mesh : uploaded) MeshTable::deleteMesh(mesh);
    }
}
BENCHMARK(BM_UploadAllMeshTables)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
