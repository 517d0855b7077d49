/*
 * Plays a named clip through the audio source on the main HUD's object, looked up at every call;
 * an empty name, no HUD or no source means silence.
 */
#include "game/ui/hud/hud_sounds.h"

#include "engine/core/game_object.h"
#include "engine/presentation/audio_source.h"
#include "game/state/lazy.h"
#include "game/ui/hud/main_hud.h"

namespace HudSounds {

void Play(const std::string& clip) {
    if (clip.empty()) return;
    auto* hud = Lazy::mainHud.As<MainHud>();
    if (auto* source = hud ? hud->gameObject()->GetComponent<engine::AudioSource>() : nullptr)
        source->PlayOneShot(clip);
}

} // namespace HudSounds
