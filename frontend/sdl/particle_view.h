#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <span>

namespace engine {
class ParticleEffect;
}

namespace frontend {

class DrawContext;

// The key's gold sparkle, or the many-coloured confetti of a finished level or a dock's new look.
enum class BurstStyle { Sparkle, Confetti };

// One particle of a burst at one moment of its life, on screen.
struct Particle {
    glm::vec2 position; // screen points, bottom-left origin
    float size;         // pixels across
    float angle;        // radians
    glm::vec4 color;    // faded by its age
    bool star;          // a four-pointed star, else a square
};

// Every Play of a particle effect throws one burst of small squares and stars outward from where it stands;
// they fall and fade over their life. Each particle's path is a fixed function of the effect's play count,
// its index and its age on the engine's clock: the same game time draws the same picture, in the window,
// a screenshot or a replay, and drawing takes nothing from the game's random source.
namespace particles {

inline constexpr int kPerBurst = 48;
inline constexpr double kLifetime = 1.2; // seconds the longest-lived particle shows

// Seconds since the effect's last burst began, while any of it still shows.
std::optional<double> BurstAge(const engine::ParticleEffect& effect);
// The particle `index` of burst `playCount` at `age`, thrown from `origin` with a spread of about `span`
// pixels; nothing once it has died out.
std::optional<Particle> ParticleAt(BurstStyle style, int playCount, int index, double age, glm::vec2 origin,
                                   float span);
std::span<const glm::vec4> Colors(BurstStyle style);

// Draws burst `playCount` at `age` seconds, from `origin` with a spread of about `span` pixels.
void DrawBurstAt(DrawContext& dc, BurstStyle style, int playCount, double age, glm::vec2 origin, float span,
                 float alpha = 1.0f);
// Draws what shows of the effect's burst; `alpha` fades it as a whole (a canvas group's).
void DrawBurst(DrawContext& dc, const engine::ParticleEffect& effect, BurstStyle style, glm::vec2 origin,
               float span, float alpha = 1.0f);

} // namespace particles

} // namespace frontend
