/*
 * Builds lists of the names of unfilled slots, in the order they are checked, so an empty list
 * means that pass found nothing missing. The first pass looks at the hooks, the catalog and what
 * has been registered with the engine. The second looks at the objects a loaded level puts in
 * place, so it is meaningful only after loading, and the third reports the offer popups on their
 * own. The passes only look: they fill no slot and log nothing, and leave the result to the
 * caller.
 */
#include "game/startup/seam_check.h"

#include "engine/core/engine.h"
#include "engine/scene/scene_manager.h"
#include "game/level/offers/offer_popups.h"
#include "game/level/offers/offer_templates.h"
#include "game/level/packaging_playfield.h"
#include "game/level/playfield_scene.h"
#include "game/level/templates/grid_object_templates.h"
#include "game/level/truck_area/truck_area.h"
#include "game/state/game_manager_hooks.h"
#include "game/state/lazy.h"
#include "game/state/product_catalog.h"
#include "game/stations/money_bag_drop.h"
#include "game/stations/upgrade_indicator_source.h"
#include "tutorial/game_tutorials/ftue.h"
#include "tutorial/game_tutorials/onboarding_mascot.h"
#include "tutorial/guides/tutorial_guides.h"

namespace {
void Need(std::vector<std::string>& empty, bool filled, const char* name) {
    if (!filled) empty.emplace_back(name);
}
} // namespace

// Only null counts as empty for a hook, so a slot holding a stand-by passes. Once
// InstallStandbyHooks has run, adPacingRules and userProperties are not listed here.
std::vector<std::string> EmptyStartSeams(engine::Engine& engine, const std::string& playfieldSceneName) {
    std::vector<std::string> empty;
    Need(empty, GameManagerHooks::adPacingRules, "GameManagerHooks::adPacingRules");
    Need(empty, GameManagerHooks::gameTutorial, "GameManagerHooks::gameTutorial");
    Need(empty, GameManagerHooks::itemPool, "GameManagerHooks::itemPool");
    Need(empty, GameManagerHooks::focusHighlights, "GameManagerHooks::focusHighlights");
    Need(empty, GameManagerHooks::floatingTexts, "GameManagerHooks::floatingTexts");
    Need(empty, GameManagerHooks::userProperties, "GameManagerHooks::userProperties");
    Need(empty, ProductCatalog::Current(), "ProductCatalog");
    Need(empty, HasGridObjectComponent("GridObjectTruckSupply"),
         "grid-object component GridObjectTruckSupply");
    Need(empty, HasGridObjectComponent("GridObjectDelivery"), "grid-object component GridObjectDelivery");
    Need(empty, engine.templates().Has(PlayfieldScene::TruckTemplate), "template Truck");
    Need(empty, engine.templates().Has(PlayfieldScene::ForkliftTemplate), "template ForkliftEmployee");
    Need(empty, engine.templates().Has(OfferTemplates::MascotTemplate), "template Mascot");
    Need(empty, engine.templates().Has(OfferTemplates::MoneyBagTemplate), "template MoneyBag");
    Need(empty, MoneyBagDrop::Installed(), "MoneyBagDrop");
    Need(empty, ActiveOnboardingMascot::Provided(), "ActiveOnboardingMascot (the mascot)");
    // Index 0 is a real scene, so the test is for an index of at least 0 rather than a nonzero
    // one.
    Need(empty, engine.scenes().BuildIndexOf(playfieldSceneName) >= 0, "playfield scene");
    Need(empty, engine.templates().Has(Kiln::FTUE::TutorialGuides::PointingTextPath),
         "template FTUE/Guides/PointerText");
    return empty;
}

std::vector<std::string> EmptyLevelSeams() {
    std::vector<std::string> empty;
    Need(empty, static_cast<bool>(Lazy::PlayField), "Lazy::PlayField");
    Need(empty, static_cast<bool>(Lazy::mainCamera), "Lazy::mainCamera");
    Need(empty, static_cast<bool>(Lazy::packagePlayer), "Lazy::packagePlayer");
    Need(empty, static_cast<bool>(Lazy::LineDrawer), "Lazy::LineDrawer");
    Need(empty, static_cast<bool>(Lazy::mainHud), "Lazy::mainHud (money display)");
    Need(empty, UpgradeIndicatorSource::Installed(), "UpgradeIndicatorSource");
    const auto* playfield = Lazy::PlayField.As<PackagingPlayfield>();
    // With no playfield of this type, area stays null and the && in the next three checks stops
    // before reading through it. All three TruckArea names are then listed, beside whatever is
    // missing above.
    const TruckArea* area = playfield ? playfield->truckArea.get() : nullptr;
    Need(empty, area && area->BoosterManager, "TruckArea::BoosterManager (the mascot's manager)");
    Need(empty, area && area->parkingAssistant, "TruckArea::parkingAssistant");
    Need(empty, area && area->heldTruck, "TruckArea::heldTruck (the player input)");
    // The same guard applies here: without an FTUE instance both tutorial names are listed, while
    // an instance that has steps but no Manager lists only the first.
    const FTUE* tutorial = FTUE::Instance();
    Need(empty, tutorial && tutorial->Manager, "FTUE::Manager (the tutorial engine)");
    Need(empty, tutorial && tutorial->HasSteps(), "FTUE step handlers");
    return empty;
}

// Kept out of the other two lists so that a caller can treat missing popups differently from a
// seam the game can't run without.
std::vector<std::string> StandInSeams() {
    std::vector<std::string> standIns;
    // The HUD installs them; without it a tap on an offer opens nothing (and says so in the log).
    Need(standIns, OfferPopups::Installed(),
         "OfferPopups (no offer popups: a tapped mascot, parking assistant or money bag opens nothing)");
    return standIns;
}
