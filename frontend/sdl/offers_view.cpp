/*
 * Draws a speech bubble over each active offer that has something to say and has not shrunk away.
 * Draw gets the words and back colour from BubbleWords, projects a point over the figure's head to
 * the screen and hands it to Bubble, which builds the shape from circles, rectangles and a quad.
 * No state is kept between frames, so the words follow the offer's current state.
 */
#include "frontend/sdl/offers_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "frontend/render/offer_extractor.h"
#include "frontend/sdl/draw_context.h"
#include "frontend/sdl/scene_index.h"
#include "frontend/sdl/text_renderer.h"
#include "game/level/offers/mascot.h"
#include "game/level/offers/parking_assistant.h"

namespace frontend {

namespace {

constexpr glm::vec4 kBubbleWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kBubbleInk{0.08f, 0.08f, 0.10f, 1.0f};
constexpr glm::vec4 kBubbleGold{1.0f, 0.84f, 0.25f, 1.0f};
constexpr glm::vec4 kBubbleSleep{0.85f, 0.88f, 0.95f, 1.0f};

bool Shown(const engine::Ref<engine::GameObject>& go) {
    return go && go->activeInHierarchy();
}

// A speech bubble: a pill with a tail pointing down at `tip` (screen points), and its words.
void Bubble(DrawContext& dc, TextRenderer& text, glm::vec2 tip, float ppu, const std::string& words,
            glm::vec4 back) {
    // Sizes follow pixels per world unit, so bubbles zoom with the camera, but the text stays at
    // least 13 high: at 60 per unit it is 25.2, at 20 the floor applies.
    const float size = std::max(0.42f * ppu, 13.0f);
    const float w = std::max(size * 1.4f, text.LineWidth(words, size) + size * 0.8f);
    const glm::vec2 half{w * 0.5f, size * 0.75f};
    const glm::vec2 at = tip + glm::vec2(0.0f, half.y + 0.22f * ppu); // screen y grows upwards
    // A dark rim first, so a white bubble reads on the pale floor.
    for (const auto& [grow, color] : {std::pair{1.5f, glm::vec4(0.1f, 0.1f, 0.12f, 0.55f)}, {0.0f, back}}) {
        // The circle centres stay put while the radius grows, so the rim pass sticks out 1.5
        // beyond the pill all round.
        const float r = half.y + grow;
        dc.FillCircle({at.x - half.x + half.y, at.y}, r, color);
        dc.FillCircle({at.x + half.x - half.y, at.y}, r, color);
        dc.FillRect({{at.x - half.x + half.y, at.y - r}, {w - 2.0f * half.y, r * 2.0f}}, color);
    }
    // The last two corners coincide, making the quad a triangle with its point at the tip. Its
    // base starts 1 inside the pill, so the tail joins it without a gap and covers the rim there.
    const glm::vec2 tail[4] = {{at.x - 0.12f * ppu, at.y - half.y + 1.0f},
                               {at.x + 0.12f * ppu, at.y - half.y + 1.0f},
                               {tip.x, tip.y},
                               {tip.x, tip.y}};
    dc.FillQuad(tail, back);
    text.Draw(dc, words, size, {at - half, half * 2.0f}, engine::TextAlignment::Center, false, kBubbleInk);
}

// The bubble an offer shows now, if any.
const char* BubbleWords(const PlayfieldClickable& offer, glm::vec4& back) {
    back = kBubbleWhite;
    if (const auto* mascot = dynamic_cast<const Mascot*>(&offer)) {
        const MascotState state = mascot->state();
        if (state == MascotState::ReadyToRun) {
            back = kBubbleGold;
            return "DRAG ME";
        }
        // In these two states the mark still depends on the game's own bubble object being active;
        // the states not handled here show nothing.
        const bool offering = state == MascotState::Free || state == MascotState::Rewarded;
        return offering && Shown(mascot->hiremeBubble) ? "!" : nullptr;
    }
    if (const auto* assistant = dynamic_cast<const ParkingAssistant*>(&offer)) {
        if (assistant->state() == ParkingAssistantState::Running) return nullptr; // its countdown shows
        if (assistant->Asleep()) {
            back = kBubbleSleep;
            return "zzz";
        }
        return Shown(assistant->hiremeBubble) ? "HIRE ME" : nullptr;
    }
    return nullptr;
}

} // namespace

void OffersView::Draw(DrawContext& dc, const engine::Camera& camera, const SceneIndex& scene) {
    const float h = static_cast<float>(engine::Engine::Current().screen().height);
    // An orthographic camera shows twice its orthographicSize in height: 960 pixels at size 8 give
    // 60 per unit. The fallback of 1 avoids dividing by zero.
    const float ppu = camera.orthographicSize > 0.0f ? h / (2.0f * camera.orthographicSize) : 1.0f;
    for (const PlayfieldClickable* offer : scene.offers) {
        if (!offer->gameObject()->activeInHierarchy()) continue;
        glm::vec4 back;
        const char* words = BubbleWords(*offer, back);
        const engine::Transform& t = *offer->transform();
        const glm::vec3 s = t.lossyScale();
        // The largest axis counts, by magnitude, so a mirrored or flattened figure keeps its
        // bubble. Under 0.3 the bubble is dropped; above 1.5 the head offset stops growing.
        const float scale = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
        if (!words || scale < 0.3f) continue;
        // Over the head: the figures stand about 1.3 units tall, drawn larger.
        const glm::vec3 head =
            t.position() + glm::vec3(0.0f, 1.4f * kOfferFigureScale * std::min(scale, 1.5f), 0.0f);
        Bubble(dc, text_, glm::vec2(camera.WorldToScreenPoint(head)), ppu, words, back);
    }
}

} // namespace frontend
