#pragma once
// What the scene asks of every full-screen menu and of the running-apps overlay: each is drawn
// over the scene at the opacity its fade has reached, learns when the fade-in has ended, and
// may move by itself between frames.
namespace lumora {

class MenuLayer {
public:
    virtual ~MenuLayer() = default;
    MenuLayer(const MenuLayer&) = delete;
    MenuLayer& operator=(const MenuLayer&) = delete;

    virtual void display() = 0;
    // The layer's own motion (lists, cursors, cross-fades); its fade is the scene's.
    virtual void updateSinceLastUpdate(float) {}

    float backgroundTransparency() const { return backgroundTransparency_; }
    void setBackgroundTransparency(float transparency) { backgroundTransparency_ = transparency; }
    bool finishedFadingIn() const { return finishedFadingIn_; }
    void setFinishedFadingIn(bool finished) { finishedFadingIn_ = finished; }

protected:
    explicit MenuLayer(float transparency) : backgroundTransparency_(transparency) {}

    float backgroundTransparency_;  // read by the drawing of the subclasses
    bool finishedFadingIn_ = false;
};

}  // namespace lumora
