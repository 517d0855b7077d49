/*
 * Takes shapes in screen space, where y runs up, and hands them to the painter in output pixels.
 * Points and rectangles are converted through one shared mapping, which keeps shapes, textures and
 * clips aligned. The larger shapes rest on the smaller: outlines are made of lines, lines of one
 * colour are quads, and a circle is a full pie. A quad that turns out upright becomes a plain
 * rectangle fill; the rest goes out as indexed triangles.
 */
#include "frontend/sdl/draw_context.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace frontend {

namespace {
constexpr float kPi = 3.14159265358979f;
} // namespace

PaintVertex DrawContext::Vertex(glm::vec2 screen, glm::vec4 color) const {
    return PaintVertex{mapping_.ScreenToOutput(screen), color};
}

// The rectangle's top is its largest y here but the smallest in the output, hence the swapped
// corners. Edges round outwards so no partly covered pixel is lost: 10.2 to 20.1 becomes x 10,
// width 11. A reversed rectangle ends with size zero, not a negative one.
PixelRect DrawContext::ToOutput(const engine::Rect& rect) const {
    const glm::vec2 topLeft = mapping_.ScreenToOutput({rect.min.x, rect.max().y});
    const glm::vec2 bottomRight = mapping_.ScreenToOutput({rect.max().x, rect.min.y});
    const int x0 = static_cast<int>(std::floor(topLeft.x));
    const int y0 = static_cast<int>(std::floor(topLeft.y));
    return {x0, y0, std::max(0, static_cast<int>(std::ceil(bottomRight.x)) - x0),
            std::max(0, static_cast<int>(std::ceil(bottomRight.y)) - y0)};
}

void DrawContext::FillRect(const engine::Rect& rect, glm::vec4 color) {
    if (color.a <= 0.0f) return;
    const glm::vec2 corners[4] = {
        rect.min, {rect.max().x, rect.min.y}, rect.max(), {rect.min.x, rect.max().y}};
    FillQuad(corners, color);
}

// Each line is centred on its edge, so half the thickness falls outside the rectangle: a thickness
// of 4 reaches 2 beyond it.
void DrawContext::OutlineRect(const engine::Rect& rect, glm::vec4 color, float thickness) {
    const glm::vec2 a = rect.min, c = rect.max();
    const glm::vec2 b{c.x, a.y}, d{a.x, c.y};
    Line(a, b, thickness, color, color);
    Line(b, c, thickness, color, color);
    Line(c, d, thickness, color, color);
    Line(d, a, thickness, color, color);
}

namespace {
// The top-down view keeps most boxes upright: those take the renderers' fast rectangle fill.
struct UprightBox {
    glm::vec2 min, max;
};
// Expects the corners in order round the box. Either the first edge runs along x or it runs along
// y, which covers both directions and quarter turns; a slanted box gives nothing. The tolerance of
// 0.01 pixel absorbs rounding from the mapping.
std::optional<UprightBox> UprightRect(const PaintVertex (&v)[4]) {
    const auto same = [](float a, float b) { return std::abs(a - b) < 0.01f; };
    const glm::vec2 a = v[0].position, b = v[1].position, c = v[2].position, d = v[3].position;
    const bool alongX = same(a.y, b.y) && same(b.x, c.x) && same(c.y, d.y) && same(d.x, a.x);
    const bool alongY = same(a.x, b.x) && same(b.y, c.y) && same(c.x, d.x) && same(d.y, a.y);
    if (!alongX && !alongY) return std::nullopt;
    const float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
    const float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
    return UprightBox{{x0, y0}, {x1, y1}};
}
} // namespace

// The corners must go round the shape in order, because the two triangles share the diagonal from
// corner 0 to corner 2. The upright test runs after mapping, on the positions that will be
// painted.
void DrawContext::FillQuad(const glm::vec2 (&corners)[4], glm::vec4 color) {
    if (color.a <= 0.0f) return;
    const PaintVertex v[4] = {Vertex(corners[0], color), Vertex(corners[1], color), Vertex(corners[2], color),
                              Vertex(corners[3], color)};
    if (const auto rect = UprightRect(v)) {
        painter_.FillRect(rect->min, rect->max, color);
        return;
    }
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    painter_.Triangles(v, 4, kIndices, 6);
}

