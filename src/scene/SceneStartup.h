#pragma once
// The ordered start-up of the drawing classes' class-level state (programs handed over, font,
// meshes, textures, host and camera pointers) and its mirror for unloading, in reverse order.
// The controller runs it at load and unload; GL test fixtures run the steps they need.
#include <cstddef>
#include <glm/glm.hpp>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace lumora {

class Host;
struct ScenePrograms;

// What the steps hand to the drawing classes; the pointers must outlive the loaded steps.
struct SceneStartupContext {
    const ScenePrograms* programs = nullptr;
    Host* host = nullptr;
    const glm::mat4* projection = nullptr;  // the camera the menus draw with
    int viewHeight = 568;                   // points; 568 is a tall screen
    std::string glyphSheetPath;             // rasterised once, then read from here
};

// The steps, in start-up order.
enum class StartupStep {
    Programs,
    Host,
    Text,
    Menus,
    Dock,
    GlyphSheet,
    Icons,
    Tabs,
    Overlays,
    Camera,
    OrganizerAndDockChooser,
};
inline constexpr size_t kStartupStepCount = 11;

struct SceneStartupStep {
    StartupStep step;
    void (*load)(const SceneStartupContext& context);
    void (*unload)(const SceneStartupContext& context);
};

// One entry per step, in start-up order.
std::span<const SceneStartupStep> sceneStartupSteps();

class SceneStartup {
public:
    SceneStartup() = default;
    explicit SceneStartup(SceneStartupContext context) : context_(std::move(context)) {}
    ~SceneStartup() { unload(); }
    SceneStartup(const SceneStartup&) = delete;
    SceneStartup& operator=(const SceneStartup&) = delete;

    SceneStartupContext& context() { return context_; }
    // Loads the given steps that are not loaded yet, in start-up order.
    void load(std::initializer_list<StartupStep> steps);
    // Unloads every loaded step, the last loaded first.
    void unload();
    bool loaded(StartupStep step) const;

private:
    SceneStartupContext context_;
    std::vector<const SceneStartupStep*> loaded_;
};

}  // namespace lumora
