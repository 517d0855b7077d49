#pragma once
#include <vector>

#include "engine/core/component.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollView;
} // namespace engine
class MapButton;
class MapButtonPopup;

// The city map: one button per city of the saved map, a glow and a lock per group of three cities, and
// the city panel. Made from the "MapPopup" template each time it opens and destroyed when it closes.
class MapPopup : public engine::Component {
public:
    static constexpr const char* TemplateName = "MapPopup";
    static constexpr int CitiesPerGroup = 3;

    std::vector<MapButton*> mapButtons;
    engine::ScrollView* scrollRect = nullptr;
    MapButtonPopup* mapButtonPopup = nullptr;
    std::vector<engine::GameObject*> glows;
    std::vector<engine::GameObject*> lockImages;
    engine::RectTransform* insideBgr = nullptr;

    // A new map under the HUD canvas ("MainCanvas"); null when the template is missing.
    static MapPopup* create();
    static MapPopup* show() { return showClass(create()); }
    static MapPopup* showClass(MapPopup* popup);
    // City n becomes Unlocked and city n - 1 Finished; with `save` the game is saved. False (nothing
    // changed) when the map has no city n.
    static bool UnlockLevel(int n, bool save = true);
    static MapPopup* Current();

    void RefreshMapStateUI();
    // Scrolls the list so that city `city` and the one after it are in view.
    void ScrollToCity(int city);
    // The furthest city the player has reached: the current one, or the next once its key is collected.
    static int ReachedCity();
    void hideClass();

    void Awake() override;

private:
    void BuildButtons();
    // The list is as long as the map: groups of three with no city in them are not shown.
    void FitContentToCities();
    bool _closing = false;
};
