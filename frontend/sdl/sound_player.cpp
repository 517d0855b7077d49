/*
 * Plays the engine's sounds on SDL_mixer channels. Update lets the follower work through this
 * object's voice methods, which translate voice numbers to channels; Play gets its samples from
 * Clip, which keeps what it loads until the destructor. If the device did not open, Update and the
 * destructor do nothing.
 */
#include "frontend/sdl/sound_player.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/engine.h"

namespace frontend {

namespace {
// SDL_mixer's full volume is 128, so 0.5 gives 64; a fraction is cut off.
int MixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME);
}
} // namespace

SoundPlayer::SoundPlayer(std::string contentDir) : contentDir_(std::move(contentDir)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error_ = std::string("no sound: ") + SDL_GetError();
        return;
    }
    // At most 32 sounds play at once; with all channels busy, Play returns 0.
    Mix_AllocateChannels(32);
    open_ = true;
}

SoundPlayer::~SoundPlayer() {
    if (!open_) return;
    // Stops every channel before the chunks they may be playing are freed.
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
    // A failed load is stored as null too, so each missing name is searched for and warned about
    // once.
    clips_.emplace(name, chunk);
    return chunk;
}

void SoundPlayer::Update() {
    if (open_) follower_.Update(*this);
}

// Voices are mixer channels + 1, so 0 stays "none".
int SoundPlayer::Play(const std::string& clip, bool loop, float volume) {
    Mix_Chunk* chunk = Clip(clip);
    // Channel -1 asks for the first free one; a loop count of -1 repeats without end and 0 plays
    // once.
    const int channel = chunk ? Mix_PlayChannel(-1, chunk, loop ? -1 : 0) : -1;
    if (channel < 0) return 0;
    // A channel keeps the volume of its previous sound, so each start sets it.
    Mix_Volume(channel, MixVolume(volume));
    return channel + 1;
}

bool SoundPlayer::Playing(int voice) const {
    return Mix_Playing(voice - 1) != 0;
}

void SoundPlayer::Stop(int voice) {
    Mix_HaltChannel(voice - 1);
}

void SoundPlayer::SetVolume(int voice, float volume) {
    Mix_Volume(voice - 1, MixVolume(volume));
}

} // namespace frontend
