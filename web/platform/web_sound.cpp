#include "web/platform/web_sound.h"

#include <algorithm>

#include "engine/core/engine.h"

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
    if (open_) follower_.Update(*this);
}

bool WebSound::Running() const {
    return cw_audio_running() != 0;
}

bool WebSound::Playing(int voice) const {
    return cw_audio_playing(voice) != 0;
}

void WebSound::Stop(int voice) {
    cw_audio_stop(voice);
}

// The page keeps a voice until it is stopped, also one that ended by itself.
void WebSound::Ended(int voice) {
    cw_audio_stop(voice);
}

void WebSound::SetVolume(int voice, float volume) {
    cw_audio_volume(voice, std::clamp(volume, 0.0f, 1.0f));
}

} // namespace web
