/*
 * Tests the built-in mesh tables and the code that prepares them for drawing. The tables store
 * vertices and indices of many objects back to back, with indices counted from the object's own
 * first vertex; rebasedIndices turns these into indices for the whole table. The first tests check
 * offsets, counts and the extents of shapes against label positions. Later ones cover rebasing,
 * giving a table's memory pages back to the system, the cell arithmetic of the shape sheets and,
 * where LUMORA_MESHGEN is defined, the generator's repeatability.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "layout/RingPlacement.h"
#include "render/MeshTable.h"
#include "render/ShapeSheetCell.h"
#include "render/meshes/MeshTables.h"

using namespace lumora;
using meshes::MeshTableData;

namespace {

// What a table is expected to hold, written out by hand so that a table with objects lost or a
// changed vertex layout fails here.
struct TableCase {
    const MeshTableData* table;
    int objects;
    int floatsPerVertex;
};

std::vector<TableCase> allTables() {
    using namespace meshes;
    return {{&mainMeshTable, 226, 6},        {&appsMenuMeshTable, 1, 11},
            {&dockMeshTable, 10, 11},        {&dockMenuMeshTable, 3, 11},
            {&iconMeshTable, 3, 11},         {&infoBarMeshTable, 16, 11},
            {&tabMeshTable, 10, 8},          {&tabCalendarMeshTable, 7, 11},
            {&tabSettingsMeshTable, 14, 11}, {&timeDisplayMeshTable, 1, 11}};
}

}  // namespace

TEST(MeshTables, HaveTheirObjectsRunningSumOffsetsAndObjectLocalIndices) {
    for (const TableCase& c : allTables()) {
        const MeshTableData& t = *c.table;
        SCOPED_TRACE(t.name);
        ASSERT_EQ(t.objectCount, c.objects);
        EXPECT_EQ(t.floatsPerVertex, c.floatsPerVertex);
        int vertices = 0, indices = 0;
        for (int i = 0; i < t.objectCount; ++i) {
            // Offsets count vertices, not floats, and indices, not triangles. An object with 4
            // vertices and 2 faces moves the next object's offsets on by 4 and 6.
            EXPECT_EQ(t.vertexOffsetTable[i], vertices) << "object " << i;
            EXPECT_EQ(t.indicesOffsetTable[i], indices) << "object " << i;
            EXPECT_GT(t.facesCount[i], 0) << "object " << i;
            // Local indices must stay below the object's own vertex count; a larger one would
            // reach into the next object's vertices after rebasing.
            for (int k = 0; k < 3 * t.facesCount[i]; ++k)
                ASSERT_LT(t.indexes[indices + k], static_cast<uint32_t>(t.vertexCount[i]))
                    << "object " << i;
            vertices += t.vertexCount[i];
            indices += 3 * t.facesCount[i];
        }
        EXPECT_EQ(t.totalVertices, vertices);
        EXPECT_EQ(t.totalIndices, indices);
    }
}

TEST(MeshTables, MainTableShapesCarryTheirLabelOnTheirUpperPart) {
    // A shape is at most 0.28 across, centred 0.20 up in its own frame (0.15 above the item's
    // origin, the node being drawn 0.05 lower); its name's baseline, 0.20 above the item's
    // origin, lies on the shape's upper half.
    const MeshTableData& t = meshes::mainMeshTable;
    // Converts the baseline from the item's frame to the shape's own. With the node drawn 0.05
    // lower, 0.20 becomes 0.25, which lies between a shape's middle near 0.20 and its top near
    // 0.34.
    const float labelBaseline = 0.20f - RingPlacement::kNodeOffset;
    // The first 202 of the table's 226 objects are the shapes; the rest are not held to these
    // bounds.
    for (int shape = 0; shape < 202; ++shape) {
        float lowX = 1e9f, highX = -1e9f, lowY = 1e9f, highY = -1e9f;
        // The offset is in vertices, so it is multiplied by the 6 floats of a vertex, of which x
        // and y come first.
        const float* v = t.vertices + t.vertexOffsetTable[shape] * 6;
        for (int i = 0; i < t.vertexCount[shape]; ++i, v += 6) {
            lowX = std::min(lowX, v[0]);
            highX = std::max(highX, v[0]);
            lowY = std::min(lowY, v[1]);
            highY = std::max(highY, v[1]);
        }
        EXPECT_GE(lowX, -0.141f) << "shape " << shape;
        EXPECT_LE(highX, 0.141f) << "shape " << shape;
        EXPECT_GE(lowY, 0.059f) << "shape " << shape;
        EXPECT_LE(highY, 0.341f) << "shape " << shape;
        // Only the longer side has to reach the full size, so narrow and flat shapes pass too.
        EXPECT_GT(std::max(highX - lowX, highY - lowY), 0.27f) << "shape " << shape;
        EXPECT_LE((lowY + highY) / 2, labelBaseline) << "shape " << shape;
        EXPECT_GE(highY, labelBaseline) << "shape " << shape;
    }
}

TEST(MeshTables, IconBodyCarriesItsLabelOnItsUpperPart) {
    // Frame and face stand 0.15 above the item's origin; the label's baseline (0.15) lies on
    // the picture, below its top.
    const MeshTableData& t = meshes::iconMeshTable;
    for (int object : {0, 1}) {
        float lowY = 1e9f, highY = -1e9f;
        // Vertices of this table have 11 floats, so the stride differs from the main table's 6.
        const float* v = t.vertices + t.vertexOffsetTable[object] * 11;
        for (int i = 0; i < t.vertexCount[object]; ++i, v += 11) {
            lowY = std::min(lowY, v[1]);
            highY = std::max(highY, v[1]);
        }
        EXPECT_NEAR((lowY + highY) / 2, 0.15f, 1e-3) << "object " << object;
        EXPECT_GT(highY, 0.22f) << "object " << object;
    }
}

TEST(MeshTable, RebasingAddsEachOffsetOnceAndSkipsObjectsWithoutTriangles) {
    // Three objects: 1 triangle over 3 vertices, none over 2 vertices, 2 triangles over 4.
    const int32_t faces[] = {1, 0, 2}, counts[] = {3, 2, 4}, vertexOffsets[] = {0, 3, 5},
                  indexOffsets[] = {0, 3, 3};
    const float records[9 * 6] = {};
    const uint32_t indexes[] = {0, 1, 2, 0, 1, 2, 0, 2, 3};
    const MeshTableData t{"test",       3,       6,       faces, counts, vertexOffsets,
                          indexOffsets, records, indexes, 9,     9};
    // The last object's vertices start at 5, so its 0, 1, 2 and 0, 2, 3 become 5, 6, 7 and 5, 7,
    // 8. The middle object adds no indices, which is why it shares the index offset 3 with the
    // last one.
    const std::vector<uint32_t> expected = {0, 1, 2, 5, 6, 7, 5, 7, 8};
    EXPECT_EQ(MeshTable::rebasedIndices(t), expected);
    // Had the first call changed the table in place, the second would add the offset again and
    // give 10 where 5 is expected.
    EXPECT_EQ(MeshTable::rebasedIndices(t), expected) << "the table's own indices stay as they are";
}

TEST(MeshTable, DockObjectOneIndexesItsOwnVerticesAfterRebasing) {
    const MeshTableData& dock = meshes::dockMeshTable;
    const std::vector<uint32_t> rebased = MeshTable::rebasedIndices(dock);
    ASSERT_EQ(rebased.size(), size_t(dock.totalIndices));
    EXPECT_GE(rebased[dock.indicesOffsetTable[1]],
              static_cast<uint32_t>(dock.vertexOffsetTable[1]));
    // Object 0 starts at vertex 0, so rebasing must leave its indices unchanged.
    for (int k = 0; k < 3 * dock.facesCount[0]; ++k) EXPECT_EQ(rebased[k], dock.indexes[k]);
    for (uint32_t index : rebased) ASSERT_LT(index, static_cast<uint32_t>(dock.totalVertices));
}

// How many of the whole pages inside [data, data + bytes) this process has mapped (the present
// bit of /proc/self/pagemap), and how many there are.
std::pair<size_t, size_t> mappedPages(const void* data, size_t bytes) {
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    // The start is rounded up and the end down, because a page at the edge may also hold other
    // data. With 4096-byte pages, 10000 bytes from address 5000 give from = 2 and to = 3, one
    // whole page.
    const uintptr_t from = (reinterpret_cast<uintptr_t>(data) + page - 1) / page;
    const uintptr_t to = (reinterpret_cast<uintptr_t>(data) + bytes) / page;
    std::FILE* pagemap = std::fopen("/proc/self/pagemap", "rb");
    size_t mapped = 0;
    // pagemap has one 8-byte entry per virtual page, so the page number times 8 is the file
    // position, and the top bit says whether the page is present. If the file cannot be opened the
    // count stays 0, which the caller's check before the release then reports.
    for (uintptr_t at = from; pagemap && at < to; ++at) {
        uint64_t entry = 0;
        if (std::fseek(pagemap, long(at * sizeof entry), SEEK_SET) == 0 &&
            std::fread(&entry, sizeof entry, 1, pagemap) == 1) {
            mapped += entry >> 63;
        }
    }
    if (pagemap) std::fclose(pagemap);
    // A range without a whole page can leave to below from, and the unsigned difference would wrap
    // to a huge count.
    return {mapped, size_t(to > from ? to - from : 0)};
}

// A table's records and indices are unmapped and read back as they were.
TEST(MeshTable, ReleasedPagesReadBackTheSame) {
    const MeshTableData& main = meshes::mainMeshTable;
    const size_t recordBytes = size_t(main.totalVertices) * 6 * sizeof(float);
    const size_t indexBytes = size_t(main.totalIndices) * sizeof(uint32_t);
    // Making these copies also reads the tables through, so their pages are in memory when the
    // checks below expect some to be mapped.
    const std::vector<float> records(main.vertices, main.vertices + recordBytes / sizeof(float));
    const std::vector<uint32_t> indices(main.indexes, main.indexes + main.totalIndices);
    ASSERT_GT(mappedPages(main.vertices, recordBytes).first, 0u);
    ASSERT_GT(mappedPages(main.indexes, indexBytes).first, 0u);

    MeshTable::releaseAllPages();
    // The counts have to be taken before the comparisons, since reading the tables brings their
    // pages back in.
    EXPECT_EQ(mappedPages(main.vertices, recordBytes).first, 0u);
    EXPECT_EQ(mappedPages(main.indexes, indexBytes).first, 0u);
    EXPECT_TRUE(std::equal(records.begin(), records.end(), main.vertices));
    EXPECT_TRUE(std::equal(indices.begin(), indices.end(), main.indexes));
}

TEST(ShapeSheetCell, PlacesShapesRowByRowNineToARowEightyOneToASheet) {
    struct Case {
        int shape, sheet, column, row;
    };
    // Shape 201 is on sheet 201 / 81 = 2 with 39 left over, hence row 39 / 9 = 4 and column 39 % 9
    // = 3. Its offsetU is 3 x 112 / 1024 = 0.328125.
    for (Case c : {Case{0, 0, 0, 0}, Case{80, 0, 8, 8}, Case{81, 1, 0, 0}, Case{201, 2, 3, 4}}) {
        ShapeSheetCell cell = shapeSheetCell(c.shape);
        EXPECT_EQ(cell.sheet, c.sheet) << c.shape;
        EXPECT_EQ(cell.column, c.column) << c.shape;
        EXPECT_EQ(cell.row, c.row) << c.shape;
        EXPECT_FLOAT_EQ(cell.offsetU(), c.column * 112.0f / 1024.0f) << c.shape;
        EXPECT_FLOAT_EQ(cell.offsetV(), c.row * 112.0f / 1024.0f) << c.shape;
    }
}

#ifdef LUMORA_MESHGEN
namespace {
// A file that cannot be opened reads as an empty string, so a missing twin differs from a
// generated file that has content.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

TEST(MeshGenerator, WritesTheSameBytesOnEveryRun) {
    auto base =
        std::filesystem::temp_directory_path() /
        ("lumora-meshgen-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // A failed command below ends the test before its own clean-up, so output left from such a run
    // is cleared first.
    std::filesystem::remove_all(base);
    for (const char* run : {"a", "b"}) {
        std::string command =
            std::string(LUMORA_MESHGEN) + " " + (base / run).string() + " " + LUMORA_ICON_FONT;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    int files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(base / "a" / "render" / "meshes")) {
        auto twin = base / "b" / "render" / "meshes" / entry.path().filename();
        EXPECT_EQ(readAll(entry.path()), readAll(twin)) << entry.path().filename();
        ++files;
    }
    // Without this count, an empty output directory would pass as identical.
    EXPECT_EQ(files, 10);
    std::filesystem::remove_all(base);
}
#endif