void DrawContext::Line(glm::vec2 from, glm::vec2 to, float thickness, glm::vec4 fromColor,
                       glm::vec4 toColor) {
    const glm::vec2 along = to - from;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    // A line without length has no direction, and the next step would divide by zero.
    if (length <= 0.0f) return;
    // This is the line's normal, half the thickness long: from (0, 0) to (10, 0) at thickness 2 it
    // is (0, 1). Thickness below 1 is raised to 1 so thin lines stay visible.
    const glm::vec2 side = glm::vec2(-along.y, along.x) / length * (std::max(thickness, 1.0f) * 0.5f);
    if (fromColor == toColor) {
        const glm::vec2 corners[4] = {from - side, to - side, to + side, from + side};
        FillQuad(corners, fromColor);
        return;
    }
    // Two colours need one per vertex, which the rectangle fill cannot take, so this goes straight
    // to triangles and blends along the line.
    const PaintVertex v[4] = {Vertex(from - side, fromColor), Vertex(to - side, toColor),
                              Vertex(to + side, toColor), Vertex(from + side, fromColor)};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    painter_.Triangles(v, 4, kIndices, 6);
}

void DrawContext::FillCircle(glm::vec2 center, float radius, glm::vec4 color) {
    FillPie(center, radius, 1.0f, color);
}

// The pie starts at the top and fills clockwise: a fraction of 0.25 ends at the right. Fractions
// outside 0 to 1 are clamped.
void DrawContext::FillPie(glm::vec2 center, float radius, float fraction, glm::vec4 color) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (radius <= 0.0f || fraction <= 0.0f || color.a <= 0.0f) return;
    // A full circle gets 24 segments and a part its share, so a quarter has 6; at least 3 keep a
    // thin slice round at its rim.
    const int segments = std::max(3, static_cast<int>(std::ceil(24.0f * fraction)));
    std::vector<PaintVertex> v;
    std::vector<int> indices;
    // Room for the centre and for one more rim point than there are segments; on a full circle the
    // last point meets the first and closes it.
    v.reserve(static_cast<std::size_t>(segments) + 2);
    v.push_back(Vertex(center, color));
    for (int i = 0; i <= segments; ++i) {
        const float angle = kPi * 0.5f - 2.0f * kPi * fraction * static_cast<float>(i) / segments;
        v.push_back(Vertex(center + radius * glm::vec2(std::cos(angle), std::sin(angle)), color));
        // Vertex 0 is the centre and rim point i sits at i + 1, so each triangle joins the centre
        // to the previous rim point and this one.
        if (i > 0) indices.insert(indices.end(), {0, i, i + 1});
    }
    painter_.Triangles(v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void DrawContext::DrawTexture(PaintTexture texture, const engine::Rect& rect, glm::vec4 color) {
    if (texture && color.a > 0.0f) painter_.Texture(texture, ToOutput(rect), color);
}

// Without a clip the area is the whole viewport, not the whole output. A given clip is cut down to
// the viewport, so it can never let drawing out past its edges.
void DrawContext::SetClip(const std::optional<engine::Rect>& clip) {
    const Viewport& vp = mapping_.viewport();
    PixelRect area{vp.x, vp.y, vp.width, vp.height};
    if (clip) {
        const PixelRect wanted = ToOutput(*clip);
        const int x0 = std::max(area.x, wanted.x), y0 = std::max(area.y, wanted.y);
        const int x1 = std::min(area.x + area.w, wanted.x + wanted.w);
        const int y1 = std::min(area.y + area.h, wanted.y + wanted.h);
        // When the two do not overlap, the differences could be negative, so the area becomes an
        // empty one at the viewport's corner.
        area = x1 > x0 && y1 > y0 ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{area.x, area.y, 0, 0};
    }
    painter_.Clip(area);
}

} // namespace frontend
