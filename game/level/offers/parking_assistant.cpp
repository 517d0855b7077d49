/*
 * Shows a hireable helper, starts the level's first booster when it is hired and counts that
 * booster's remaining time down. Init picks the booster and subscribes to the playfield's applied
 * boosters, and Refresh settles the state from whatever booster data the playfield holds for that
 * id. A finished countdown, a booster applied elsewhere and a failed start lead back through
 * Refresh, which keeps _state, _activeData and _timerRoutine in step. Init has to come first,
 * since the booster that Refresh and Activate use is set there.
 */
#include "game/level/offers/parking_assistant.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/presentation/animator.h"
#include "engine/presentation/particle_effect.h"
#include "engine/ui/text.h"
#include "game/economy/boosters/booster_upgrade.h"
#include "game/level/current_playfield.h"
#include "game/level/offers/offer_countdown.h"
#include "game/level/offers/offer_keys.h"
#include "game/level/offers/offer_popups.h"
#include "game/level/offers/offer_tally.h"
#include "game/level/packaging_playfield.h"
#include "game/level/playfield_sounds.h"
#include "game/level/sound_clips.h"
#include "game/level/tutorial_calls.h"
#include "game/state/packaging_level_data.h"

namespace {

// Effects are optional here: a null one is skipped, so a template without an aura or zzz still
// works.
void Show(engine::ParticleEffect* fx, bool on) {
    if (!fx) return;
    if (on)
        fx->Play();
    else
        fx->Stop();
}

// The level's first booster: the one authored to switch the assistant's stat on.
std::shared_ptr<BoosterUpgrade> FirstBooster() {
    PackagingPlayfield* playfield = CurrentPackagingPlayfield();
    PackagingLevelData* level = playfield ? playfield->LevelData() : nullptr;
    if (!level || level->availableBoosters.empty()) return nullptr;
    return level->availableBoosters.front();
}

} // namespace

// Switches everything that depends on the state in one go, so no caller toggles single parts. The
// hire bubble and aura show outside Running, the sticks and timer text inside it.
void ParkingAssistant::SetState(ParkingAssistantState next) {
    _state = next;
    const bool running = next == ParkingAssistantState::Running;
    // Any state change wakes a sleeping assistant, which is also why the zzz effect stops below.
    _asleep = false;
    Show(auraFx.get(), !running);
    Show(zzzFx.get(), false);
    if (assistantAnimator) assistantAnimator->SetTrigger(running ? "ParkingTrigger" : "HiremeTrigger");
    for (const auto& stick : sticks)
        if (stick) stick->SetActive(running);
    if (hiremeBubble) hiremeBubble->SetActive(!running);
    if (timerText) timerText->gameObject()->SetActive(running);
    // Keeps timer() empty whenever no countdown is shown.
    if (!running) _timer.clear();
}

ParkingAssistantState ParkingAssistant::HireState() const {
    // The free hire is used when it is claimed, not when the assistant is shown: the first one is free.
    return TutorialCalls::Evaluate(OfferKeys::ParkingFreeGiven) ? ParkingAssistantState::Rewarded
                                                                : ParkingAssistantState::Free;
}

void ParkingAssistant::Init() {
    std::shared_ptr<BoosterUpgrade> first = FirstBooster();
    if (!first) return; // a level without boosters has no assistant to hire
    _boosterConfig = std::move(first);
    // Tested before the object is activated, so the sound plays only when it was hidden and not
    // when Init runs again.
    if (!gameObject()->activeSelf()) PlayfieldSounds::PlayOneShot(SoundClips::OfferAppeared);
    gameObject()->SetActive(true);
    if (PackagingPlayfield* playfield = CurrentPackagingPlayfield(); playfield && !_subscribed) {
        // Hired some other way (the boosters popup): it shows it and counts down.
        _appliedToken = playfield->BoosterApplied.Subscribe(
            [this](const BoosterDataPtr& data, const BoosterUpgrade*, Kiln::EffectsSystem::IStatsHolder*) {
                // Data already being counted down is ignored; other data with the same booster id
                // makes Refresh adopt it.
                if (data && _boosterConfig && data->id == _boosterConfig->Id() && data != _activeData)
                    Refresh();
            });
        // Init can run more than once, from ResumeIfRunning and again later, and must not
        // subscribe twice.
        _subscribed = true;
    }
    SetState(HireState());
    Refresh();
}

