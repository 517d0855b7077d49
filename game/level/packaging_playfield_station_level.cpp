// What the playfield answers its stations and actors (IStationLevel), and the hand-over to each station.
#include "engine/presentation/audio_source.h"
#include "game/economy/income/income_manager.h"
#include "game/level/current_playfield.h"
#include "game/level/packaging_playfield.h"
#include "game/level/truck_area/truck_area.h"
#include "game/level/tutorial_calls.h"
#include "game/playfield/grid/grid_object.h"
#include "game/stations/grid_object_truck_supply.h"

// Grid objects that are not LevelBound pass through untouched; the others receive this playfield
// as their level.
void PackagingPlayfield::PrepareGridObject(GridObject& gridObject) {
    if (auto* station = dynamic_cast<LevelBound*>(&gridObject)) station->BindLevel(this);
}

int PackagingPlayfield::LevelNo() const {
    return CurrentLevelNo();
}

// Appends without looking for duplicates, so a dock must be added once per activation or it will
// appear twice in the list.
void PackagingPlayfield::AddActiveDock(GridObjectTruckSupply& dock) {
    truckSupplyGridObjects.emplace_back(&dock);
}

// Reads as zero while there is no income manager.
double PackagingPlayfield::RecentIncome() const {
    return incomeManager ? incomeManager->CalculateSum() : 0.0;
}

bool PackagingPlayfield::HasTruckArea() const {
    return static_cast<bool>(truckArea);
}

// The count lives in the truck area, not here. Without an area this reads 0 and the two counting
// methods below do nothing.
std::int32_t PackagingPlayfield::TrucksServed() const {
    return truckArea ? truckArea->trucksServed : 0;
}

void PackagingPlayfield::CountTruckServed() {
    if (truckArea) truckArea->trucksServed += 1;
}

void PackagingPlayfield::CountItemsDrivenAway(std::int64_t items) {
    if (truckArea) truckArea->itemsDrivenAway += items;
}

// An empty clip name means that no sound is set, so it is skipped, as is any clip while there is
// no sound source.
void PackagingPlayfield::PlayOneShot(const std::string& clip) {
    if (!clip.empty() && soundSource) soundSource->PlayOneShot(clip);
}

bool PackagingPlayfield::TutorialEvaluate(const std::string& expression) {
    return TutorialCalls::Evaluate(expression);
}

void PackagingPlayfield::TutorialTrigger(const std::string& trigger) {
    TutorialCalls::Trigger(trigger);
}

void PackagingPlayfield::TutorialSetData(const std::string& key, bool value) {
    TutorialCalls::SetData(key, value);
}
