#pragma once
// A question waiting for a yes or a no (the host's uninstall question): a small plate over the
// menus with what it is about, the question and two buttons. It only reports the answer.
#include <string>

#include "menus/Menu.h"

namespace lumora {

class QuestionMenu : public Menu {
public:
    enum Answer { kNothing = 0, kYes = 1, kNo = 2 };
    enum ButtonBox { kYesBox = 1, kNoBox = 2 };

    QuestionMenu(const std::string& subject, const std::string& question, const std::string& yes,
                 const std::string& no);

    // Points in landscape screen points (x 0 ... 480 or 568, y 0 at the top ... 320).
    void beganTapAtLocation(float x, float y);
    Answer endedTap();
    void panning();
    // Whether the button's box, as drawn, takes the point.
    bool buttonContains(ButtonBox box, float x, float y) const;

private:
    ButtonBox touched_ = kYesBox;
    bool touching_ = false;
};

}  // namespace lumora
