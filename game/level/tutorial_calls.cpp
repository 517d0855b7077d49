/*
 * Forwards the playfield's calls to the tutorial manager, which is looked up afresh through
 * FTUE::Instance() on each call. No pointer is kept here, so calls take effect as soon as a
 * manager exists.
 */
#include "game/level/tutorial_calls.h"

#include "tutorial/game_tutorials/ftue.h"

namespace {
Kiln::FTUE::FTUEManager* TutorialManager() {
    FTUE* ftue = FTUE::Instance();
    return ftue ? ftue->Manager.get() : nullptr;
}
} // namespace

namespace TutorialCalls {

bool Evaluate(const std::string& expression) {
    auto* manager = TutorialManager();
    return manager && manager->EvaluateBoolean(expression);
}

void Trigger(const std::string& trigger) {
    if (auto* manager = TutorialManager()) manager->TriggerAction(trigger);
}

void SetData(const std::string& key, bool value) {
    if (auto* manager = TutorialManager()) manager->SetData(key, value);
}

} // namespace TutorialCalls
