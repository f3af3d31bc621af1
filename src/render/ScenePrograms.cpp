/*
 * Declares the inputs of the scene's fourteen shader programs and creates, loads and deletes them
 * as a group. Each small function ties one shader's base name and input names to slots of the
 * process-wide location tables. The records are created first, then loaded through a list of
 * pointers to them, and deletion walks that same list. Input names recur across programs but slots
 * do not, so one program's locations never overwrite another's.
 */
#include "render/ScenePrograms.h"

#include "base/Paths.h"
#include "render/ShaderLoader.h"

namespace lumora {
namespace {

// The enumerator's type selects the Variable constructor and with it the kind, so an entry cannot
// land in the wrong list. Attributes and uniforms have separate tables, which is why TorusPosition
// and TorusModelViewProjectionMatrix can both be slot 0.
ProgramInfo torusProgram() {
    return {"TorusShader",
            {{AttributeSlot::TorusPosition, "position"},
             {AttributeSlot::TorusNormal, "normal"},
             {UniformSlot::TorusModelViewProjectionMatrix, "modelViewProjectionMatrix"},
             {UniformSlot::TorusNormalMatrix, "normalMatrix"}}};
}

ProgramInfo nodeProgram() {
    return {"NodeShader",
            {{AttributeSlot::NodePosition, "position"},
             {AttributeSlot::NodeNormal, "normal"},
             {UniformSlot::NodeModelViewProjectionMatrix, "modelViewProjectionMatrix"},
             {UniformSlot::NodeNormalMatrix, "normalMatrix"},
             {UniformSlot::NodeInputColor, "inputColor"},
             {UniformSlot::NodeLighten, "lighten"}}};
}

// Takes attribute slots 4 to 7 and uniform slots 6 to 12. The spare slots follow in both tables,
// so the text program starts at 10 and 15.
ProgramInfo iconProgram() {
    return {"IconShader",
            {{AttributeSlot::IconPosition, "position"},
             {AttributeSlot::IconNormal, "normal"},
             {AttributeSlot::IconTexCoordIn, "texCoordIn"},
             {AttributeSlot::IconColor, "color"},
             {UniformSlot::IconModelViewProjectionMatrix, "modelViewProjectionMatrix"},
             {UniformSlot::IconNormalMatrix, "normalMatrix"},
             {UniformSlot::IconInputColor, "inputColor"},
             {UniformSlot::IconIsFront, "isFront"},
             {UniformSlot::IconTexOffset, "texOffset"},
             {UniformSlot::IconTexScale, "texScale"},
             {UniformSlot::IconTexture, "texture"}}};
}

ProgramInfo textProgram() {
    return {"TextShader",
            {{AttributeSlot::TextPosition, "position"},
             {AttributeSlot::TextNormal, "normal"},
             {AttributeSlot::TextTexCoordIn, "texCoordIn"},
             {UniformSlot::TextModelViewProjectionMatrix, "modelViewProjectionMatrix"},
             {UniformSlot::TextNormalMatrix, "normalMatrix"},
             {UniformSlot::TextColor, "textColor"},
             {UniformSlot::TextAlpha, "alpha"},
             {UniformSlot::TextTexOffset, "texOffset"},
             {UniformSlot::TextTexScale, "texScale"},
             {UniformSlot::TextTexture, "texture"},
             {UniformSlot::TextFade, "fade"}}};
}

// Fifth in load order, yet its attribute slots 19 to 22 come after the dock's 16 to 18: slot
// numbers and load order are independent.
ProgramInfo menuProgram() {
    return {"MenuShader",
            {{AttributeSlot::MenuPosition, "position"},
             {AttributeSlot::MenuNormal, "normal"},
             {AttributeSlot::MenuTexCoordIn, "texCoordIn"},
             {AttributeSlot::MenuColor, "color"},
             {UniformSlot::MenuModelViewProjectionMatrix, "modelViewProjectionMatrix"},
             {UniformSlot::MenuNormalMatrix, "normalMatrix"},
             {UniformSlot::MenuAlpha, "alpha"},
             {UniformSlot::MenuTexture, "texture"},
             {UniformSlot::MenuIsTextured, "isTextured"}}};
}

ProgramInfo torusTextureProgram() {
    return {"TorusTextureShader",
            {{AttributeSlot::TorusTexturePosition, "position"},
             {AttributeSlot::TorusTextureNormal, "normal"},
             {AttributeSlot::TorusTextureTexCoordIn, "texCoordIn"},
             {UniformSlot::TorusTextureModelViewProjectionMatrix, "modelViewProjectionMatrix"},
             {UniformSlot::TorusTextureNormalMatrix, "normalMatrix"},
             {UniformSlot::TorusTextureTexture, "texture"},
             {UniformSlot::TorusTextureExtraAlpha, "extraAlpha"}}};
}

// Shares its shader input names with the tab extras program, but each has its own slots: "alpha"
// is uniform slot 29 here and 45 there. Drawing code must use the enumerators of the program it
// has bound.
ProgramInfo dockProgram() {
    return {"DockShader",
            {{AttributeSlot::DockPosition, "position"},
             {AttributeSlot::DockNormal, "normal"},
             {AttributeSlot::DockColor, "color"},
             {UniformSlot::DockModelViewProjectionMatrix, "modelViewProjectionMatrix"},
             {UniformSlot::DockNormalMatrix, "normalMatrix"},
             {UniformSlot::DockAlpha, "alpha"},
             {UniformSlot::DockIsPressed, "isPressed"}}};
}

// The one program without a normal or a normal matrix.
ProgramInfo statusBarCoverProgram() {
    return {"StatusBarCoverShader",
            {{AttributeSlot::StatusBarCoverPosition, "position"},
             {UniformSlot::StatusBarCoverModelViewProjectionMatrix, "modelViewProjectionMatrix"}}};
}

ProgramInfo timeDisplayProgram() {
    return {"TimeDisplayShader",
            {{AttributeSlot::TimeDisplayPosition, "position"},
             {AttributeSlot::TimeDisplayNormal, "normal"},
             {AttributeSlot::TimeDisplayColor, "color"},
             {UniformSlot::TimeDisplayModelViewProjectionMatrix, "modelViewProjectionMatrix"},
             {UniformSlot::TimeDisplayNormalMatrix, "normalMatrix"}}};
}

// viewXAxis has uniform slot 65 while the other tab uniforms have 39 to 42. A program's slots need
// not be adjacent, because each is reached through its own enumerator.
ProgramInfo tabProgram() {
    return {"TabShader",
            {{AttributeSlot::TabPosition, "position"},
             {AttributeSlot::TabNormal, "normal"},
             {UniformSlot::TabModelViewProjectionMatrix, "modelViewProjectionMatrix"},
             {UniformSlot::TabNormalMatrix, "normalMatrix"},
             {UniformSlot::TabColor1, "color1"},
             {UniformSlot::TabColor2, "color2"},
             {UniformSlot::TabViewXAxis, "viewXAxis"}}};
}

ProgramInfo tabExtrasProgram() {
    return {"TabExtrasShader",
            {{AttributeSlot::TabExtrasPosition, "position"},
             {AttributeSlot::TabExtrasNormal, "normal"},
             {AttributeSlot::TabExtrasColor, "color"},
             {UniformSlot::TabExtrasModelViewProjectionMatrix, "modelViewProjectionMatrix"},
             {UniformSlot::TabExtrasNormalMatrix, "normalMatrix"},
             {UniformSlot::TabExtrasAlpha, "alpha"},
             {UniformSlot::TabExtrasIsPressed, "isPressed"}}};
}

ProgramInfo boxTextureProgram() {
    return {"BoxTextureShader",
            {{AttributeSlot::BoxTexturePosition, "position"},
             {AttributeSlot::BoxTextureNormal, "normal"},
             {AttributeSlot::BoxTextureTexCoordIn, "texCoordIn"},
             {UniformSlot::BoxTextureModelViewProjectionMatrix, "modelViewProjectionMatrix"},
             {UniformSlot::BoxTextureNormalMatrix, "normalMatrix"},
             {UniformSlot::BoxTextureAlpha, "alpha"},
             {UniformSlot::BoxTextureTexture, "texture"}}};
}

// Has the inputs of the box texture program plus texOffset, texScale and isPressed, all under
// separate slots, so setting a uniform through the other program's slot would use the wrong
// location.
ProgramInfo boxSubTextureProgram() {
    return {"BoxSubTextureShader",
            {{AttributeSlot::BoxSubTexturePosition, "position"},
             {AttributeSlot::BoxSubTextureNormal, "normal"},
             {AttributeSlot::BoxSubTextureTexCoordIn, "texCoordIn"},
             {UniformSlot::BoxSubTextureModelViewProjectionMatrix, "modelViewProjectionMatrix"},
             {UniformSlot::BoxSubTextureNormalMatrix, "normalMatrix"},
             {UniformSlot::BoxSubTextureTexture, "texture"},
             {UniformSlot::BoxSubTextureTexOffset, "texOffset"},
             {UniformSlot::BoxSubTextureTexScale, "texScale"},
             {UniformSlot::BoxSubTextureAlpha, "alpha"},
             {UniformSlot::BoxSubTextureIsPressed, "isPressed"}}};
}

ProgramInfo infoBarProgram() {
    return {"InfoBarShader",
            {{AttributeSlot::InfoBarPosition, "position"},
             {AttributeSlot::InfoBarNormal, "normal"},
             {AttributeSlot::InfoBarColor, "color"},
             {UniformSlot::InfoBarModelViewProjectionMatrix, "modelViewProjectionMatrix"},
             {UniformSlot::InfoBarNormalMatrix, "normalMatrix"},
             {UniformSlot::InfoBarAlpha, "alpha"},
             {UniformSlot::InfoBarIsBattery, "isBattery"},
             {UniformSlot::InfoBarBatteryColor, "batteryColor"},
             {UniformSlot::InfoBarDirectLight, "directLight"},
             {UniformSlot::InfoBarIsPressed, "isPressed"}}};
}

}  // namespace

// The pointers refer to this object's own members, so they must not outlive it and do not follow a
// copy. An array longer than the list would end in null pointers, which the loops below
// dereference; a shorter one does not compile. A new program therefore needs an entry here as well
// as in createScenePrograms.
std::array<ProgramInfo*, ScenePrograms::kCount> ScenePrograms::inLoadOrder() {
    return {&torus,        &node,       &icon,           &textLabel,   &menu,
            &torusTexture, &dock,       &statusBarCover, &timeDisplay, &tab,
            &tabExtras,    &boxTexture, &boxSubTexture,  &infoBar};
}

// Records are matched to members by position and all have the same type, so two swapped calls
// would still compile and give a member another program's shader and slots.
ScenePrograms createScenePrograms() {
    return {torusProgram(),         nodeProgram(),           iconProgram(),
            textProgram(),          menuProgram(),           torusTextureProgram(),
            dockProgram(),          statusBarCoverProgram(), timeDisplayProgram(),
            tabProgram(),           tabExtrasProgram(),      boxTextureProgram(),
            boxSubTextureProgram(), infoBarProgram()};
}

// A program that fails to load does not stop the others; it is just left out of the count. If two
// of the fourteen fail, the result is 12, so a caller sees that something is missing but not which
// program.
int loadScenePrograms(ScenePrograms& programs, const std::string& resourceDirectory) {
    int loaded = 0;
    for (ProgramInfo* info : programs.inLoadOrder()) {
        if (loadShadersWithProgramInfo(*info, resourceDirectory)) ++loaded;
    }
    return loaded;
}

int loadScenePrograms(ScenePrograms& programs) {
    return loadScenePrograms(programs, Paths::resourceDirectory());
}

// The records keep their names and slots, and the location tables keep their old values, so a
// location read after this says nothing about whether its program still exists. Builds still
// waiting for a first use are dropped too.
void deleteScenePrograms(ScenePrograms& programs) {
    for (ProgramInfo* info : programs.inLoadOrder()) info->deleteProgram();
}

}  // namespace lumora
