/*
 * Finds a sprite's texture by name, decoding the file and making the texture on the first request.
 * The destructor gives the textures back through the remembered painter, which must therefore
 * outlive the cache.
 */
#include "frontend/sdl/sprite_cache.h"

#include <filesystem>

namespace frontend {

SpriteCache::~SpriteCache() {
    if (painter_)
        for (auto& [name, texture] : textures_)
            painter_->DropTexture(texture);
}

PaintTexture SpriteCache::Find(Painter& painter, const std::string& sprite) {
    if (sprite.empty()) return 0;
    if (auto it = textures_.find(sprite); it != textures_.end()) return it->second;
    PaintTexture texture = 0;
    // Names are resource names: keep them inside the sprites folder.
    const bool safe = sprite.find("..") == std::string::npos && sprite.front() != '/';
    const std::filesystem::path file = std::filesystem::path(contentDir_) / "Sprites" / (sprite + ".png");
    std::error_code ec;
    if (safe && std::filesystem::is_regular_file(file, ec)) {
        texture = painter.MakeTexture(decode_(file.string()));
        painter_ = &painter;
    }
    // Zero is stored as well, so a name that gave no texture is not tried again.
    textures_.emplace(sprite, texture);
    return texture;
}

} // namespace frontend
