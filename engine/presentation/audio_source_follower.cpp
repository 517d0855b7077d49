/*
 * Compares each audio source with what was last done for it and turns the difference into voice
 * calls. An entry per source, keyed by instance id, holds its voice and the play count and
 * one-shot total already handled. Entries whose source no longer turns up are dropped at the end
 * of the pass.
 */
#include "engine/presentation/audio_source_follower.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/presentation/audio_source.h"

namespace engine {

void AudioSourceFollower::Update(AudioVoices& voices) {
    const bool running = voices.Running();
    for (auto& [id, tracked] : sources_)
        tracked.seen = false;
    for (const AudioSource* source : Engine::Current().FindObjectsOfType<AudioSource>()) {
        Tracked& tracked = sources_[source->instanceId()];
        tracked.seen = true;
        const bool audible = running && source->enabled() && !source->mute;
        const bool ours = tracked.voice != 0 && voices.Playing(tracked.voice);
        // A changed play count means Play was called again: the old voice stops here and the clip
        // can start anew further down in the same pass.
        if (ours && (!audible || !source->isPlaying() || source->playCount() != tracked.playCount)) {
            voices.Stop(tracked.voice);
            tracked.voice = 0;
        } else if (!ours && tracked.voice) {
            voices.Ended(tracked.voice);
            tracked.voice = 0;
        }
        // A looping source comes back when unmuted; a clip plays once per Play.
        const bool wanted = source->loop || tracked.playCount != source->playCount();
        if (audible && source->isPlaying() && !tracked.voice && wanted)
            tracked.voice = voices.Play(source->clip, source->loop, source->volume);
        // Taken over even when nothing was started, so a non-looping clip played while muted does
        // not sound late after unmuting.
        tracked.playCount = source->playCount();
        if (tracked.voice) voices.SetVolume(tracked.voice, source->volume);

        const auto& shots = source->oneShots();
        // The log may have dropped entries since the last pass: with 300 new shots and 256 kept,
        // fresh is 256. With 10 kept and 3 new, the loop starts at index 7.
        const std::uint64_t fresh =
            std::min<std::uint64_t>(shots.total() - tracked.oneShots, shots.entries().size());
        for (std::size_t i = shots.entries().size() - fresh; i < shots.entries().size(); ++i) {
            const auto& shot = shots.entries()[i];
            if (!shot.muted && audible) voices.Play(shot.clip, false, source->volume * shot.volumeScale);
        }
        tracked.oneShots = shots.total();
    }
    for (auto it = sources_.begin(); it != sources_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        if (const int voice = it->second.voice) {
            if (voices.Playing(voice))
                voices.Stop(voice);
            else
                voices.Ended(voice);
        }
        it = sources_.erase(it);
    }
}

} // namespace engine
