/*
 * Hands the press to the popups and reports whether none was open.
 */
#include "frontend/sdl/back_key.h"

#include "game/ui/widgets/modal_popup.h"

namespace frontend {

bool BackKeyLeavesGame() {
    return ModalPopup::PressBack() == BackPress::NothingOpen;
}

} // namespace frontend
