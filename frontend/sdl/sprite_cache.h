#pragma once
#include <SDL.h>

#include <string>
#include <unordered_map>

namespace frontend {

// Images named by widgets, read once from content/Sprites/<name>.png. A name without a file is
// remembered as missing, so its widget draws as a plain coloured shape.
class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, std::string contentDir);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    SDL_Texture* Find(const std::string& sprite);

private:
    SDL_Renderer* renderer_;
    std::string contentDir_;
    std::unordered_map<std::string, SDL_Texture*> textures_;
};

} // namespace frontend
