#include "frontend/sdl/sound_player.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/presentation/audio_source.h"

namespace frontend {

namespace {
int MixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}
} // namespace

SoundPlayer::SoundPlayer(std::string contentDir) : contentDir_(std::move(contentDir)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error_ = std::string("no sound: ") + SDL_GetError();
        return;
    }
    Mix_AllocateChannels(32);
    open_ = true;
}

SoundPlayer::~SoundPlayer() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : clips_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SoundPlayer::Clip(const std::string& name) {
    if (name.empty()) return nullptr;
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    // Names come from templates: keep them inside the audio folder (sub-folders such as "UI/" allowed).
    const bool safe =
        name.find("..") == std::string::npos && name.front() != '/' && name.find('\\') == std::string::npos;
    const std::filesystem::path file = std::filesystem::path(contentDir_) / "Audio" / (name + ".wav");
    std::error_code ec;
    if (safe && std::filesystem::is_regular_file(file, ec)) chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk)
        engine::Engine::Current().log().Warning("[AUDIO] No sound clip \"{0}\" ({1})", name, file.string());
    clips_.emplace(name, chunk);
    return chunk;
}

void SoundPlayer::Update() {
    if (!open_) return;
    for (auto& [id, tracked] : sources_)
        tracked.seen = false;
    for (const engine::AudioSource* source :
         engine::Engine::Current().FindObjectsOfType<engine::AudioSource>()) {
        Tracked& tracked = sources_[source->instanceId()];
        tracked.seen = true;
        const bool audible = source->enabled() && !source->mute;
        // A channel may have been handed to another clip once this one ended.
        const bool ours = tracked.channel >= 0 && Mix_Playing(tracked.channel);
        if (ours && (!audible || !source->isPlaying() || source->playCount() != tracked.playCount)) {
            Mix_HaltChannel(tracked.channel);
            tracked.channel = -1;
        } else if (!ours) {
            tracked.channel = -1;
        }
        // A looping source (the music) comes back when unmuted; a clip plays once per Play.
        const bool wanted = source->loop || tracked.playCount != source->playCount();
        if (audible && source->isPlaying() && tracked.channel < 0 && wanted) {
            if (Mix_Chunk* chunk = Clip(source->clip))
                tracked.channel = Mix_PlayChannel(-1, chunk, source->loop ? -1 : 0);
        }
        tracked.playCount = source->playCount();
        if (tracked.channel >= 0) Mix_Volume(tracked.channel, MixVolume(source->volume));

        const auto& shots = source->oneShots();
        const std::uint64_t fresh =
            std::min<std::uint64_t>(shots.total() - tracked.oneShots, shots.entries().size());
        for (std::size_t i = shots.entries().size() - fresh; i < shots.entries().size(); ++i) {
            const auto& shot = shots.entries()[i];
            if (shot.muted || !audible) continue;
            if (Mix_Chunk* chunk = Clip(shot.clip)) {
                const int channel = Mix_PlayChannel(-1, chunk, 0);
                if (channel >= 0) Mix_Volume(channel, MixVolume(source->volume * shot.volumeScale));
            }
        }
        tracked.oneShots = shots.total();
    }
    for (auto it = sources_.begin(); it != sources_.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        if (it->second.channel >= 0 && Mix_Playing(it->second.channel)) Mix_HaltChannel(it->second.channel);
        it = sources_.erase(it);
    }
}

} // namespace frontend
