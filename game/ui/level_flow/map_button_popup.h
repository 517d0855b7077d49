#pragma once
#include "game/ui/widgets/scale_popup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine
class MapButton;
class MapPopup;

// The small panel over a city: spends a key to buy an unlocked city, or plays a city already bought,
// which finishes the level and loads that city.
class MapButtonPopup : public ScalePopup {
public:
    engine::Text* levelText = nullptr;
    engine::Text* levelNameText = nullptr;
    engine::Button* buyButton = nullptr;
    engine::Button* closeButton = nullptr; // can't be used while the city is being entered
    engine::Text* buttonText = nullptr;
    engine::Image* keyIcon = nullptr;
    MapPopup* mapPopup = nullptr;
    engine::RectTransform* panelArrowTransform = nullptr;
    float panelArrowOffY = 120.0f;
    float panelArrowOnY = -5.0f;
    std::string goldKeySprite = "UI/GoldKey";
    std::string silverKeySprite = "UI/SilverKey";

    MapButtonPopup() {
        appearTime = 0.15f;
        showFromScale = 0.0f;
    }

    // Finds its parts in its layout; called by the template right after the component is added, as the
    // popup starts hidden (a hidden object wakes up only when first shown).
    void Bind();
    void ShowPopup(MapButton* mapButton);
    void RefreshUI();
    void RefreshBuyButtonInteractibility();
    void BuyButtonClicked();
    void HidePopup();
    MapButton* shownButton() const { return _mapButton; }

private:
    engine::Routine FinishRoutine(MapButton* button, int cityIndex);
    void EnterCity(int cityIndex);
    MapButton* _mapButton = nullptr;
    bool _entering = false;
};
