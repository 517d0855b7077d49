#include "frontend/sdl/sprite_cache.h"

#include <SDL_image.h>

#include <filesystem>

namespace frontend {

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string contentDir)
    : renderer_(renderer), contentDir_(std::move(contentDir)) {}

SpriteCache::~SpriteCache() {
    for (auto& [name, texture] : textures_)
        if (texture) SDL_DestroyTexture(texture);
}

SDL_Texture* SpriteCache::Find(const std::string& sprite) {
    if (sprite.empty()) return nullptr;
    if (auto it = textures_.find(sprite); it != textures_.end()) return it->second;
    SDL_Texture* texture = nullptr;
    // Names are resource names: keep them inside the sprites folder.
    const bool safe = sprite.find("..") == std::string::npos && sprite.front() != '/';
    const std::filesystem::path file = std::filesystem::path(contentDir_) / "Sprites" / (sprite + ".png");
    std::error_code ec;
    if (safe && std::filesystem::is_regular_file(file, ec)) {
        texture = IMG_LoadTexture(renderer_, file.string().c_str());
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    textures_.emplace(sprite, texture);
    return texture;
}

} // namespace frontend
