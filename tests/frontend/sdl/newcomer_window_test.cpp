// What a newcomer meets in the window, driven through the window's own mouse and key events and checked on
// what the window shows: the lit shape is where a drop counts, a drag let go elsewhere is refused where it
// can be seen and heard, popups close with a tap beside them and with Escape before the game quits,
// buttons that cannot be used look it, and the popups' dimmer and the HUD lie over the world.
#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/presentation/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "frontend/sdl/back_key.h"
#include "frontend/sdl/palette.h"
#include "game/actors/truck.h"
#include "game/items/upgrade_indicator.h"
#include "game/level/packaging_playfield.h"
#include "game/level/sound_clips.h"
#include "game/state/current_game.h"
#include "game/state/lazy.h"
#include "game/stations/grid_object_truck_supply.h"
#include "game/ui/docks/item_level_popup.h"
#include "game/ui/hud/main_hud.h"
#include "game/ui/settings/settings_popup.h"
#include "game/ui/widgets/price_tag.h"
#include "game/ui/widgets/ui_find.h"
#include "window_fixture.h"

namespace {

using namespace windowtest;

// The highlight laid over the floor: bright yellow, lighter than the floor's grey-beige, paler than the
// markers' pure yellow.
bool Lit(glm::vec3 c) {
    return c.r > 0.82f && c.g > 0.7f && c.b > 0.4f && c.b < 0.65f && c.r - c.b > 0.25f;
}

struct WindowRect {
    glm::ivec2 min, max;
    bool Contains(glm::ivec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
};

// A box on the ground in window points.
WindowRect OnWindow(const engine::Transform& t, glm::vec3 center, glm::vec2 half) {
    const glm::ivec2 a =
        WindowGame::WindowPointOf(t.TransformPoint(center - glm::vec3(half.x, 0.0f, half.y)));
    const glm::ivec2 b =
        WindowGame::WindowPointOf(t.TransformPoint(center + glm::vec3(half.x, 0.0f, half.y)));
    return {glm::min(a, b), glm::max(a, b)};
}

class NewcomerWindow : public ::testing::Test {
protected:
    Truck* WaitingTruck() {
        for (Truck* truck : game.engine().FindObjectsOfType<Truck>())
            if (truck->state == TruckState::WaitingForDraw) return truck;
        return nullptr;
    }
    GridObjectTruckSupply* FirstDock() {
        GridObjectTruckSupply* first = nullptr;
        for (GridObjectTruckSupply* dock : game.engine().FindObjectsOfType<GridObjectTruckSupply>())
            if (dock->Purchased() && !dock->Hidden() && (!first || dock->index < first->index)) first = dock;
        return first;
    }
    MainHud& Hud() { return *Lazy::mainHud.As<MainHud>(); }
    // A fresh game teaches the drag first: the docks take taps and show their markers once the first truck
    // has reached one. Sent along the dock row into the first dock's drop zone.
    void SendTheFirstTruck() {
        Truck* truck = WaitingTruck();
        GridObjectTruckSupply* dock = FirstDock();
        ASSERT_TRUE(truck && dock);
        const engine::BoxCollider& zone = *dock->_interactionTrigger;
        const glm::ivec2 from = WindowGame::WindowPointOf(truck->transform()->position());
        const glm::ivec2 row = WindowGame::WindowPointOf(dock->transform()->position());
        const glm::ivec2 to = WindowGame::WindowPointOf(zone.transform()->TransformPoint(zone.center));
        game.PressAndDrag({from, {from.x, row.y}, {to.x, row.y}, to});
        game.Release(to);
        ASSERT_EQ(dock->AssignedTruck(), truck);
        game.RunSeconds(6.0); // it drives there and is unloaded
    }
    std::size_t RefusedSounds() {
        auto* field = Lazy::PlayField.As<PackagingPlayfield>();
        const auto& shots = field->soundSource->oneShots().entries();
        return static_cast<std::size_t>(std::count_if(shots.begin(), shots.end(), [](const auto& shot) {
            return shot.clip == SoundClips::RefusedDrop;
        }));
    }

