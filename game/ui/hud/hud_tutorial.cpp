/*
 * Treats a tutorial as leading while an FTUE instance exists, has its Manager and is not
 * completed.
 */
#include "game/ui/hud/hud_tutorial.h"

#include "tutorial/game_tutorials/ftue.h"

namespace HudTutorial {

bool Leading() {
    const FTUE* ftue = FTUE::Instance();
    return ftue && ftue->Manager && !ftue->Completed();
}

} // namespace HudTutorial
