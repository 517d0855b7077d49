#pragma once
#include <cstdint>

#include "game/ui/widgets/scale_popup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine
class KeyCelebration;

// The level completion popup: once the last milestone is reached and the money reaches the last
// milestone's reward amount (a threshold: nothing is taken), it hands out the level's key, which unlocks
// the next city on the map. Opened early, it says what is still missing.
class ConstructionPopup : public ScalePopup {
public:
    engine::Text* titleText = nullptr;
    engine::GameObject* disableText = nullptr;
    engine::Button* upgradeButton = nullptr;
    engine::Text* nextLevelPriceText = nullptr;
    engine::Image* keyIcon = nullptr;
    engine::GameObject* checkImage = nullptr;
    std::string goldKeySprite = "UI/GoldKey";
    std::string silverKeySprite = "UI/SilverKey";
    KeyCelebration* celebration = nullptr; // the burst and fanfare when the key is collected

    // Finds its parts in its layout; called by the template right after the component is added, as the
    // popup starts hidden (a hidden object wakes up only when first shown).
    void Bind();
    void OnDestroy() override;

    void ShowPopup();
    void RefreshUI();
    bool CheckNextLevelAvailable() const;
    void NextLevelButtonClicked();
    void HidePopup();

private:
    void Unsubscribe();
    std::uint64_t _moneyToken = 0;
    std::string _completeTitle;  // as authored: the city is complete
    std::string _moneyShortText; // as authored: the key waits for the money
};
