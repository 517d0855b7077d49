#pragma once
#include <array>
#include <string_view>

// The names the game and its tutorial configuration share: action ids, trigger names and tutorial
// variables. The configuration may bind any trigger to any action; the game's code fixes only these names.
namespace TutorialNames {

// Action ids with a step handler, in the order the controller registers them.
inline constexpr std::string_view DragTutorial = "drag_tutorial";
inline constexpr std::string_view PrepareTutorial = "prepare_tutorial";
inline constexpr std::string_view MilestoneTutorial = "milestone_tutorial";
inline constexpr std::string_view GlobalTutorial = "global_tutorial";
inline constexpr std::string_view DragBoosterTutorial = "drag_booster_tutorial";
inline constexpr std::string_view MapTutorial = "map_tutorial";
inline constexpr std::array<std::string_view, 6> StepActionIds = {
    DragTutorial, PrepareTutorial, MilestoneTutorial, GlobalTutorial, DragBoosterTutorial, MapTutorial};

// Variables that become true only through an authored action of that id (no handler runs for them).
inline constexpr std::string_view TutorialCompleted = "tutorial_completed";
inline constexpr std::string_view NextLevelClicked = "next_level_clicked";
inline constexpr std::string_view UpgradesDisabled = "upgrades_disabled";
inline constexpr std::array<std::string_view, 3> AuthoredOnlyActionIds = {TutorialCompleted, NextLevelClicked,
                                                                          UpgradesDisabled};

// Triggers the game fires.
inline constexpr std::string_view InitTutorial = "init_tutorial";              // each level load
inline constexpr std::string_view StartTutorial = "start_tutorial";            // a truck at its place
inline constexpr std::string_view MilestoneTrigger = "milestone_trigger";      // a dock level affordable
inline constexpr std::string_view DragBoosterTrigger = "drag_booster_trigger"; // the mascot can be dragged
inline constexpr std::string_view GlobalUpgradesTrigger = "global_upgrades_trigger"; // an upgrade affordable
inline constexpr std::string_view MapTrigger = "map_trigger"; // the first key collected
inline constexpr std::array<std::string_view, 6> Triggers = {
    InitTutorial, StartTutorial, MilestoneTrigger, DragBoosterTrigger, GlobalUpgradesTrigger, MapTrigger};

// Flags the game sets and reads (all booleans).
inline constexpr std::string_view DragCompleted = "drag_completed";
inline constexpr std::string_view DragBoosterCompleted = "drag_booster_completed";
inline constexpr std::string_view GlobalUpgradesEnabled = "global_upgrades_enabled";
inline constexpr std::string_view GlobalUpgradeIndicatorClicked = "global_upgrade_indicator_clicked";
inline constexpr std::string_view GlobalUpgradeButtonClicked = "global_upgrade_button_clicked";
inline constexpr std::string_view GlobalUpgradeButtonRewardedClicked =
    "global_upgrade_button_rewarded_clicked";
inline constexpr std::string_view UpgradeIndicatorClicked = "upgrade_indicator_clicked";
inline constexpr std::string_view MilestoneButtonClicked = "milestone_button_clicked";
inline constexpr std::string_view MapEnabled = "map_enabled";
inline constexpr std::string_view MapButtonClicked = "map_button_clicked";
inline constexpr std::string_view MapPopupButtonClicked = "map_popup_button_clicked";
inline constexpr std::string_view ParkingFreeGiven = "parking_free_given";
inline constexpr std::string_view MovableFreeGiven = "movable_free_given";

// Every variable a prerequisite may sensibly read besides the action ids.
inline constexpr std::array<std::string_view, 16> Variables = {
    TutorialCompleted,
    DragCompleted,
    DragBoosterCompleted,
    UpgradesDisabled,
    GlobalUpgradesEnabled,
    GlobalUpgradeIndicatorClicked,
    GlobalUpgradeButtonClicked,
    GlobalUpgradeButtonRewardedClicked,
    UpgradeIndicatorClicked,
    MilestoneButtonClicked,
    MapEnabled,
    MapButtonClicked,
    MapPopupButtonClicked,
    NextLevelClicked,
    ParkingFreeGiven,
    MovableFreeGiven,
};

// What a player who has been through the whole tutorial holds (the boosters' free uses stay unspent).
inline constexpr std::array<std::string_view, 13> FinishedFlags = {
    TutorialCompleted,
    DragCompleted,
    DragBoosterCompleted,
    GlobalUpgradesEnabled,
    GlobalUpgradeIndicatorClicked,
    GlobalUpgradeButtonClicked,
    GlobalUpgradeButtonRewardedClicked,
    UpgradeIndicatorClicked,
    MilestoneButtonClicked,
    MapEnabled,
    MapButtonClicked,
    MapPopupButtonClicked,
    NextLevelClicked,
};

template <std::size_t N>
constexpr bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::string_view n : names)
        if (n == name) return true;
    return false;
}

} // namespace TutorialNames
