// Particle bursts as the window shows them: the key's sparkle in the HUD and the confetti of a dock's new
// look and of a finished level, each around where its effect stands, gone once it has died out or been
// cleared, drawn in the widget tree's order, and the same picture for the same game time without a draw
// from the game's random source.
#include <cstring>
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/presentation/particle_effect.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "frontend/sdl/particle_view.h"
#include "game/level/packaging_playfield.h"
#include "game/state/lazy.h"
#include "game/stations/grid_object_truck_supply.h"
#include "game/ui/level_flow/key_celebration.h"
#include "window_fixture.h"

namespace {

using namespace windowtest;
using frontend::BurstStyle;

bool SamePicture(const Picture& a, const Picture& b) {
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                        static_cast<std::size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

// Pixels of `with` in a burst colour that `without` (the same moment, the burst cleared) does not have,
// within `radius` of `centre` (window points), and where they lie on average.
struct BurstPixels {
    int count = 0;
    glm::vec2 mean{0.0f};
};
BurstPixels Compare(const Picture& with, const Picture& without, BurstStyle style, glm::ivec2 centre,
                    int radius) {
    BurstPixels found;
    glm::vec2 sum{0.0f};
    for (int y = centre.y - radius; y <= centre.y + radius; ++y)
        for (int x = centre.x - radius; x <= centre.x + radius; ++x) {
            if (x < 0 || y < 0 || x >= with->w || y >= with->h) continue;
            const glm::vec3 shown = At(with, {x, y});
            if (Near(shown, At(without, {x, y}), 0.02f)) continue;
            bool burstColour = false;
            for (const glm::vec4& c : frontend::particles::Colors(style))
                burstColour = burstColour || Near(shown, glm::vec3(c), 0.05f);
            if (!burstColour) continue;
            ++found.count;
            sum += glm::vec2(x, y);
        }
    if (found.count > 0) found.mean = sum / static_cast<float>(found.count);
    return found;
}

struct Burst {
    const char* what;
    BurstStyle style;
    // Starts the burst; returns where its centre is (window points) and how far it spreads (pixels).
    std::function<engine::ParticleEffect*(WindowGame&, glm::ivec2& centre, int& spread)> play;
};

// A dark key icon in the middle of the window, as the last of the HUD's children.
engine::RectTransform* KeyIcon(engine::Transform* hud) {
    auto* icon = engine::GameObject::Create("KeyIcon", hud);
    auto* rect = icon->AddComponent<engine::RectTransform>();
    rect->SetSize({80.0f, 80.0f});
    rect->SetScreenPosition({WindowGame::kWidth * 0.5f, WindowGame::kHeight * 0.5f});
    icon->AddComponent<engine::Image>()->color = {0.1f, 0.1f, 0.3f, 1.0f};
    return rect;
}

const Burst kBursts[] = {
    {"the key's sparkle", BurstStyle::Sparkle,
     [](WindowGame& game, glm::ivec2& centre, int& spread) -> engine::ParticleEffect* {
         auto celebrations = game.engine().FindObjectsOfType<KeyCelebration>();
         if (celebrations.empty()) return nullptr;
         KeyCelebration* celebration = celebrations.front();
         engine::RectTransform* icon = KeyIcon(celebration->transform()->parent());
         celebration->Play(icon);
         centre = WindowGame::WindowCentre(*icon);
         spread = 80;
         return celebration->burst;
     }},
    {"a dock's new look", BurstStyle::Confetti,
     [](WindowGame& game, glm::ivec2& centre, int& spread) -> engine::ParticleEffect* {
         for (GridObjectTruckSupply* dock : game.engine().FindObjectsOfType<GridObjectTruckSupply>())
             if (dock->Purchased() && !dock->Hidden() && dock->confettiFx) {
                 dock->confettiFx->Play();
                 centre = WindowGame::WindowPointOf(dock->confettiFx->transform()->position());
                 spread = 60;
                 return dock->confettiFx.get();
             }
         return nullptr;
     }},
    {"a finished level", BurstStyle::Confetti,
     [](WindowGame&, glm::ivec2& centre, int& spread) -> engine::ParticleEffect* {
         auto* field = Lazy::PlayField.As<PackagingPlayfield>();
         if (!field || !field->confettiFx) return nullptr;
         field->confettiFx->Play();
         centre = WindowGame::WindowPoint({WindowGame::kWidth * 0.5f, WindowGame::kHeight * 0.62f});
         spread = 240;
         return field->confettiFx.get();
     }},
};

TEST(ParticleBurst, ShowsAroundItsEffectWhileItLivesAndNotAfter) {
    for (const Burst& burst : kBursts) {
        SCOPED_TRACE(burst.what);
        WindowGame game;
        glm::ivec2 centre{0};
        int spread = 0;
        engine::ParticleEffect* effect = burst.play(game, centre, spread);
        ASSERT_NE(effect, nullptr);
        game.RunSeconds(0.25);

        const engine::Random before = game.engine().random();
        const Picture shown = game.TakePicture();
        const Picture again = game.TakePicture();
        engine::Random after = game.engine().random();
        EXPECT_TRUE(SamePicture(shown, again)) << "the same moment draws the same picture";
        EXPECT_EQ(engine::Random(before).NextU64(), after.NextU64()) << "drawing takes no random draw";

        effect->Clear();
        const Picture cleared = game.TakePicture();
        const BurstPixels found = Compare(shown, cleared, burst.style, centre, spread * 2);
        EXPECT_GT(found.count, 150) << "burst pixels around the effect";
        EXPECT_LT(glm::distance(found.mean, glm::vec2(centre)), spread * 0.4f)
            << "centred near " << centre.x << "," << centre.y << ", found around " << found.mean.x << ","
            << found.mean.y;
        // Nowhere else on the picture: all of it lies within twice its spread.
        EXPECT_EQ(Compare(shown, cleared, burst.style, centre, 2000).count, found.count);

        // A new play is a new burst; once its particles have died out, it leaves nothing on the picture.
        effect->Play();
        game.RunSeconds(0.25);
        const Picture replayed = game.TakePicture();
        effect->Clear();
        EXPECT_GT(Compare(replayed, game.TakePicture(), burst.style, centre, spread * 2).count, 150);
        effect->Play();
        game.RunSeconds(frontend::particles::kLifetime + 0.05);
        const Picture finished = game.TakePicture();
        effect->Clear();
        EXPECT_TRUE(SamePicture(finished, game.TakePicture())) << "a burst that has died out draws nothing";
    }
}

// The key's burst draws in the HUD's tree order: over the key icon before it, under whatever comes after.
TEST(ParticleBurst, KeySparkleDrawsInTheWidgetTreesOrder) {
    WindowGame game;
    auto celebrations = game.engine().FindObjectsOfType<KeyCelebration>();
    ASSERT_FALSE(celebrations.empty());
    KeyCelebration* celebration = celebrations.front();
    engine::Transform* hud = celebration->transform()->parent();
    engine::RectTransform* icon = KeyIcon(hud);
    celebration->Play(icon); // moves itself after the icon
    game.RunSeconds(0.25);
    const glm::ivec2 centre = WindowGame::WindowCentre(*icon);

    const Picture over = game.TakePicture();
    auto* cover = engine::GameObject::Create("Cover", hud);
    auto* coverRect = cover->AddComponent<engine::RectTransform>();
    coverRect->SetSize({400.0f, 400.0f});
    coverRect->SetScreenPosition(icon->screenRect().center());
    cover->AddComponent<engine::Image>()->color = {0.2f, 0.2f, 0.2f, 1.0f};
    const Picture covered = game.TakePicture();
    celebration->burst->Clear();
    const Picture coveredCleared = game.TakePicture();
    EXPECT_TRUE(SamePicture(covered, coveredCleared)) << "a later sibling hides the burst";
    cover->SetActive(false);
    const Picture cleared = game.TakePicture();
    // Over the icon itself: burst colours where the icon alone shows its dark blue.
    int overIcon = 0;
    const engine::Rect box = icon->screenRect();
    for (int y = 0; y < over->h; ++y)
        for (int x = 0; x < over->w; ++x) {
            const glm::ivec2 window{x, y};
            const glm::vec2 screen{static_cast<float>(x), static_cast<float>(WindowGame::kHeight - 1 - y)};
            if (box.Contains(screen) && !Near(At(over, window), At(cleared, window), 0.02f)) ++overIcon;
        }
    EXPECT_GT(overIcon, 20) << "the burst shows over the key icon drawn before it";
    EXPECT_GT(Compare(over, cleared, BurstStyle::Sparkle, centre, 160).count, 150);
}

} // namespace
