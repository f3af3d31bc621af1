#pragma once
// Touches, the pan gesture and the home button, as the scene receives them. Positions are in
// view points (portrait, origin top-left); the mapper turns landscape window points into them.
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace lumora {

struct Point {
    float x = 0;
    float y = 0;
    bool operator==(const Point&) const = default;
};

struct Touch {
    long identifier = 0;
    Point location;          // view points
    Point previousLocation;  // view points
    double timestamp = 0;    // seconds on the loop clock
};

enum class GestureState { Possible = 0, Began = 1, Changed = 2, Ended = 3, Cancelled = 4 };

// The one pan gesture: translation since it began (or since the receiver last reset it) and
// velocity, both in view points.
class PanGestureRecognizer {
public:
    GestureState state() const { return state_; }
    Point translationInView() const { return translation_; }
    void setTranslation(Point translation) { translation_ = translation; }
    Point velocityInView() const { return velocity_; }
    Point locationInView() const { return location_; }

    // Driven by the input mapper.
    void update(GestureState state, Point translationDelta, Point velocity, Point location);

private:
    GestureState state_ = GestureState::Possible;
    Point translation_;
    Point velocity_;
    Point location_;
};

class TouchReceiver {
public:
    virtual ~TouchReceiver() = default;
    virtual void touchesBegan(const std::vector<Touch>& touches) = 0;
    virtual void touchesEnded(const std::vector<Touch>& touches) = 0;
    // A touch that turns into the pan is cancelled, as the platform's recogniser does.
    virtual void touchesCancelled(const std::vector<Touch>& /*touches*/) {}
    virtual void handlePan(PanGestureRecognizer& pan) = 0;
};

class HomeButtonReceiver {
public:
    virtual ~HomeButtonReceiver() = default;
    virtual void homeButtonPressed() = 0;
    virtual void homeButtonDoublePressed() = 0;
};

class TextReceiver {
public:
    virtual ~TextReceiver() = default;
    virtual void insertText(const std::string& text) = 0;  // "\n" for Return
    virtual void deleteBackward() = 0;
    // The keyboard's shift request: the next typed letter is capitalised while it is set.
    virtual bool shiftRequested() const { return false; }
};

// The keys the scene acts on besides typed text.
enum class Key { Left, Right, Up, Down, Tab, Escape, PageUp, PageDown, Return, Backspace, Delete };

// Keys that move or use the focus, and the wheel; they come before typed text.
class KeyReceiver {
public:
    virtual ~KeyReceiver() = default;
    // Whether the key was used; Return and Backspace that are not go on as typed text.
    virtual bool keyPressed(Key key) = 0;
    // Wheel notches at a view point; positive turns the ring as a leftward pan does.
    virtual void wheelTurned(Point viewPoint, float notches) = 0;
};

inline constexpr float kPanThresholdPoints = 10.0f;
inline constexpr double kDoublePressInterval = 0.35;

// Turns window events into touches, the pan and home presses. Window points are landscape
// points; the view is `viewWidth` points wide (320) and the view point of window point (X, Y)
// is (viewWidth - Y, X).
class InputMapper {
public:
    explicit InputMapper(float viewWidth = 320) : viewWidth_(viewWidth) {}

    void setTouchReceiver(TouchReceiver* receiver) { touchReceiver_ = receiver; }
    void setHomeButtonReceiver(HomeButtonReceiver* receiver) { homeReceiver_ = receiver; }
    void setTextReceiver(TextReceiver* receiver) { textReceiver_ = receiver; }
    void setKeyReceiver(KeyReceiver* receiver) { keyReceiver_ = receiver; }
    TextReceiver* textReceiver() const { return textReceiver_; }

    Point viewPointFromWindowPoint(Point window) const { return {viewWidth_ - window.y, window.x}; }
    Point windowPointFromViewPoint(Point view) const { return {view.y, viewWidth_ - view.x}; }

    void pointerDown(long id, Point windowPoint, double time);
    void pointerMove(long id, Point windowPoint, double time);
    void pointerUp(long id, Point windowPoint, double time);

    // A single press is reported at once; a second press within 0.35 s is the double press.
    void homeButton(double time);
    // Typed text: letters are capitalised while the receiver asks for shift.
    void typeText(const std::string& text);
    void returnKey();
    void backspaceKey();
    // Escape the key receiver does not take is the home button (twice within the interval,
    // the double press).
    void key(Key key, double time);
    // Wheel notches at a window point: vertical and horizontal wheels and smooth scrolling
    // alike, summed into whole notches.
    void wheel(Point windowPoint, float notches);

    bool panning() const { return panOwner_ >= 0; }

private:
    struct Tracked {
        Touch touch;
        Point startView;
        std::deque<std::pair<double, Point>> samples;  // recent view positions for velocity
    };
    Point velocityOf(const Tracked& tracked) const;
    void beginPan(Tracked& tracked, long id);

    float viewWidth_;
    TouchReceiver* touchReceiver_ = nullptr;
    HomeButtonReceiver* homeReceiver_ = nullptr;
    TextReceiver* textReceiver_ = nullptr;
    KeyReceiver* keyReceiver_ = nullptr;
    float wheelRemainder_ = 0;  // smooth scrolling's part of a notch not yet handed on
    std::map<long, Tracked> touches_;
    PanGestureRecognizer pan_;
    long panOwner_ = -1;
    Point panLastView_;
    double lastHomePress_ = -1e9;
};

}  // namespace lumora
