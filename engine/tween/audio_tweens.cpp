#include "engine/tween/audio_tweens.h"

#include "engine/presentation/audio_source.h"
#include "engine/tween/tweens.h"

namespace engine {

Tween DOFade(AudioSource* source, float volume, float duration) {
    if (!source) return {};
    // The tween checks that its target lives before each write, so the raw pointer is safe.
    return Tweens::To([source] { return source->volume; }, [source](float v) { source->volume = v; }, volume,
                      duration)
        .SetTarget(source);
}

} // namespace engine
