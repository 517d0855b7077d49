#include "web/platform/web_sound.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/presentation/audio_source.h"

extern "C" {
int cw_audio_open();
int cw_audio_running();
int cw_audio_play(const char* path, int loop, float volume);
void cw_audio_stop(int voice);
void cw_audio_volume(int voice, float volume);
int cw_audio_playing(int voice);
}

namespace web {

WebSound::WebSound(std::string audioFolder) : folder_(std::move(audioFolder)), open_(cw_audio_open() != 0) {}

int WebSound::Play(const std::string& clip, bool loop, float volume) {
    // Names come from templates: keep them inside the audio folder (sub-folders such as "UI/" allowed).
    if (clip.empty() || clip.find("..") != std::string::npos || clip.front() == '/') return 0;
    const int voice =
        cw_audio_play((folder_ + "/" + clip + ".wav").c_str(), loop ? 1 : 0, std::clamp(volume, 0.0f, 1.0f));
    if (!voice && missing_.insert(clip).second)
        engine::Engine::Current().log().Warning("[AUDIO] No sound clip \"{0}\"", clip);
    return voice;
}

void WebSound::Update() {
    if (!open_) return;
    const bool running = cw_audio_running() != 0;
    for (auto& [id, tracked] : sources_)
        tracked.seen = false;
    for (const engine::AudioSource* source :
         engine::Engine::Current().FindObjectsOfType<engine::AudioSource>()) {
        Tracked& tracked = sources_[source->instanceId()];
        tracked.seen = true;
        const bool audible = running && source->enabled() && !source->mute;
        const bool ours = tracked.voice != 0 && cw_audio_playing(tracked.voice);
        if (ours && (!audible || !source->isPlaying() || source->playCount() != tracked.playCount)) {
            cw_audio_stop(tracked.voice);
            tracked.voice = 0;
        } else if (!ours && tracked.voice) {
            cw_audio_stop(tracked.voice);
            tracked.voice = 0;
        }
        const bool wanted = source->loop || tracked.playCount != source->playCount();
        if (audible && source->isPlaying() && !tracked.voice && wanted)
            tracked.voice = Play(source->clip, source->loop, source->volume);
        tracked.playCount = source->playCount();
        if (tracked.voice) cw_audio_volume(tracked.voice, std::clamp(source->volume, 0.0f, 1.0f));

        const auto& shots = source->oneShots();
        const std::uint64_t fresh =
            std::min<std::uint64_t>(shots.total() - tracked.oneShots, shots.entries().size());
        for (std::size_t i = shots.entries().size() - fresh; i < shots.entries().size(); ++i) {
            const auto& shot = shots.entries()[i];
            if (shot.muted || !audible) continue;
            const int voice = Play(shot.clip, false, source->volume * shot.volumeScale);
            (void)voice; // a one-shot ends by itself
        }
        tracked.oneShots = shots.total();
    }
    for (auto it = sources_.begin(); it != sources_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        if (it->second.voice) cw_audio_stop(it->second.voice);
        it = sources_.erase(it);
    }
}

} // namespace web
