#pragma once
// The slots of the process-wide attribute and uniform location tables (render/ProgramInfo.h):
// one enumerator per shader input of the scene's programs, named after its program and input.
// The scene's program table (render/ScenePrograms.cpp) binds every input to its enumerator;
// these numbers are written nowhere else.
namespace lumora {

enum class AttributeSlot : int {
    TorusPosition = 0,
    TorusNormal = 1,
    NodePosition = 2,
    NodeNormal = 3,
    IconPosition = 4,
    IconNormal = 5,
    IconTexCoordIn = 6,
    IconColor = 7,
    Spare1 = 8,  // not bound to any program
    Spare2 = 9,  // not bound to any program
    TextPosition = 10,
    TextNormal = 11,
    TextTexCoordIn = 12,
    TorusTexturePosition = 13,
    TorusTextureNormal = 14,
    TorusTextureTexCoordIn = 15,
    DockPosition = 16,
    DockNormal = 17,
    DockColor = 18,
    MenuPosition = 19,
    MenuNormal = 20,
    MenuTexCoordIn = 21,
    MenuColor = 22,
    StatusBarCoverPosition = 23,
    TimeDisplayPosition = 24,
    TimeDisplayNormal = 25,
    TimeDisplayColor = 26,
    TabPosition = 27,
    TabNormal = 28,
    TabExtrasPosition = 29,
    TabExtrasNormal = 30,
    TabExtrasColor = 31,
    BoxTexturePosition = 32,
    BoxTextureNormal = 33,
    BoxTextureTexCoordIn = 34,
    BoxSubTexturePosition = 35,
    BoxSubTextureNormal = 36,
    BoxSubTextureTexCoordIn = 37,
    InfoBarPosition = 38,
    InfoBarNormal = 39,
    InfoBarColor = 40,
    Count = 41,
};

enum class UniformSlot : int {
    TorusModelViewProjectionMatrix = 0,
    TorusNormalMatrix = 1,
    NodeModelViewProjectionMatrix = 2,
    NodeNormalMatrix = 3,
    NodeInputColor = 4,
    NodeLighten = 5,
    IconModelViewProjectionMatrix = 6,
    IconNormalMatrix = 7,
    IconInputColor = 8,
    IconIsFront = 9,
    IconTexOffset = 10,
    IconTexScale = 11,
    IconTexture = 12,
    Spare1 = 13,  // not bound to any program
    Spare2 = 14,  // not bound to any program
    TextModelViewProjectionMatrix = 15,
    TextNormalMatrix = 16,
    TextColor = 17,
    TextAlpha = 18,
    TextTexOffset = 19,
    TextTexScale = 20,
    TextTexture = 21,
    TextFade = 22,
    TorusTextureModelViewProjectionMatrix = 23,
    TorusTextureNormalMatrix = 24,
    TorusTextureTexture = 25,
    TorusTextureExtraAlpha = 26,
    DockModelViewProjectionMatrix = 27,
    DockNormalMatrix = 28,
    DockAlpha = 29,
    DockIsPressed = 30,
    MenuModelViewProjectionMatrix = 31,
    MenuNormalMatrix = 32,
    MenuAlpha = 33,
    MenuTexture = 34,
    MenuIsTextured = 35,
    StatusBarCoverModelViewProjectionMatrix = 36,
    TimeDisplayModelViewProjectionMatrix = 37,
    TimeDisplayNormalMatrix = 38,
    TabModelViewProjectionMatrix = 39,
    TabNormalMatrix = 40,
    TabColor1 = 41,
    TabColor2 = 42,
    TabExtrasModelViewProjectionMatrix = 43,
    TabExtrasNormalMatrix = 44,
    TabExtrasAlpha = 45,
    TabExtrasIsPressed = 46,
    BoxTextureModelViewProjectionMatrix = 47,
    BoxTextureNormalMatrix = 48,
    BoxTextureAlpha = 49,
    BoxTextureTexture = 50,
    BoxSubTextureModelViewProjectionMatrix = 51,
    BoxSubTextureNormalMatrix = 52,
    BoxSubTextureTexture = 53,
    BoxSubTextureTexOffset = 54,
    BoxSubTextureTexScale = 55,
    BoxSubTextureAlpha = 56,
    BoxSubTextureIsPressed = 57,
    InfoBarModelViewProjectionMatrix = 58,
    InfoBarNormalMatrix = 59,
    InfoBarAlpha = 60,
    InfoBarIsBattery = 61,
    InfoBarBatteryColor = 62,
    InfoBarDirectLight = 63,
    InfoBarIsPressed = 64,
    TabViewXAxis = 65,  // the view's x axis in clip space, for the slab's gradient
    Count = 66,
};

constexpr int slotIndex(AttributeSlot slot) {
    return static_cast<int>(slot);
}
constexpr int slotIndex(UniformSlot slot) {
    return static_cast<int>(slot);
}

// The slots that no program binds.
inline constexpr AttributeSlot kSpareAttributeSlots[] = {AttributeSlot::Spare1,
                                                         AttributeSlot::Spare2};
inline constexpr UniformSlot kSpareUniformSlots[] = {UniformSlot::Spare1, UniformSlot::Spare2};

}  // namespace lumora
