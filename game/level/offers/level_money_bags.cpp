/*
 * Builds a dock's money bag from its template, places it, gives it its money and then tells the
 * tally, the sounds and the Dropped listeners. A dock whose template yields no bag gets an error
 * in the log and none of those reports. One instance, made on first use, serves as the shared
 * source of the event.
 */
#include "game/level/offers/level_money_bags.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/resources/resources.h"
#include "engine/tween/transform_tweens.h"
#include "game/level/offers/money_bag.h"
#include "game/level/offers/offer_tally.h"
#include "game/level/playfield_sounds.h"
#include "game/level/sound_clips.h"
#include "game/stations/grid_object_truck_supply.h"

void LevelMoneyBags::Drop(GridObjectTruckSupply& dock, double money) {
    auto& engine = engine::Engine::Current();
    engine::Transform* start =
        dock.moneyBagStartTransform ? dock.moneyBagStartTransform.get() : dock.transform();
    engine::GameObject* object = engine.resources().InstantiateTemplate(dock.moneyBagPrefab, start);
    MoneyBag* bag = object ? object->GetComponent<MoneyBag>() : nullptr;
    if (!bag) {
        engine.log().Error("[STATION] dock {0}: template \"{1}\" builds no money bag", dock.index,
                           dock.moneyBagPrefab);
        // The template may have built an object that merely lacks a MoneyBag; it would otherwise
        // stay at the dock.
        if (object) engine.DestroyImmediate(object);
        return;
    }
    // The jump below aims at a local position, so the bag needs its final parent before the tween
    // starts.
    object->transform()->SetParent(dock.transform(), true);
    if (dock.moneyBagEndTransform)
        engine::DOLocalJump(object->transform(), dock.moneyBagEndTransform->localPosition, kJumpPower, 1,
                            kJumpSeconds);
    bag->Init(money);
    ++OfferTally::Current().moneyBagsDropped;
    PlayfieldSounds::PlayOneShot(SoundClips::OfferAppeared);
    Dropped.Invoke(*bag);
}

LevelMoneyBags& LevelMoneyBags::Instance() {
    static LevelMoneyBags instance;
    return instance;
}
