// The bursts' paths, apart from their drawing, so a renderer without the interface layer can use them.
#include "frontend/sdl/particle_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/presentation/particle_effect.h"

namespace frontend::particles {

namespace {

constexpr float kTau = 6.2831853f;

constexpr std::array<glm::vec4, 4> kSparkle{{
    {1.00f, 0.84f, 0.20f, 1.0f}, // gold
    {1.00f, 0.97f, 0.75f, 1.0f}, // pale gold
    {1.00f, 0.58f, 0.12f, 1.0f}, // orange
    {1.00f, 1.00f, 1.00f, 1.0f}, // white
}};
constexpr std::array<glm::vec4, 5> kConfetti{{
    {0.95f, 0.26f, 0.33f, 1.0f}, // red
    {1.00f, 0.80f, 0.15f, 1.0f}, // yellow
    {0.20f, 0.75f, 0.40f, 1.0f}, // green
    {0.25f, 0.60f, 1.00f, 1.0f}, // blue
    {0.85f, 0.40f, 0.95f, 1.0f}, // violet
}};

// How a style moves, in spans (the burst's size on screen) per second.
struct Motion {
    float minSpeed, extraSpeed;
    float lift;    // added upward speed
    float drag;    // per second
    float gravity; // downward, per second squared
    int starEvery; // every n-th particle is a star
};
Motion MotionOf(BurstStyle style) {
    return style == BurstStyle::Sparkle ? Motion{1.6f, 1.8f, 0.4f, 3.0f, 1.4f, 3}
                                        : Motion{1.2f, 1.6f, 1.2f, 2.0f, 2.2f, 6};
}

// A fixed stream of numbers per particle (splitmix64): the burst never draws from the game's source.
struct Stream {
    std::uint64_t state;
    float Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<float>(z >> 40) / static_cast<float>(1u << 24); // [0, 1)
    }
};

} // namespace

std::span<const glm::vec4> Colors(BurstStyle style) {
    if (style == BurstStyle::Sparkle) return kSparkle;
    return kConfetti;
}

std::optional<double> BurstAge(const engine::ParticleEffect& effect) {
    if (effect.playCount() <= 0 || effect.cleared() || !effect.isActiveAndEnabled()) return std::nullopt;
    const double age = engine::Engine::Current().time().unscaledTime - effect.playedAt();
    if (age < 0.0 || age >= kLifetime) return std::nullopt;
    return age;
}

std::optional<Particle> ParticleAt(BurstStyle style, int playCount, int index, double age, glm::vec2 origin,
                                   float span) {
    Stream random{(static_cast<std::uint64_t>(static_cast<std::uint32_t>(playCount)) << 32) ^
                  static_cast<std::uint32_t>(index) ^ (style == BurstStyle::Sparkle ? 0u : 0x5A5A5A5Au)};
    const Motion m = MotionOf(style);
    const float life = static_cast<float>(kLifetime) * (0.65f + 0.35f * random.Next());
    const float t = static_cast<float>(age);
    if (t < 0.0f || t >= life) return std::nullopt;

    // Evenly round the circle with some jitter, so no burst comes out lopsided.
    const float heading = kTau * (static_cast<float>(index) + 0.8f * random.Next()) / kPerBurst;
    const glm::vec2 direction{std::cos(heading), std::sin(heading)};
    const float speed = m.minSpeed + m.extraSpeed * random.Next();
    const glm::vec2 velocity = direction * speed + glm::vec2(0.0f, m.lift);
    // Thrown from somewhere over the emitter's area, not a single point.
    const glm::vec2 start = direction * (0.25f * random.Next());
    const float travelled = (1.0f - std::exp(-m.drag * t)) / m.drag;
    const glm::vec2 offset = start + velocity * travelled - glm::vec2(0.0f, 0.5f * m.gravity * t * t);

    const std::span<const glm::vec4> colors = Colors(style);
    glm::vec4 color =
        colors[static_cast<std::size_t>(random.Next() * static_cast<float>(colors.size())) % colors.size()];
    const float fade = std::clamp((life - t) / (0.5f * life), 0.0f, 1.0f); // the last half of its life
    color.a *= fade;
    const float grain = std::clamp(span * 0.09f, 3.0f, 9.0f) * (0.7f + 0.6f * random.Next());
    const float spin = (random.Next() - 0.5f) * 12.0f;
    return Particle{origin + offset * span, grain * (1.0f - 0.35f * t / life),
                    kTau * random.Next() + spin * t, color, index % m.starEvery == 0};
}

} // namespace frontend::particles
