#include "frontend/sdl/offers_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "frontend/sdl/draw_context.h"
#include "frontend/sdl/ground_projector.h"
#include "frontend/sdl/palette.h"
#include "frontend/sdl/scene_index.h"
#include "frontend/sdl/text_renderer.h"
#include "game/level/offers/mascot.h"
#include "game/level/offers/money_bag.h"
#include "game/level/offers/parking_assistant.h"
#include "game/products/product_definition_qz.h"

namespace frontend {

namespace {

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kInk{0.08f, 0.08f, 0.10f, 1.0f};
constexpr glm::vec4 kVest{1.0f, 0.55f, 0.10f, 1.0f};
constexpr glm::vec4 kSack{0.62f, 0.45f, 0.22f, 1.0f};
constexpr glm::vec4 kGold{1.0f, 0.84f, 0.25f, 1.0f};

// 0..1 on real time, so an offer keeps calling while the game is paused behind a popup.
float Wave(double hertz) {
    const double t = engine::Engine::Current().time().unscaledTime;
    return 0.5f + 0.5f * static_cast<float>(std::sin(t * hertz * 6.283185307));
}

float Shown(const engine::Transform& t) {
    const glm::vec3 s = t.lossyScale();
    return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

bool Active(const engine::Ref<engine::GameObject>& go) {
    return go && go->activeInHierarchy();
}

// A speech bubble over a point: a rounded-looking pill with a tail, and its words.
void Bubble(DrawContext& dc, TextRenderer& text, glm::vec2 over, float ppu, const std::string& words,
            glm::vec4 back, glm::vec4 ink) {
    const float size = 0.42f * ppu;
    const float w = std::max(size * 1.4f, text.LineWidth(words, size) + size * 0.8f);
    const glm::vec2 half{w * 0.5f, size * 0.75f};
    const glm::vec2 at = over + glm::vec2(0.0f, 0.9f * ppu); // screen y grows upwards
    dc.FillCircle({at.x - half.x + half.y, at.y}, half.y, back);
    dc.FillCircle({at.x + half.x - half.y, at.y}, half.y, back);
    dc.FillRect({{at.x - half.x + half.y, at.y - half.y}, {w - 2.0f * half.y, half.y * 2.0f}}, back);
    const glm::vec2 tail[4] = {{at.x - 0.12f * ppu, at.y - half.y + 1.0f},
                               {at.x + 0.12f * ppu, at.y - half.y + 1.0f},
                               {at.x, at.y - half.y - 0.22f * ppu},
                               {at.x, at.y - half.y - 0.22f * ppu}};
    dc.FillQuad(tail, back);
    text.Draw(dc, words, size, {at - half, half * 2.0f}, engine::TextAlignment::Center, false, ink);
}

// A little figure seen from above and a bit in front: a body and a head, with a ring on the floor.
void Figure(DrawContext& dc, glm::vec2 at, float r, glm::vec4 body) {
    dc.FillCircle(at + glm::vec2(0.0f, -0.15f * r), r * 1.05f, palette::kOutline);
    dc.FillCircle(at, r, body);
    dc.FillCircle(at + glm::vec2(0.0f, 0.75f * r), r * 0.62f, palette::kOutline);
    dc.FillCircle(at + glm::vec2(0.0f, 0.78f * r), r * 0.55f, {1.0f, 0.86f, 0.70f, 1.0f});
    // Eyes, so it reads as a character and not a marker.
    dc.FillCircle(at + glm::vec2(-0.18f * r, 0.82f * r), r * 0.09f, kInk);
    dc.FillCircle(at + glm::vec2(0.18f * r, 0.82f * r), r * 0.09f, kInk);
}

void DrawMascot(DrawContext& dc, TextRenderer& text, const GroundProjector& view, const Mascot& mascot) {
    const float scale = Shown(*mascot.transform());
    if (scale < 0.02f) return;
    const float ppu = view.pixelsPerUnit();
    const glm::vec2 at = view(mascot.transform()->position());
    const ProductDefinitionQZ* product = mascot.currentProduct();
    const glm::vec4 color = product ? ProductColor(product->Data().ProductID()) : palette::kActor;
    const MascotState state = mascot.state();
    const bool offering = state == MascotState::Free || state == MascotState::Rewarded;
    const float r = 0.45f * ppu * std::min(scale, 1.5f);
    if (offering || state == MascotState::ReadyToRun || state == MascotState::Boosting) {
        // The aura: a ring that breathes, gold while it waits to be claimed or dragged.
        const float pulse = Wave(1.5);
        const glm::vec4 ring = state == MascotState::Boosting ? color : kGold;
        dc.FillCircle(at, r * (1.5f + 0.35f * pulse), {ring.r, ring.g, ring.b, 0.20f + 0.25f * pulse});
    }
    Figure(dc, at, r, color);
    if (offering && Active(mascot.hiremeBubble)) Bubble(dc, text, at, ppu, "!", kWhite, kInk);
    if (state == MascotState::ReadyToRun) Bubble(dc, text, at, ppu, "DRAG ME", kGold, kInk);
}

void DrawAssistant(DrawContext& dc, TextRenderer& text, const GroundProjector& view,
                   const ParkingAssistant& assistant) {
    const float scale = Shown(*assistant.transform());
    if (scale < 0.02f) return;
    const float ppu = view.pixelsPerUnit();
    const glm::vec2 at = view(assistant.transform()->position());
    const float r = 0.45f * ppu * std::min(scale, 1.5f);
    const bool running = assistant.state() == ParkingAssistantState::Running;
    if (!running && !assistant.Asleep()) {
        const float pulse = Wave(1.2);
        dc.FillCircle(at, r * (1.5f + 0.3f * pulse), {kGold.r, kGold.g, kGold.b, 0.18f + 0.22f * pulse});
    }
    Figure(dc, at, r, kVest);
    if (running) {
        // The marshalling sticks, waving.
        const float swing = (Wave(2.0) - 0.5f) * 0.6f;
        for (const float side : {-1.0f, 1.0f}) {
            const glm::vec2 hand = at + glm::vec2(side * r * 0.95f, 0.2f * r);
            const glm::vec2 tip = hand + glm::vec2(side * r * (0.3f + swing), r * 0.9f);
            dc.Line(hand, tip, std::max(2.0f, 0.08f * ppu), {1.0f, 0.3f, 0.1f, 1.0f}, kGold);
        }
        // Its countdown is its own label in the world, drawn with the other world labels.
    } else if (assistant.Asleep()) {
        Bubble(dc, text, at, ppu, "zzz", {0.85f, 0.88f, 0.95f, 1.0f}, kInk);
    } else if (Active(assistant.hiremeBubble)) {
        Bubble(dc, text, at, ppu, "HIRE ME", kWhite, kInk);
    }
}

void DrawMoneyBag(DrawContext& dc, TextRenderer& text, const GroundProjector& view, const MoneyBag& bag) {
    const float scale = Shown(*bag.transform());
    if (scale < 0.02f) return;
    const float ppu = view.pixelsPerUnit();
    const glm::vec3 world = bag.transform()->position();
    // The jump: its height above the floor lifts it on screen, and its shadow stays on the floor.
    const glm::vec2 floor = view({world.x, 0.0f, world.z});
    const glm::vec2 at = floor + glm::vec2(0.0f, std::max(0.0f, world.y) * ppu);
    const float pulse = bag.Waiting() ? Wave(1.6) : 0.0f;
    const float r = 0.3f * ppu * std::min(scale, 1.5f) * (1.0f + 0.12f * pulse);
    dc.FillCircle(floor, r * 0.9f, {0.0f, 0.0f, 0.0f, 0.25f});
    if (bag.Waiting()) dc.FillCircle(at, r * 1.6f, {kGold.r, kGold.g, kGold.b, 0.15f + 0.25f * pulse});
    dc.FillCircle(at, r * 1.06f, palette::kOutline);
    dc.FillCircle(at, r, kSack);
    dc.FillRect({at + glm::vec2(-0.35f * r, 0.75f * r), {0.7f * r, 0.35f * r}}, {0.45f, 0.30f, 0.12f, 1.0f});
    text.Draw(dc, "$", r * 1.3f, {at - glm::vec2(r), glm::vec2(r * 2.0f)}, engine::TextAlignment::Center,
              false, kGold);
}

} // namespace

void OffersView::Draw(DrawContext& dc, const engine::Camera& camera, const SceneIndex& scene) {
    const GroundProjector view{camera};
    for (const PlayfieldClickable* offer : scene.offers) {
        if (const auto* bag = dynamic_cast<const MoneyBag*>(offer))
            DrawMoneyBag(dc, text_, view, *bag);
        else if (const auto* assistant = dynamic_cast<const ParkingAssistant*>(offer))
            DrawAssistant(dc, text_, view, *assistant);
    }
    // Mascots last: one being dragged passes over everything else on the floor.
    for (const PlayfieldClickable* offer : scene.offers)
        if (const auto* mascot = dynamic_cast<const Mascot*>(offer)) DrawMascot(dc, text_, view, *mascot);
}

} // namespace frontend
