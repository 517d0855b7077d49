/*
 * Reads and writes boolean tutorial variables through the controller's Manager, looking the
 * controller up on each call so that no pointer to it is kept.
 */
#include "game/ui/tutorial/tutorial_flags.h"

#include <string>

#include "tutorial/game_tutorials/ftue.h"

namespace TutorialFlags {

bool Get(std::string_view name) {
    FTUE* ftue = FTUE::Instance();
    return ftue && ftue->Manager && ftue->Manager->EvaluateBoolean(std::string(name));
}

void Set(std::string_view name, bool value) {
    FTUE* ftue = FTUE::Instance();
    if (ftue && ftue->Manager) ftue->Manager->SetData(std::string(name), value);
}

const void* Owner() {
    return FTUE::Instance();
}

} // namespace TutorialFlags
