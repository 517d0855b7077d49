/*
 * Opens the city map as one shared instance, fills it from the saved map and destroys it after it
 * has shrunk away. create() makes the instance or hands back the open one; showClass() then builds
 * the rows, sizes the list, updates glows and locks and scrolls last, because scrolling measures
 * the rows and the sized content. openMapPopup and the _closing flag together tell whether a map
 * is open. UnlockLevel() and ReachedCity() work on the saved game alone and need no open map.
 */
#include "game/ui/level_flow/map_popup.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/static_resets.h"
#include "engine/resources/resources.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/state/game_data.h"
#include "game/state/lazy.h"
#include "game/state/packaging_level_data.h"
#include "game/ui/hud/hud_tutorial.h"
#include "game/ui/level_flow/map_button.h"
#include "game/ui/level_flow/map_button_popup.h"
#include "game/ui/level_shop/hud_game.h"
#include "game/ui/widgets/ui_find.h"
#include "game/ui/widgets/ui_layout.h"

namespace {

// hideClass() leaves this set; Current() leaves a closing map out by its _closing flag.
engine::Ref<MapPopup> openMapPopup;
// The bool exists so that the registration runs during static initialization; the comma expression
// drops the call's result and yields true.
const bool mapResetRegistered = (engine::RegisterStaticReset([] { openMapPopup.reset(); }), true);

constexpr float kMapTweenSeconds = 0.3f;
// Row i sits at -5 - 100 * i: the first three rows are at -5, -105 and -205, and a group of three
// takes 300 of the list's height.
constexpr float kCityRowHeight = 100.0f;
constexpr float kFirstCityOffset = 5.0f;

} // namespace

void MapPopup::Awake() {
    engine::GameObject* root = gameObject();
    insideBgr = ui_find::Get<engine::RectTransform>(root, "Inside");
    scrollRect = ui_find::Get<engine::ScrollView>(root, "Inside/Scroll");
    if (engine::GameObject* panel = ui_find::Object(root, "Inside/CityPanel")) {
        mapButtonPopup = panel->AddComponent<MapButtonPopup>();
        mapButtonPopup->mapPopup = this;
        mapButtonPopup->Bind();
    }
    if (auto* close = ui_find::Get<engine::Button>(root, "Inside/CloseButton"))
        close->onClick.Subscribe([this] { hideClass(); });
    // One glow and one lock per group of three cities, as many as the layout has.
    if (engine::GameObject* groups = ui_find::Object(root, "Inside/Scroll/Content/Groups"))
        for (engine::Transform* group : groups->transform()->children()) {
            // Pushed even when null, so that the index in both vectors stays the group number;
            // RefreshMapStateUI() tests an entry before using it.
            glows.push_back(ui_find::Object(group->gameObject(), "Glow"));
            lockImages.push_back(ui_find::Object(group->gameObject(), "Lock"));
        }
}

// A map that is shrinking away counts as none, so a tap during that time makes a new map instead
// of getting one about to be destroyed.
MapPopup* MapPopup::Current() {
    return openMapPopup && !openMapPopup->_closing ? openMapPopup.get() : nullptr;
}

MapPopup* MapPopup::create() {
    if (MapPopup* open = Current()) return open; // one map at a time
    engine::Transform* parent = nullptr;
    if (auto* canvas = Lazy::mainHudCanvas.As<engine::Canvas>()) parent = canvas->transform();
    engine::GameObject* go = engine::Engine::Current().resources().InstantiateTemplate(TemplateName, parent);
    if (!go) return nullptr;
    go->SetName(TemplateName);
    auto* popup = go->GetComponent<MapPopup>();
    // This may replace a map that is still closing. That one is destroyed through the object its
    // own tween captured, so it doesn't need this reference.
    openMapPopup = popup;
    return popup;
}

