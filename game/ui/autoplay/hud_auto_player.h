#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"

namespace engine {
class GameObject;
} // namespace engine
class GridObjectTruckSupply;
class MainHud;
class MoneyBag;
class PackagingPlayfield;

// Plays the HUD as a simple player would, for bots and the simulator: only finger taps at the middle of
// the HUD's widgets (queued on the engine's input, so hit testing decides what they reach). Call Tick()
// once per frame. The greedy rule, one plan at a time, each step waiting for the popup tweens:
//   1. a reached, unclaimed gift: open it and claim its reward;
//   2. the level complete and its key affordable: collect the key; then, with a key in hand, open the map
//      and enter the next city;
//   3. the cheapest affordable global upgrade: open the upgrades popup, buy it, close;
//   4. (optional) the cheapest affordable dock level: tap the dock, buy, close;
// First of all a popup left open by a plan that lost a tap is closed; and, before 2-4, an offer on the
// playfield (a mascot, the parking assistant, a money bag): a free one is tapped and claimed; one that asks
// for a rewarded video only when the player watches ads (watchAds), else it is left alone to go away by
// itself; one the interface covers (the map, a popup) is passed over until it can be reached. A claimed
// mascot is the dragging bot's to take to a dock. Once every delivery milestone of the level is reached it
// buys nothing until the key is collected. A step whose widget is gone or not interactable drops the rest of
// its plan.
class HudAutoPlayer {
public:
    struct Options {
        bool claimGifts = true;
        bool travel = true;
        bool buyUpgrades = true;
        bool buyDockLevels = false; // the simulator's own bot may buy dock levels instead
        bool claimOffers = true;
        bool watchAds = false;              // offers that ask for a rewarded video are claimed too
        bool onlyTheAssistant = false;      // idling: the parking assistant is the one offer taken
        double thinkSeconds = 0.5;          // real seconds between two plans
        int finger = 0;                     // the finger its taps use
        std::function<bool()> holdUpgrades; // while it answers true no global upgrade is planned
    };
    // One thing done, for reports: when (game seconds), what, and what it cost (0 for none).
    struct Action {
        double time = 0.0;
        std::string what;
        double price = 0.0;
    };

    HudAutoPlayer(MainHud& hud, Options options);
    explicit HudAutoPlayer(MainHud& hud) : HudAutoPlayer(hud, Options{}) {}
    ~HudAutoPlayer();
    HudAutoPlayer(const HudAutoPlayer&) = delete;
    HudAutoPlayer& operator=(const HudAutoPlayer&) = delete;

    // Gives at most one tap per call. The game takes one finger at a time: a tap while another finger is
    // down is lost, and the plan then starts over, so a bot that also drags may run beside it.
    void Tick();
    // A plan is under way (a popup may be open): a dragging bot should wait.
    bool busy() const { return !_plan.empty(); }
    const std::vector<Action>& actions() const { return _actions; }

private:
    using WidgetFinder = std::function<engine::GameObject*()>;
    // Where the next tap goes; empty when its target is gone or can't be pressed.
    using TapPoint = std::function<std::optional<glm::vec2>()>;
    struct Step {
        Step(TapPoint where_, double waitAfter_, std::string action_ = {}, double price_ = 0.0)
            : where(std::move(where_)), waitAfter(waitAfter_), action(std::move(action_)), price(price_) {}
        TapPoint where;
        double waitAfter;   // real seconds before the next step
        std::string action; // recorded once the tap is given; empty for none
        double price;
    };
    // Every delivery milestone reached and the key not yet collected: the money is kept for the key.
    bool SavingForTheKey() const;
    bool UpgradesHeld() const;
    bool PlanGift();
    bool PlanLevelChange();
    bool PlanUpgrade();
    bool PlanDockLevel();
    bool PlanOffer();
    // A popup a plan left open (a video or an interstitial took the tap that would have closed it): close
    // it, or answer an offer's popup as the offer rule would.
    bool PlanCloseLeftOpen();
    // Taps the offer at `where` on the playfield, then its popup's claim button; false (nothing planned)
    // while `where` can't be tapped.
    bool PlanClaim(TapPoint where, const std::string& popup, std::string action);
    // The middle of the widget while it is shown and, if a button, interactable.
    static TapPoint Widget(WidgetFinder find);
    engine::GameObject* Part(const std::string& path) const;

    MainHud& _hud;
    engine::Ref<PackagingPlayfield> _docksOf; // the playfield _docks were found on
    std::vector<engine::Ref<GridObjectTruckSupply>> _docks;
    Options _options;
    std::vector<Step> _plan; // front first
    double _nextTime = 0.0;
    std::vector<Action> _actions;
    std::vector<engine::Ref<MoneyBag>> _bags; // dropped and not yet gone
    std::uint64_t _bagToken = 0;
};
