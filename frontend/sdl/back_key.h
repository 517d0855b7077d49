#pragma once

namespace frontend {

// The back key (Escape): closes the popup drawn on top; true (leave the game) only when no popup is open.
// A popup that only its own buttons close stays, and so does the game.
bool BackKeyLeavesGame();

} // namespace frontend
