/*
 * Empties the registry's references; the objects they point at aren't destroyed.
 */
#include "game/state/lazy.h"

void Lazy::Reset() {
    gameManager.reset();
    for (LazyEntry* entry : {&mainCameraTransform, &mainCamera, &mainHudCanvas, &PlayField, &packagePlayer,
                             &mainHud, &LineDrawer})
        entry->Clear();
}
