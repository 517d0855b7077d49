#pragma once
#include <string>

// One-shot sounds of the playfield's shared sound source; nothing when no playfield or clip is set.
namespace PlayfieldSounds {
void PlayOneShot(const std::string& clip);
} // namespace PlayfieldSounds
