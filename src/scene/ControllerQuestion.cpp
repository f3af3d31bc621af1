// The host's open question (the uninstall's) shown over the scene and the menus: while it shows
// it takes every touch, Return answers yes and the home button (Escape) no. An answer given
// elsewhere (a script's "confirm") takes it away.
#include "host/Host.h"
#include "menus/QuestionMenu.h"
#include "scene/LumoraViewController.h"

namespace lumora {

void LumoraViewController::followHostQuestion() {
    const std::optional<Host::Question> open =
        environment_.host ? environment_.host->openQuestion() : std::nullopt;
    if (!open) {
        question_.reset();
        return;
    }
    if (question_ && question_->text(0).text == open->subject &&
        question_->text(1).text == open->text) {
        return;
    }
    question_ = std::make_unique<QuestionMenu>(open->subject, open->text, open->yes, open->no);
    question_->setFinishedFadingIn(true);
}

bool LumoraViewController::questionTakesTouches(const std::vector<Touch>& touches, bool began) {
    if (!question_) return false;
    for (const Touch& touch : touches) {
        const Point p = scenePoint(touch.location);
        if (began) {
            question_->beganTapAtLocation(p.x, p.y);
        } else if (const QuestionMenu::Answer answer = question_->endedTap()) {
            answerHostQuestion(answer == QuestionMenu::kYes);
        }
    }
    return true;
}

bool LumoraViewController::answerHostQuestion(bool yes) {
    if (!question_) return false;
    question_.reset();
    if (environment_.host) environment_.host->answerQuestion(yes);
    followHostQuestion();  // the answer may open the next question
    return true;
}

void LumoraViewController::drawHostQuestion() const {
    if (question_) question_->display();
}

std::string LumoraViewController::hostQuestionSubject() const {
    return question_ ? question_->text(0).text : std::string();
}

}  // namespace lumora
