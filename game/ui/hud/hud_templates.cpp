/*
 * Builds the HUD and the map popup from their layouts and registers both builders with the engine
 * under their template names. The layouts supply plain objects; the builders add the game
 * components, let them find their parts through Bind, and store pointers to them in MainHud and in
 * each other. A part that cannot be found leaves its pointer null, which MainHud checks before
 * use.
 */
#include "game/ui/hud/hud_templates.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/presentation/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/items/upgrade_indicator.h"
#include "game/ui/docks/item_level_popup.h"
#include "game/ui/hud/income_boost_button.h"
#include "game/ui/hud/main_hud.h"
#include "game/ui/level_flow/construction_popup.h"
#include "game/ui/level_flow/key_celebration.h"
#include "game/ui/level_flow/map_popup.h"
#include "game/ui/level_flow/map_prompt.h"
#include "game/ui/milestones/level_milestone_bar.h"
#include "game/ui/milestones/milestone_popup.h"
#include "game/ui/offers/money_bag_popup.h"
#include "game/ui/offers/movable_booster_popup.h"
#include "game/ui/offers/parking_assistant_popup.h"
#include "game/ui/upgrades/booster_popup.h"
#include "game/ui/upgrades/upgrade_popup.h"
#include "game/ui/widgets/click_wave.h"
#include "game/ui/widgets/ui_find.h"
#include "game/ui/widgets/ui_layout.h"

namespace {

// For a popup whose object is already part of the HUD layout at the given path. Bind runs right
// after the component is added, as the component's part pointers are empty until then; a missing
// object gives null.
template <class Popup>
Popup* AddHudPopup(engine::GameObject* root, const char* path) {
    engine::GameObject* go = ui_find::Object(root, path);
    if (!go) return nullptr;
    auto* popup = go->AddComponent<Popup>();
    popup->Bind();
    return popup;
}

// A popup with a layout of its own (UI/<TemplateName>), built into the HUD under the tap ripple.
template <class Popup>
Popup* AddOwnLayoutPopup(engine::GameObject* root) {
    engine::GameObject* go = UiLayout::Instantiate(Popup::TemplateName, root->transform());
    if (!go) return nullptr;
    // Taking the ripple's index moves the ripple one place up. With the ripple at 7, the first
    // popup goes to 7 and the ripple to 8, the next popup to 8 and the ripple to 9, so popups
    // added later draw over earlier ones and the ripple stays above them.
    if (engine::GameObject* wave = ui_find::Optional(root, "ClickWave"))
        go->transform()->SetSiblingIndex(wave->transform()->GetSiblingIndex());
    auto* popup = go->AddComponent<Popup>();
    popup->Bind();
    return popup;
}

// MainHud::Awake subscribes to the buttons and installs the popups through the pointers set here,
// so they have to be in place before it runs; a button still null at that time would stay without
// its click handler.
engine::GameObject* BuildMainHud(engine::Transform* parent) {
    engine::GameObject* root = UiLayout::Instantiate("MainHud", parent);
    if (!root) return nullptr;
    root->AddComponent<engine::AudioSource>(); // the interface's one-shot sounds
    auto* hud = root->AddComponent<MainHud>();
    hud->moneyText = ui_find::Get<engine::Text>(root, "Top/Money/Text");
    hud->warningText = ui_find::Get<engine::Text>(root, "Warning");
    hud->upgradesButton = ui_find::Get<engine::Button>(root, "Bottom/UpgradesButton");
    hud->boostersButton = ui_find::Get<engine::Button>(root, "Bottom/BoostersButton");
    hud->settingsButton = ui_find::Get<engine::Button>(root, "Top/SettingsButton");
    hud->mapButton = ui_find::Get<engine::Button>(root, "Top/MapButton");
    hud->globalIncomeButton = ui_find::Get<engine::Button>(root, "Bottom/IncomeBoostButton");
    if (hud->globalIncomeButton) {
        // The boost component sits on the same object as the button, so hiding that object for the
        // first level takes the click area away too.
        hud->incomeBoostButton = hud->globalIncomeButton->gameObject()->AddComponent<IncomeBoostButton>();
        hud->incomeBoostButton->Bind();
    }
    hud->dragHand = ui_find::Get<engine::RectTransform>(root, "DragHand");
    if (engine::GameObject* wave = ui_find::Object(root, "ClickWave"))
        wave->AddComponent<ClickWave>()->Bind();
    if (engine::GameObject* marker = ui_find::Object(root, "Bottom/UpgradesButton/Indicator")) {
        auto* indicator = marker->AddComponent<UpgradeIndicator>();
        // The canvas group is handed over by hand here, just as MainHud::CreateUpgradeIndicator
        // does for indicators it has to complete itself.
        indicator->_canvasGroup = marker->GetComponent<engine::CanvasGroup>();
        hud->upgradesIndicator = indicator;
    }
    hud->itemUpgradePopup = AddHudPopup<ItemLevelPopup>(root, "DockPopup");
    hud->upgradesPopup = AddHudPopup<UpgradePopup>(root, "UpgradesPopup");
    hud->boostersPopup = AddHudPopup<BoosterPopup>(root, "BoostersPopup");
    hud->movableBoosterPopup = AddOwnLayoutPopup<MovableBoosterPopup>(root);
    hud->parkingAssistantPopup = AddOwnLayoutPopup<ParkingAssistantPopup>(root);
    hud->moneyBagPopup = AddOwnLayoutPopup<MoneyBagPopup>(root);
    // The construction and milestone popups are made before the milestone bar because the bar is
    // given pointers to both. Either may be null when its object is not in the layout.
    auto* construction = AddHudPopup<ConstructionPopup>(root, "ConstructionPopup");
    if (construction) construction->celebration = KeyCelebration::Create(root->transform());
    auto* milestonePopup = AddHudPopup<MilestonePopup>(root, "MilestonePopup");
    if (engine::GameObject* barObject = ui_find::Object(root, "Top/MilestoneBar")) {
        auto* bar = barObject->AddComponent<LevelMilestoneBar>();
        bar->milestonePopup = milestonePopup;
        bar->nextLevelPopup = construction;
        hud->milestoneBar = bar;
    }
    // In the top bar, under every popup.
    if (engine::GameObject* top = ui_find::Object(root, "Top"))
        MapPrompt::Create(top->transform(), hud->mapButton);
    return root;
}

engine::GameObject* BuildMapPopup(engine::Transform* parent) {
    engine::GameObject* root = UiLayout::Instantiate(MapPopup::TemplateName, parent);
    if (root) root->AddComponent<MapPopup>();
    return root;
}

} // namespace

// Has to run before the engine is asked for either template by name.
void RegisterHudTemplates() {
    auto& templates = engine::Engine::Current().templates();
    templates.Register(MainHud::TemplateName, BuildMainHud);
    templates.Register(MapPopup::TemplateName, BuildMapPopup);
}
