#pragma once
// What a TextInput reports to the menu that owns it. The shift flags are written under the
// text input's lock; the delegate reads them in its frame update under its own lock and, when
// updateShift is set, calls TextInput::setShift(needsShift) and clears updateShift.

namespace lumora {

class TextInputDelegate {
public:
    virtual ~TextInputDelegate() = default;
    virtual void returnPressed() = 0;
    virtual void maxTextLengthExceeded() = 0;
    virtual bool needsShift() const = 0;
    virtual void setNeedsShift(bool needsShift) = 0;
    virtual bool updateShift() const = 0;
    virtual void setUpdateShift(bool updateShift) = 0;
};

}  // namespace lumora
