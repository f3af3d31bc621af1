#pragma once
// Base of the full-screen menus: a textured plate, a list of flat boxes and a list of captions,
// drawn together with the menu's opacity. A subclass fills the lists in its constructor and
// changes them (box kinds, caption texts, the drawn windows) under the menu's lock; the draw
// copies what it needs under the same lock, so another thread may change a menu while the main
// thread draws it.
#include <cstddef>
#include <glm/glm.hpp>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "menus/MenuLayer.h"
#include "platform/GL.h"

namespace lumora {

class ProgramInfo;
struct MenuState;

// Box kinds: 0 solid black, 1 half-transparent black, 2 black fading out downwards,
// 3 grey 0.5 at 0.35, 4 grey 0.75 at 0.5.
struct MenuBox {
    float x = 0;
    float y = 0;
    float halfWidth = 0;
    float halfHeight = 0;
    int kind = 0;
    bool operator==(const MenuBox&) const = default;
};

struct MenuText {
    float x = 0;  // centre or left edge, by justification
    float y = 0;  // baseline
    float size = 0;
    glm::vec4 color{0, 0, 0, 1};
    int justification = 1;  // 1 centred on x, anything else starts at x
    std::string text;
};

class Menu : public MenuLayer {
public:
    static constexpr float kDefaultHalfWidth = 1.052f;
    static constexpr float kTallDefaultHalfWidth = 1.2448633f;  // 1.052 x 568 / 480
    static constexpr float kDefaultHalfHeight = 0.7013333f;
    static constexpr float kDefaultZPosition = -1.1f;
    // How long a name field's cursor stays shown, then hidden.
    static constexpr float kCursorBlinkSeconds = 0.6f;

    // ---- Class level ----
    // Everything menus share (menus/MenuState.h).
    static MenuState& classState();
    // Builds the five quads and names the plate picture (decoded when first drawn); needs a
    // current context and the MenuShader's attribute locations (its program loaded).
    static void setupVerticesAndTexture(const std::string& plateImagePath);
    static void cleanupVerticesAndTexture();
    static void setProgramInfosWithMenuProgramInfo(const ProgramInfo* menuProgram);
    // The camera the menus draw with; the controller keeps the matrix, menus read through it.
    static void setPtrToProjectionMatrix(const glm::mat4* projection);
    // The main screen's height in points; 568 is a tall screen with longer menus.
    static void setScreenHeight(int points);
    static int screenHeight();
    static bool isTallScreen();
    // The first value on a 480-point screen, the second on a tall one.
    static float byScreen(float shortValue, float tallValue);
    // "<resource dir>/menubg-long.png" on a tall screen, else ".../menubg.png".
    static std::string plateImagePathForScreenHeight(int points);
    // The plate picture, decoded on the first call after setupVerticesAndTexture.
    static GLuint backgroundTexture();
    // A box's opacity by its kind; none for a kind outside 0 ... 4 (such a box is not drawn).
    static std::optional<float> boxOpacity(int kind, float menuOpacity);

    // ---- Instances ----
    Menu();  // the default plate for the screen height set above
    Menu(float transparency, float width, float height, float zPosition);
    ~Menu() override = default;
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // Draws the plate, the drawn boxes and the drawn captions with the depth test off (it is
    // on again afterwards). Draws nothing before the program and camera are set.
    void display() override;

    float width() const { return width_; }
    float height() const { return height_; }
    float zPosition() const { return zPosition_; }

    // Copies taken under the lock, for drawing and inspection.
    std::vector<MenuBox> drawnBoxes() const;
    std::vector<MenuText> drawnTexts() const;
    MenuBox box(size_t index) const;
    MenuText text(size_t index) const;
    size_t totalNumMenuBoxes() const;
    size_t totalNumMenuTexts() const;

protected:
    // The lists are allocated once here; the drawn windows start as the whole lists.
    void setLists(std::vector<MenuBox> boxes, std::vector<MenuText> texts);
    // Each takes the lock; out-of-range indices and windows are ignored.
    void setDrawnWindows(size_t firstBox, size_t boxCount, size_t firstText, size_t textCount);
    void setBoxKind(size_t index, int kind);
    // Draws one box with the program the plate draw selected.
    void displayMenuBox(const MenuBox& box) const;

    // For changes that must happen together; callers touch the lists only while holding it.
    std::unique_lock<std::mutex> lockMenu() const { return std::unique_lock(mutex_); }
    // Unlocked helpers for use while holding lockMenu().
    void setDrawnWindowsLocked(size_t firstBox, size_t boxCount, size_t firstText,
                               size_t textCount);
    std::vector<MenuBox> menuBoxArray;
    std::vector<MenuText> menuTextArray;

private:
    void displayPlate() const;
    void displayCaption(const MenuText& caption) const;

    float width_;
    float height_;
    float zPosition_;
    size_t curMenuBoxIndex_ = 0;
    size_t numMenuBoxes_ = 0;
    size_t curMenuTextIndex_ = 0;
    size_t numMenuTexts_ = 0;
    mutable std::mutex mutex_;
};

}  // namespace lumora
