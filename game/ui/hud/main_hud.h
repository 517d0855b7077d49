/*
 * Declares the heads-up display as one component that other game code can reach through three
 * narrow interfaces: one passes in money amounts, one shows or hides buttons and drives the
 * milestone bar, and one hands out upgrade markers. The authored parts are plain pointers that
 * start null, while the two helper objects are owned here. The drag hand and the warnings run as
 * routines, each with a stored handle through which the running one can be reached later.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/routines/routine.h"
#include "game/level/playfield_hud.h"
#include "game/state/money_display.h"
#include "game/stations/upgrade_indicator_source.h"
#include "game/ui/text/money_text.h"

namespace engine {
// Forward declarations are enough for types used here only through pointers; the base classes and
// the routine handles need their full headers.
class Button;
class Canvas;
class GameObject;
class RectTransform;
class Text;
} // namespace engine
class UpgradeIndicator;
class UpgradePopup;
class BoosterPopup;
class IncomeBoostButton;
class HudFloatingTexts;
class GridObjectTruckSupply;
class ItemLevelPopup;
class LevelMilestoneBar;
class MovableBoosterPopup;
class ParkingAssistantPopup;
class MoneyBagPopup;
class HudOfferPopups;

// The overlay that stays up during play: the money, the upgrades, boosters, settings and map buttons,
// the income boost, short warnings, the tutorial's drag hand and the upgrade markers over docks. Built
// from the "MainHud" template (content/Resources/UI/MainHud.json).
class MainHud : public engine::Component,
                public IMoneyDisplay,
                public IPlayfieldHud,
                public IUpgradeIndicatorSource {
public:
    static constexpr const char* TemplateName = "MainHud";
    static constexpr const char* IndicatorTemplate = "UpgradeIndicator";

    // Authored parts (wired by the template).
    engine::Text* moneyText = nullptr;
    engine::Text* warningText = nullptr;
    engine::Canvas* UICanvas = nullptr;
    UpgradeIndicator* upgradesIndicator = nullptr;
    engine::Button* upgradesButton = nullptr;
    engine::Button* boostersButton = nullptr;
    engine::Button* settingsButton = nullptr;
    // ConstructionPopup switches this button's object on directly when a key is collected,
    // checking the pointer for null first.
    engine::Button* mapButton = nullptr;
    engine::Button* globalIncomeButton = nullptr;
    engine::RectTransform* dragHand = nullptr;
    UpgradePopup* upgradesPopup = nullptr;
    BoosterPopup* boostersPopup = nullptr;
    ItemLevelPopup* itemUpgradePopup = nullptr;
    LevelMilestoneBar* milestoneBar = nullptr;
    IncomeBoostButton* incomeBoostButton = nullptr;
    MovableBoosterPopup* movableBoosterPopup = nullptr;
    ParkingAssistantPopup* parkingAssistantPopup = nullptr;
    MoneyBagPopup* moneyBagPopup = nullptr;

    static std::string ShortMoney(double value) { return MoneyText::Short(value); }

    void SetMoneyText(double value);
    // A caller that knows only the money interface ends up in SetMoneyText, so both entry points
    // share one path.
    void ShowMoney(double amount) override { SetMoneyText(amount); }
    void CheckUpgrades();

    void UpgradesButtonClicked();
    void BoostersButtonClicked();
    void OnSettingsButtonClicked();
    void GlobalIncomeButtonClicked();
    void MapButtonClicked();

    void StartDragRoutine(glm::vec3 position, glm::vec3 target);
    void StopDragRoutine();
    void ShowWarningText(const std::string& warning);
    UpgradeIndicator* CreateUpgradeIndicator(glm::vec3 worldPosition) override;

    // What the level load and the delivery count ask of the HUD.
    void ShowMapButton(bool shown) override;
    void ShowBoostersButton(bool shown) override;
    void InitMilestoneBar(const std::string& flag, const std::string& nextFlag) override;
    void RefreshMilestoneBar() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    MainHud();
    // Defined out of line because the unique_ptr members point to types only forward-declared
    // here; destroying them needs the complete types.
    ~MainHud() override;

private:
    engine::Routine StartChecks();
    engine::Routine DragRoutine(glm::vec3 start, glm::vec3 target, float delay);
    // The text is taken by value, unlike in ShowWarningText: a routine keeps its parameters across
    // suspensions, and a reference could outlive the caller's string.
    engine::Routine WarningRoutine(std::string warning);
    bool OutsourceOfferAvailable() const;

    engine::RoutineHandle _dragRoutine;
    engine::RoutineHandle _warningRoutine;
    std::uint64_t _moneyToken = 0;
    std::unique_ptr<HudFloatingTexts> _floatingTexts;
    std::unique_ptr<HudOfferPopups> _offerPopups; // what a tapped offer on the playfield opens
};
