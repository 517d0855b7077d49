#include "game/ui/hud/hud_tutorial.h"

#include "tutorial/game_tutorials/ftue.h"

namespace {
Kiln::FTUE::FTUEManager* Manager() {
    FTUE* ftue = FTUE::Instance();
    return ftue ? ftue->Manager.get() : nullptr;
}
} // namespace

namespace HudTutorial {

bool Evaluate(const std::string& expression) {
    auto* manager = Manager();
    return manager && manager->EvaluateBoolean(expression);
}

void Trigger(const std::string& trigger) {
    if (auto* manager = Manager()) manager->TriggerAction(trigger);
}

void SetData(const std::string& key, bool value) {
    if (auto* manager = Manager()) manager->SetData(key, value);
}

void MarkOnce(const std::string& key) {
    if (!Evaluate(key)) SetData(key, true);
}

} // namespace HudTutorial