// Passes null through, so show() can chain it to create(). Called on a map already open, it reuses
// the rows, hides the city panel and plays the opening again.
MapPopup* MapPopup::showClass(MapPopup* popup) {
    if (!popup) return nullptr;
    if (popup->mapButtonPopup) popup->mapButtonPopup->gameObject()->SetActive(false);
    popup->BuildButtons();
    popup->FitContentToCities();
    popup->RefreshMapStateUI();
    popup->ScrollToCity(ReachedCity());
    if (popup->insideBgr) {
        engine::Transform* inside = popup->insideBgr->transform();
        // An opening tween still running would write the same scale as the new one.
        engine::Tweens::Kill(inside);
        inside->localScale = glm::vec3(0.9f);
        engine::DOScale(inside, 1.0f, kMapTweenSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
    }
    HudTutorial::SetData("map_button_clicked", true);
    return popup;
}

// Rows are added up to the number of saved cities and none are removed, so a second call on the
// same map reuses them.
void MapPopup::BuildButtons() {
    GameData* game = HudGame::Data();
    if (!game || !game->mapData) return;
    const auto& items = game->mapData->mapItemDataList;
    engine::GameObject* list = ui_find::Object(gameObject(), "Inside/Scroll/Content/Cities");
    if (!list) return;
    while (mapButtons.size() < items.size()) {
        engine::GameObject* row = UiLayout::Instantiate("MapButton", list->transform());
        // Leaves before the loop below, which needs a row for each saved city.
        if (!row) return;
        // Cities run down the list, three to a group.
        if (auto* rect = row->GetComponent<engine::RectTransform>())
            rect->anchoredPosition.y =
                -kFirstCityOffset - static_cast<float>(mapButtons.size()) * kCityRowHeight;
        mapButtons.push_back(row->AddComponent<MapButton>());
        mapButtons.back()->Bind();
    }
    // Button numbers start at 1 while map indexes start at 0. Rows made earlier are set up again
    // too, so they pick up city states changed since.
    for (std::size_t i = 0; i < items.size(); ++i)
        mapButtons[i]->Init(static_cast<int>(i) + 1, items[i].get(), this);
}

// Rounds up to whole groups: 7 cities give (7 + 2) / 3 = 3 groups and a height of 9 * 100 = 900,
// so a group that is only partly filled still gets its full space. No cities give 0 groups and
// height 0.
void MapPopup::FitContentToCities() {
    const int cities = static_cast<int>(mapButtons.size());
    const int groups = (cities + CitiesPerGroup - 1) / CitiesPerGroup;
    if (engine::GameObject* list = ui_find::Object(gameObject(), "Inside/Scroll/Content/Groups")) {
        int i = 0;
        for (engine::Transform* group : list->transform()->children())
            group->gameObject()->SetActive(i++ < groups);
    }
    if (scrollRect && scrollRect->content)
        scrollRect->content->sizeDelta.y = static_cast<float>(groups * CitiesPerGroup) * kCityRowHeight;
}

// Centres the pair of rows `city` and `city + 1`. The index is clamped to the list, and the last
// city is paired with itself. Positions and sizes are all taken from screen rectangles, so they
// share one unit and the final ratio doesn't depend on the canvas scale.
void MapPopup::ScrollToCity(int city) {
    if (!scrollRect || !scrollRect->content || mapButtons.empty()) return;
    const int last = static_cast<int>(mapButtons.size()) - 1;
    const int first = std::clamp(city, 0, last);
    auto* top =
        mapButtons[static_cast<std::size_t>(first)]->gameObject()->GetComponent<engine::RectTransform>();
    auto* bottom = mapButtons[static_cast<std::size_t>(std::min(first + 1, last))]
                       ->gameObject()
                       ->GetComponent<engine::RectTransform>();
    engine::RectTransform* view = scrollRect->viewport
                                      ? scrollRect->viewport.get()
                                      : scrollRect->gameObject()->GetComponent<engine::RectTransform>();
    if (!top || !bottom || !view) return;
    const engine::Rect v = view->screenRect();
    const engine::Rect c = scrollRect->content->screenRect();
    const float range = c.size.y - v.size.y;
    if (range <= 0.0f) return; // the whole list is in view
    // The middle of the two rows, measured up from the list's bottom edge, goes to the middle of the view.
    const float middle = 0.5f * (top->screenRect().max().y + bottom->screenRect().min.y) - c.min.y;
    // Where the list's bottom edge has to be on screen; the distance from there up to the view's
    // bottom, over the range, is the scroll position. With a view from 0 to 500 and a list 900
    // high the range is 400: a middle of 450 gives 250 - 450 = -200 and position 0.5. Near the
    // ends the result can leave 0 to 1: a middle of 150 gives -0.25.
    const float listBottom = v.center().y - middle;
    scrollRect->SetVerticalNormalizedPosition((v.min.y - listBottom) / range);
}

int MapPopup::ReachedCity() {
    GameData* game = HudGame::Data();
    if (!game) return 0;
    // The level number moves on when the next city is entered; with the key in hand the map already shows
    // the player as far as the city the key opened.
    const PackagingLevelData* level = HudGame::Level();
    // In the last city there is no next item, so the key doesn't carry the result past the end of
    // the map.
    const bool keyOpened =
        level && level->isKeyCollected && game->mapData && game->mapData->ItemAt(game->levelNo + 1);
    return game->levelNo + (keyOpened ? 1 : 0);
}

// Reached city 4 is in group 4 / 3 = 1: glow 1 goes on, locks 0 and 1 go off. Nothing here turns a
// glow off or a lock back on, so the layout must start with glows hidden and locks shown.
void MapPopup::RefreshMapStateUI() {
    const int group = ReachedCity() / CitiesPerGroup;
    if (group >= 0 && group < static_cast<int>(glows.size()) && glows[static_cast<std::size_t>(group)])
        glows[static_cast<std::size_t>(group)]->SetActive(true);
    for (int i = 0; i <= group && i < static_cast<int>(lockImages.size()); ++i)
        if (lockImages[static_cast<std::size_t>(i)])
            lockImages[static_cast<std::size_t>(i)]->SetActive(false);
}

// Both states are written whatever they were before: a city already Purchased goes back to
// Unlocked.
bool MapPopup::UnlockLevel(int n, bool save) {
    GameData* game = HudGame::Data();
    if (!game || !game->mapData) return false;
    MapItemData* city = game->mapData->ItemAt(n);
    if (!city) return false;
    city->state = MapItemState::Unlocked;
    if (MapItemData* previous = game->mapData->ItemAt(n - 1)) previous->state = MapItemState::Finished;
    if (save) HudGame::Save();
    return true;
}

void MapPopup::hideClass() {
    if (_closing) return;
    // Set before the tween starts, so Current() stops returning this map at once and a second tap
    // on the close button does nothing.
    _closing = true;
    if (!insideBgr) {
        engine::Engine::Current().Destroy(gameObject());
        return;
    }
    engine::GameObject* go = gameObject();
    engine::DOScale(insideBgr->transform(), 0.0f, kMapTweenSeconds)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete([go] { engine::Engine::Current().Destroy(go); });
}
