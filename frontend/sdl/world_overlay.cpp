/*
 * Draws what hangs over the world in screen space: progress bars, labels, confetti, and the coins
 * and sparkles around the money counter. Labels and confetti come straight from the scene, while
 * DrawCoins first lets TrackCoins bring the caller's MotionState up to date and then draws from
 * its lists. Spending and new floaters are found by comparing the scene with what that state
 * remembers, so the same MotionState has to be passed in frame after frame. Coins and sparkles are
 * timed on unscaled time and so keep moving while game time stands still.
 */
#include "frontend/sdl/world_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/presentation/particle_effect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/render/motion_state.h"
#include "frontend/sdl/dock_labels.h"
#include "frontend/sdl/draw_context.h"
#include "frontend/sdl/palette.h"
#include "frontend/sdl/panel_face.h"
#include "frontend/sdl/particle_view.h"
#include "frontend/sdl/scene_index.h"
#include "frontend/sdl/text_renderer.h"
#include "game/actors/progress_canvas.h"
#include "game/level/packaging_playfield.h"
#include "game/state/current_game.h"
#include "game/state/lazy.h"
#include "game/stations/grid_object_truck_supply.h"
#include "game/ui/hud/main_hud.h"
#include "game/ui/widgets/floating_text.h"

namespace frontend {

namespace {

template <class T, class Base>
std::vector<const T*> OfType(const std::vector<const Base*>& all) {
    std::vector<const T*> out;
    for (const Base* b : all)
        if (const auto* t = dynamic_cast<const T*>(b)) out.push_back(t);
    return out;
}

glm::vec2 ScreenPointOf(const engine::Camera& camera, glm::vec3 world) {
    return glm::vec2(camera.WorldToScreenPoint(world));
}

// How many screen pixels one world unit spans across the screen.
float PixelsPerUnit(const engine::Camera& camera) {
    // orthographicSize is half the visible height in world units: 1080 pixels at size 9 give 1080
    // / 18 = 60 pixels per unit. A size of zero or less falls back to 1, which avoids the
    // division.
    const float h = static_cast<float>(engine::Engine::Current().screen().height);
    return camera.orthographicSize > 0.0f ? h / (2.0f * camera.orthographicSize) : 1.0f;
}

// Outside every canvas, and shown (a popped-out label has scale 0).
bool FreeInWorld(const engine::GameObject& go) {
    if (go.GetComponentInParent<engine::Canvas>()) return false;
    const glm::vec3 s = go.transform()->lossyScale();
    // Tests the axis closest to zero; the absolute value lets negative, mirrored scales count as
    // shown.
    return std::min({std::abs(s.x), std::abs(s.y), std::abs(s.z)}) > 0.05f;
}

// Its pieces overlap, so it is drawn opaque.
void RoundedBox(DrawContext& dc, const engine::Rect& box, glm::vec4 color) {
    color.a = 1.0f;
    FillRounded(dc, box, 6.0f, color);
}

} // namespace

void WorldOverlay::DrawLabels(DrawContext& dc, const engine::Camera& camera, const SceneIndex& scene) {
    const float ppu = PixelsPerUnit(camera);
    for (const ProgressCanvas* bar : scene.bars) {
        const engine::Image* fill = bar->progressFillImage.get();
        if (!fill || !fill->isActiveAndEnabled() || !FreeInWorld(*bar->gameObject())) continue;
        const glm::vec2 at = ScreenPointOf(camera, bar->transform()->position());
        const glm::vec2 half{0.7f * ppu, 0.14f * ppu};
        RoundedBox(dc, {at - half, half * 2.0f}, palette::kBarBack);
        const float f = std::clamp(fill->fillAmount, 0.0f, 1.0f);
        // An empty bar gets no fill at all, but progress above zero shows at least 4 pixels. At 40
        // pixels per unit the inside is 52 wide, so 5% would be 2.6 and is raised to 4.
        if (f > 0.0f)
            RoundedBox(dc,
                       {at - half + glm::vec2(2.0f),
                        {std::max((half.x * 2.0f - 4.0f) * f, 4.0f), half.y * 2.0f - 4.0f}},
                       palette::kBarFill);
    }
    for (const engine::Text* text : scene.worldTexts) {
        if (text->text.empty() || !FreeInWorld(*text->gameObject()) || ShownAsDockLabel(scene, *text))
            continue;
        const glm::vec2 at = ScreenPointOf(camera, text->transform()->position());
        const float size = 0.55f * ppu;
        // Estimated from the text's length, with 6 pixels to spare at each end: size 22 and four
        // characters give a half width of 36.8, a plate 73.6 wide.
        const glm::vec2 half{size * 0.35f * static_cast<float>(text->text.size()) + 6.0f, size * 0.6f};
        RoundedBox(dc, {at - half, half * 2.0f}, palette::kLabelBack);
        text_.Draw(dc, text->text, size, {at - half, half * 2.0f}, engine::TextAlignment::Center, false,
                   {1.0f, 1.0f, 1.0f, text->color.a});
    }
}

void WorldOverlay::DrawEffects(DrawContext& dc, const engine::Camera& camera, const SceneIndex& scene) {
    const float ppu = PixelsPerUnit(camera);
    for (const GridObjectTruckSupply* dock : OfType<GridObjectTruckSupply>(scene.stations))
        for (const engine::ParticleEffect* effect : {dock->glowFx.get(), dock->confettiFx.get()})
            if (effect && particles::BurstAge(*effect))
                particles::DrawBurst(dc, *effect, BurstStyle::Confetti,
                                     ScreenPointOf(camera, effect->transform()->position()), 1.6f * ppu);
    // A finished level is no place on the floor: its confetti bursts over the whole view.
    const engine::Screen& screen = engine::Engine::Current().screen();
    const glm::vec2 size{static_cast<float>(screen.width), static_cast<float>(screen.height)};
    for (const PackagingPlayfield* field : OfType<PackagingPlayfield>(scene.fields))
        if (const engine::ParticleEffect* effect = field->confettiFx.get();
            effect && particles::BurstAge(*effect))
            particles::DrawBurst(dc, *effect, BurstStyle::Confetti, {size.x * 0.5f, size.y * 0.62f},
                                 std::min(size.x, size.y) * 0.45f);
}

// Turns changes since the last call into spends and coins and drops those that have run out. It
// has to run before the lists are drawn.
void WorldOverlay::TrackCoins(const SceneIndex& scene, MotionState& motion) {
    const double now = engine::Engine::Current().time().unscaledTime;
    // Anything bought takes money: the counter sparkles.
    const double money = CurrentGame::money();
    // A negative remembered amount means there is nothing to compare with yet, so no sparkle
    // starts. Each drop adds one spend whatever its size, and the rising count gives each burst
    // its own seed.
    if (motion.money >= 0.0 && money < motion.money) motion.spends.push_back({now, ++motion.spendCount});
    motion.money = money;
    std::erase_if(motion.spends,
                  [&](const MotionState::Spend& s) { return now - s.startedAt > particles::kLifetime; });
    const MainHud* hud = Lazy::mainHud.As<MainHud>();
    const engine::Text* counter = hud ? hud->moneyText : nullptr;
    // Without a counter no floater is marked as seen, so one that is still in the scene can send
    // its coins once the counter exists.
    if (counter && counter->rectTransform()) {
        const glm::vec2 to = counter->rectTransform()->screenRect().center();
        for (const FloatingText* floater : scene.floaters) {
            // The insert comes first in the test, so a floater is handled once, even when it lacks
            // a rectangle or text and yields no coins.
            if (!motion.floatersSeen.insert(floater).second || !floater->_rt || !floater->_text) continue;
            // Searching backwards from position 0 makes this a prefix test: "+$25" passes, "+3"
            // does not.
            if (floater->_text->text.rfind("+$", 0) != 0) continue; // money earned, not a delivery count
            const glm::vec2 from = floater->_rt->screenRect().center();
            // Three coins start 12 pixels apart, at -12, 0 and 12, and leave 0.08 seconds after
            // one another. Both ends of the path are fixed here and do not follow later movement
            // of the floater or counter.
            for (int i = 0; i < 3; ++i)
                motion.coins.push_back(
                    {from + glm::vec2(12.0f * static_cast<float>(i - 1), 0.0f), to, now + 0.08 * i});
        }
    }
    // Floaters gone from the scene are forgotten, so the set stays small.
    for (auto it = motion.floatersSeen.begin(); it != motion.floatersSeen.end();)
        it = std::find(scene.floaters.begin(), scene.floaters.end(), *it) == scene.floaters.end()
                 ? motion.floatersSeen.erase(it)
                 : std::next(it);
    // A coin still waiting for its start has a negative age and is therefore kept.
    std::erase_if(motion.coins,
                  [&](const MotionState::Coin& c) { return now - c.startsAt > MotionState::kCoinSeconds; });
}

void WorldOverlay::DrawCoins(DrawContext& dc, const SceneIndex& scene, MotionState& motion) {
    TrackCoins(scene, motion);
    const double now = engine::Engine::Current().time().unscaledTime;
    const MainHud* hud = Lazy::mainHud.As<MainHud>();
    if (hud && hud->moneyText && hud->moneyText->rectTransform())
        for (const MotionState::Spend& spend : motion.spends)
            particles::DrawBurstAt(dc, BurstStyle::Sparkle, spend.seed, now - spend.startedAt,
                                   hud->moneyText->rectTransform()->screenRect().center(), 70.0f);
    for (const MotionState::Coin& coin : motion.coins) {
        // Share of the flight done. It is negative for a coin that has not left yet, and coins
        // past 1 have just been removed by TrackCoins.
        const float t = static_cast<float>((now - coin.startsAt) / MotionState::kCoinSeconds);
        if (t < 0.0f) continue;
        // Ease in and out along a curve that bows out to the side, shrinking as it reaches the counter.
        const float e = t * t * (3.0f - 2.0f * t);
        // At right angles to the path and a quarter of its length. The factor 4e(1 - e) is 0 at
        // both ends and 1 halfway, so the coin starts and lands exactly on its points: from (0, 0)
        // to (400, 0) it passes (200, -100).
        const glm::vec2 side = glm::vec2(coin.to.y - coin.from.y, coin.from.x - coin.to.x) * 0.25f;
        const glm::vec2 at = glm::mix(coin.from, coin.to, e) + side * (4.0f * e * (1.0f - e));
        const float r = 9.0f * (1.0f - 0.4f * e);
        // Dark rim, gold face and a small glint, in that order because each is painted over the
        // one before. The radius they share shrinks from 9 to 5.4 on the way.
        dc.FillCircle(at, r, {0.72f, 0.48f, 0.05f, 1.0f});
        dc.FillCircle(at, r * 0.78f, {1.0f, 0.8f, 0.2f, 1.0f});
        dc.FillCircle(at + glm::vec2(-r * 0.25f, r * 0.25f), r * 0.25f, {1.0f, 0.95f, 0.7f, 1.0f});
    }
}

} // namespace frontend