void ParkingAssistant::ResumeIfRunning() {
    std::shared_ptr<BoosterUpgrade> first = FirstBooster();
    PackagingPlayfield* playfield = CurrentPackagingPlayfield();
    if (first && playfield && playfield->GetActiveBoosterData(first->Id())) Init();
}

void ParkingAssistant::Refresh() {
    PackagingPlayfield* playfield = CurrentPackagingPlayfield();
    BoosterDataPtr running =
        playfield && _boosterConfig ? playfield->GetActiveBoosterData(_boosterConfig->Id()) : nullptr;
    // One whose end time has passed is over, though the tracker may not have noticed it yet.
    if (running && !(OfferCountdown::Remaining(running->EndTime()) > 0.0)) running.reset();
    // The old loop must end before the state changes, or two routines would write the same timer
    // text.
    if (_timerRoutine.running()) StopRoutine(_timerRoutine);
    _timerRoutine = {};
    if (!running) {
        _activeData.reset();
        SetState(HireState());
        return;
    }
    _activeData = std::move(running);
    SetState(ParkingAssistantState::Running);
    StartCountdown();
}

void ParkingAssistant::Clicked() {
    if (_state == ParkingAssistantState::Running) return;
    OfferPopups::Get().ShowParkingAssistantPopup(this);
}

// Leaves _state alone, so a later click still opens the popup; the next SetState ends the sleep.
void ParkingAssistant::NothanksClicked() {
    Show(auraFx.get(), false);
    if (hiremeBubble) hiremeBubble->SetActive(false);
    Show(zzzFx.get(), true);
    if (assistantAnimator) assistantAnimator->SetTrigger("IdleTrigger");
    _asleep = true;
}

void ParkingAssistant::Activate() {
    ++OfferTally::Current().assistantHires;
    PlayfieldSounds::PlayOneShot(SoundClips::OfferClaimed);
    // Shown as running before the booster starts; if none starts, ActivateBooster calls Refresh,
    // which falls back to the hire state.
    SetState(ParkingAssistantState::Running);
    ActivateBooster();
}

void ParkingAssistant::ActivateBooster() {
    PackagingPlayfield* playfield = CurrentPackagingPlayfield();
    _activeData = playfield ? playfield->StartBooster(_boosterConfig, -1) : nullptr;
    if (!_activeData) {
        engine::Engine::Current().log().Error("[BOOSTER] the parking assistant started no booster");
        Refresh();
        return;
    }
    StartCountdown();
}

void ParkingAssistant::StartCountdown() {
    if (_timerRoutine.running()) StopRoutine(_timerRoutine);
    _timerRoutine = StartRoutine(TimerRoutine());
}

engine::Routine ParkingAssistant::TimerRoutine() {
    for (;;) {
        // Read afresh on each pass, so a changed end time shows at the next tick.
        const BoosterDataPtr data = _activeData;
        const double left = data ? OfferCountdown::Remaining(data->EndTime()) : 0.0;
        if (!(left > 0.0)) break;
        _timer = OfferCountdown::Format(left);
        if (timerText) timerText->text = _timer;
        // The last wait ends on the end time itself, so the hire bubble is back the moment it runs out.
        co_await engine::WaitForSecondsRealtime(std::min(1.0, left));
    }
    // Cleared before Refresh, which would otherwise try to stop the routine it is being called
    // from.
    _timerRoutine = {};
    Refresh();
}

void ParkingAssistant::OnDestroy() {
    if (PackagingPlayfield* playfield = CurrentPackagingPlayfield(); playfield && _subscribed)
        playfield->BoosterApplied.Unsubscribe(_appliedToken);
    _subscribed = false;
    _activeData.reset();
}
