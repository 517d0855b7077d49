/*
 * Plays a clip by looking up the current playfield, so callers need no pointer to it; without one,
 * nothing sounds.
 */
#include "game/level/playfield_sounds.h"

#include "engine/presentation/audio_source.h"
#include "game/level/packaging_playfield.h"
#include "game/state/lazy.h"

namespace PlayfieldSounds {

void PlayOneShot(const std::string& clip) {
    if (clip.empty()) return;
    auto* playfield = Lazy::PlayField.As<PackagingPlayfield>();
    if (playfield && playfield->soundSource) playfield->soundSource->PlayOneShot(clip);
}

} // namespace PlayfieldSounds
