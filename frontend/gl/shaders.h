#pragma once

// The renderer's GLSL ES 3.00 sources (the same text runs on WebGL 2).
namespace frontend::shaders {
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kRibbonVertex;
extern const char* const kRibbonFragment;
extern const char* const kLayerVertex;
extern const char* const kLayerFragment;
} // namespace frontend::shaders