    WindowGame game;
};

TEST_F(NewcomerWindow, TheLitShapeIsWhereTheDropCounts) {
    Truck* truck = WaitingTruck();
    GridObjectTruckSupply* dock = FirstDock();
    ASSERT_TRUE(truck && dock);
    const glm::ivec2 from = WindowGame::WindowPointOf(truck->transform()->position());
    const WindowRect dockBox = OnWindow(*dock->transform(), glm::vec3(0.0f), glm::vec2(0.47f));
    // Held, and dragged down to the dock row beside the dock: the drop zone lights up.
    const glm::ivec2 beside{dockBox.max.x + 40, (dockBox.min.y + dockBox.max.y) / 2};
    game.PressAndDrag({from, {from.x, beside.y}, beside});
    const Picture picture = game.TakePicture();
    ASSERT_TRUE(picture);

    // Where the picture is lit, found from the picture alone.
    glm::dvec2 sum{0.0};
    int lit = 0;
    for (int y = 0; y < picture->h; ++y)
        for (int x = 0; x < picture->w; ++x)
            if (Lit(At(picture, {x, y}))) {
                sum += glm::dvec2(x, y);
                ++lit;
            }
    ASSERT_GT(lit, 100) << "a free dock's drop zone lights up while a truck is held";
    const glm::ivec2 centre(sum / static_cast<double>(lit));
    const engine::BoxCollider& zone = *dock->_interactionTrigger;
    EXPECT_TRUE(
        OnWindow(*zone.transform(), zone.center, glm::vec2(zone.size.x, zone.size.z) * 0.5f).Contains(centre))
        << "the lit shape is the drop zone";
    EXPECT_FALSE(dockBox.Contains(centre)) << "not the dock beside it";
    EXPECT_FALSE(Lit(At(picture, (dockBox.min + dockBox.max) / 2)));

    // Into the lit shape: the truck is sent there.
    for (int i = 1; i <= 12; ++i)
        game.Send(Mouse(SDL_MOUSEMOTION, beside.x + (centre.x - beside.x) * i / 12,
                        beside.y + (centre.y - beside.y) * i / 12));
    game.Release(centre);
    EXPECT_EQ(dock->AssignedTruck(), truck);
}

TEST_F(NewcomerWindow, ADragLetGoShortOfEveryDropZoneIsRefusedSeenAndHeardEveryTime) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        SCOPED_TRACE(attempt);
        Truck* truck = WaitingTruck();
        ASSERT_NE(truck, nullptr);
        const glm::ivec2 from = WindowGame::WindowPointOf(truck->transform()->position());
        const glm::ivec2 to{from.x - 160, from.y + 420}; // open floor, far from the docks
        const std::size_t sounds = RefusedSounds();
        game.PressAndDrag({from, to});
        game.Release(to);
        game.Run(2);
        const Picture picture = game.TakePicture();
        ASSERT_TRUE(picture);
        const glm::vec3 onLine = At(picture, (from + to) / 2);
        EXPECT_GT(onLine.r, 0.8f) << "the line pulses red";
        EXPECT_LT(onLine.g, 0.25f);
        EXPECT_EQ(RefusedSounds(), sounds + 1);
        game.RunSeconds(1.0);
        EXPECT_EQ(truck->state, TruckState::WaitingForDraw);
    }
}

TEST_F(NewcomerWindow, PopupsCloseWithATapBesideThemAndEscapeClosesThemBeforeTheGameQuits) {
    SendTheFirstTruck();
    GridObjectTruckSupply* dock = FirstDock();
    ASSERT_NE(dock, nullptr);
    ItemLevelPopup& popup = *Hud().itemUpgradePopup;
    const glm::ivec2 dockPoint = WindowGame::WindowPointOf(dock->transform()->position());
    game.Click(dockPoint);
    ASSERT_TRUE(popup.isShowing());
    game.RunSeconds(0.4);
    const engine::Rect panel = popup.rect->screenRect();
    const glm::ivec2 beside{WindowGame::kWidth - 20, WindowGame::kHeight - 200};
    ASSERT_FALSE(
        panel.Contains({static_cast<float>(beside.x), static_cast<float>(WindowGame::kHeight - beside.y)}));
    game.Click(WindowGame::WindowCentre(*popup.rect)); // on the panel itself: it stays
    EXPECT_TRUE(popup.isShowing());
    game.Click(beside);
    EXPECT_FALSE(popup.isShowing()) << "a tap beside the panel closes it";
    game.RunSeconds(0.4);
    EXPECT_FALSE(popup.gameObject()->activeSelf());

    // Two popups: Escape closes the one on top, then the other, and only then leaves the game.
    game.Click(dockPoint);
    ASSERT_TRUE(popup.isShowing());
    SettingsPopup::show();
    game.RunSeconds(0.5);
    using Action = frontend::InputBridge::Action;
    ASSERT_EQ(game.Send(Key(SDLK_ESCAPE)), Action::Back);
    EXPECT_FALSE(frontend::BackKeyLeavesGame());
    game.RunSeconds(0.5);
    EXPECT_EQ(game.engine().FindObjectOfType<SettingsPopup>(), nullptr);
    EXPECT_TRUE(popup.isShowing()) << "the popup under it waits for the next Escape";
    EXPECT_FALSE(frontend::BackKeyLeavesGame());
    game.RunSeconds(0.5);
    EXPECT_FALSE(popup.gameObject()->activeSelf());
    EXPECT_TRUE(frontend::BackKeyLeavesGame()) << "with no popup open, Escape leaves";
}

