#pragma once
#include "engine/tween/tween.h"

namespace engine {

class AudioSource;

// Tweens the source's volume; the source is the target (Tweens::Kill(source) stops the fade).
Tween DOFade(AudioSource* source, float volume, float duration);

} // namespace engine
