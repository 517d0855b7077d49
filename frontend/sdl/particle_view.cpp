/*
 * Turns a burst of an effect into filled quads. DrawBurst asks BurstAge whether a burst still
 * shows and passes the play count and age to DrawBurstAt, which works out each particle afresh
 * through ParticleAt and hands it to DrawParticle. Nothing is kept here between frames.
 */
#include "frontend/sdl/particle_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/presentation/particle_effect.h"
#include "frontend/sdl/draw_context.h"

namespace frontend::particles {

namespace {

void DrawParticle(DrawContext& dc, const Particle& p) {
    const glm::vec2 along{std::cos(p.angle), std::sin(p.angle)};
    const glm::vec2 across{-along.y, along.x};
    const float half = p.size * 0.5f;
    if (!p.star) {
        // Sums of the two unit axes point at the corners: size 10 gives half 5, so the corners lie
        // 5 along each axis and the sides are 10 long.
        const glm::vec2 a = (along + across) * half, b = (along - across) * half;
        const glm::vec2 corners[4] = {p.position + a, p.position + b, p.position - a, p.position - b};
        dc.FillQuad(corners, p.color);
        return;
    }
    // Two thin diamonds crossed: a four-pointed star.
    const float point = half * 1.6f, waist = half * 0.4f;
    // The second pass swaps the axes. At size 10 each diamond reaches 8 from the centre along its
    // long axis and 2 along the other.
    for (const auto& [x, y] : {std::pair{along, across}, std::pair{across, along}}) {
        const glm::vec2 corners[4] = {p.position + x * point, p.position + y * waist, p.position - x * point,
                                      p.position - y * waist};
        dc.FillQuad(corners, p.color);
    }
}

} // namespace

void DrawBurstAt(DrawContext& dc, BurstStyle style, int playCount, double age, glm::vec2 origin, float span,
                 float alpha) {
    if (alpha <= 0.0f) return;
    for (int i = 0; i < kPerBurst; ++i)
        if (std::optional<Particle> p = ParticleAt(style, playCount, i, age, origin, span)) {
            p->color.a *= alpha;
            DrawParticle(dc, *p);
        }
}

void DrawBurst(DrawContext& dc, const engine::ParticleEffect& effect, BurstStyle style, glm::vec2 origin,
               float span, float alpha) {
    if (const std::optional<double> age = BurstAge(effect))
        DrawBurstAt(dc, style, effect.playCount(), *age, origin, span, alpha);
}

} // namespace frontend::particles
