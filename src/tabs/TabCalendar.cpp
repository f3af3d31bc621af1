// The calendar tab's class state, mesh upload and touches.
#include "tabs/TabCalendar.h"

#include "render/ProgramInfo.h"
#include "text/TextLabel.h"

namespace lumora {

// The state is made on the first call and shared by all calendar tabs.
TabCalendar::ClassState& TabCalendar::classState() {
    static ClassState state;
    return state;
}

void TabCalendar::setProgramInfosWithTabExtrasProgramInfo(const ProgramInfo* tabExtrasProgram) {
    // The pointer is kept, not owned, so the program must outlive its use here. While it is null
    // displayTabContents draws nothing.
    classState().tabExtrasProgram = tabExtrasProgram;
}

void TabCalendar::setProjectionMatrix(const glm::mat4& projectionMatrix) {
    classState().projectionMatrix = projectionMatrix;
}

void TabCalendar::initCalendarVertices() {
    // Records of 11 floats: position, normal, texture coordinates (unused), colour.
    constexpr int kFloatBytes = sizeof(float);
    // Offsets are in bytes: the normal starts at 12 and the colour at 32, which steps over the two
    // texture coordinates at 24.
    classState().calendarMesh = MeshTable::uploadWholeTable(
        meshes::tabCalendarMeshTable,
        {{attributeLocation(AttributeSlot::TabExtrasPosition), 3, 0},
         {attributeLocation(AttributeSlot::TabExtrasNormal), 3, 3 * kFloatBytes},
         {attributeLocation(AttributeSlot::TabExtrasColor), 3, 8 * kFloatBytes}});
}

void TabCalendar::cleanupCalendarVertices() {
    MeshTable::deleteMesh(classState().calendarMesh);
}

TabCalendar::TabCalendar(float x, float y, float z) : Tab(TabKind::Calendar, x, y, z) {}

// Defined here, where TextLabel is a complete type; the header only declares it, and the
// unique_ptr members need the full type to delete their labels.
TabCalendar::~TabCalendar() = default;

void TabCalendar::startedTouchingAtLocation(float x, float y) {
    calendar_.startedTouchingAtLocation(x, y, motion().expanded, Tab::longScreenTouchOffsetY());
}

// The months scroll up and down only, so the sideways part and the point itself are dropped.
void TabCalendar::pannedWithOffset(float, float offsetY, float, float) {
    calendar_.pannedWithOffset(offsetY);
}

void TabCalendar::endedPanWithVel(float, float velocityY) {
    calendar_.endedPanWithVel(velocityY);
}

}  // namespace lumora