TEST_F(NewcomerWindow, AButtonThatCannotBeUsedLooksItAndItsShortPriceWarns) {
    SendTheFirstTruck();
    GridObjectTruckSupply* dock = FirstDock();
    ASSERT_NE(dock, nullptr);
    CurrentGame::SetMoney(0.0);
    game.Click(WindowGame::WindowPointOf(dock->transform()->position()));
    game.RunSeconds(0.4);
    auto* buy = ui_find::Get<engine::Button>(Hud().gameObject(), "DockPopup/BuyButton");
    auto* price = ui_find::Get<engine::Text>(Hud().gameObject(), "DockPopup/BuyButton/Price");
    ASSERT_TRUE(buy && price);
    ASSERT_FALSE(buy->IsInteractable());
    const engine::Rect box = buy->gameObject()->GetComponent<engine::RectTransform>()->screenRect();
    // The button's face, right of its price; and the price's pixels.
    const glm::ivec2 face = WindowGame::WindowPoint({box.min.x + box.size.x * 0.88f, box.center().y});
    const auto warningPixels = [&](const Picture& picture) {
        const engine::Rect textBox = price->rectTransform()->screenRect();
        int count = 0;
        for (float y = textBox.min.y; y < textBox.max().y; y += 1.0f)
            for (float x = textBox.min.x; x < textBox.max().x; x += 1.0f)
                count += Near(At(picture, WindowGame::WindowPoint({x, y})), glm::vec3(PriceTag::WarningColor),
                              0.15f);
        return count;
    };
    {
        const Picture picture = game.TakePicture();
        ASSERT_TRUE(picture);
        EXPECT_LT(Saturation(At(picture, face)), 0.12f) << "greyed";
        EXPECT_GT(warningPixels(picture), 20) << "the price the money does not cover, in the warning colour";
    }
    CurrentGame::SetMoney(1e6);
    game.Run(2);
    ASSERT_TRUE(buy->IsInteractable());
    const Picture picture = game.TakePicture();
    ASSERT_TRUE(picture);
    EXPECT_GT(Saturation(At(picture, face)), 0.3f) << "in its own colour once it can be used";
    EXPECT_EQ(warningPixels(picture), 0);
}

TEST_F(NewcomerWindow, ThePopupsDimmerCoversWorldMarkersAndTrucksPassUnderTheHud) {
    SendTheFirstTruck();
    // The marker over the dock that can be upgraded, drawn when nothing covers it.
    UpgradeIndicator* marker = nullptr;
    for (UpgradeIndicator* indicator : game.engine().FindObjectsOfType<UpgradeIndicator>())
        if (indicator->Open() && indicator->gameObject()->GetComponent<engine::Canvas>()) marker = indicator;
    ASSERT_NE(marker, nullptr) << "a dock that can be upgraded shows its marker";
    const glm::ivec2 markerPoint =
        WindowGame::WindowCentre(*marker->gameObject()->GetComponent<engine::RectTransform>());
    const glm::vec3 markerColor = At(game.TakePicture(), markerPoint);
    EXPECT_TRUE(Near(markerColor, glm::vec3(frontend::palette::kHighlight), 0.25f));
    game.Click(WindowGame::WindowPointOf(FirstDock()->transform()->position()));
    game.RunSeconds(0.4);
    EXPECT_FALSE(Near(At(game.TakePicture(), markerPoint), markerColor, 0.2f)) << "under the popup";

    // A truck coming in along the road reaches under the HUD's top bar: there the bar shows, not the
    // truck. (One waiting truck is moved a few cells up the road, where the arriving ones pass.)
    game.Click({WindowGame::kWidth - 20, WindowGame::kHeight - 200}); // the popup goes
    game.RunSeconds(0.5);
    const engine::Rect bar =
        ui_find::Get<engine::RectTransform>(Hud().gameObject(), "Top/Backdrop")->screenRect();
    Truck* arriving = WaitingTruck();
    ASSERT_NE(arriving, nullptr);
    const glm::vec3 waitsAt = arriving->transform()->position();
    const auto reachesUnder = [&](float up) {
        const glm::vec3 end = waitsAt + arriving->transform()->forward() * -up;
        return bar.Contains(
            glm::vec2(engine::Camera::main()->WorldToScreenPoint(end + glm::vec3(0, 0.85f, 0))));
    };
    float up = 0.0f;
    while (up < 8.0f && !reachesUnder(up))
        up += 0.25f;
    arriving->transform()->SetPosition(waitsAt - arriving->transform()->forward() * (up - 0.5f));
    const Picture picture = game.TakePicture();
    // The same frame without the trucks: where the bar covers a truck, nothing of it shows.
    const std::vector<Truck*> trucks = game.engine().FindObjectsOfType<Truck>();
    for (Truck* truck : trucks)
        truck->gameObject()->SetActive(false);
    const Picture without = game.TakePicture();
    for (Truck* truck : trucks)
        truck->gameObject()->SetActive(true);
    int under = 0, over = 0;
    for (Truck* truck : trucks)
        for (float z = -1.0f; z <= -0.3f; z += 0.05f) { // the far end of the bed, away from its badges
            const glm::vec3 world = truck->transform()->TransformPoint({0.0f, 0.85f, z});
            const glm::vec2 screen(engine::Camera::main()->WorldToScreenPoint(world));
            const glm::ivec2 at = WindowGame::WindowPoint(screen);
            if (bar.Contains(screen)) {
                ++under;
                EXPECT_TRUE(Near(At(picture, at), At(without, at), 0.02f));
            } else if (screen.y < bar.min.y - 4.0f) {
                ++over;
                EXPECT_FALSE(Near(At(picture, at), At(without, at), 0.1f));
            }
        }
    EXPECT_GT(under, 0);
    EXPECT_GT(over, 0);
}

} // namespace
