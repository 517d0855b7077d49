#pragma once
#include <functional>
#include <string>
#include <unordered_map>

#include "frontend/sdl/painter.h"

namespace frontend {

// Reads an image file into pixels; empty when it can't.
using ImageDecoder = std::function<RgbaImage(const std::string& file)>;

// Images named by widgets, read once from content/Sprites/<name>.png (through the platform's decoder) and
// made textures of the painter that first asks. A name without a file is remembered as missing, so its
// widget draws as a plain coloured shape.
class SpriteCache {
public:
    SpriteCache(std::string contentDir, ImageDecoder decode)
        : contentDir_(std::move(contentDir)), decode_(std::move(decode)) {}
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    PaintTexture Find(Painter& painter, const std::string& sprite);

private:
    std::string contentDir_;
    ImageDecoder decode_;
    Painter* painter_ = nullptr;
    std::unordered_map<std::string, PaintTexture> textures_;
};

} // namespace frontend
