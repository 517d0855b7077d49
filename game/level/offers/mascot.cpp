/*
 * Runs the mascot offer from its appearance to the end of its boost. Init picks the model and
 * booster for a product and waits for a tap; Activate moves the claimed mascot to its start place
 * and makes it draggable; the move callbacks set it running and, at the dock, start the booster
 * and its countdown. ResumeBoost joins at the countdown for a booster that already exists. The
 * countdown, the playfield's finished event and a failed start all lead to EndBoost, which acts
 * once and destroys the object.
 */
#include "game/level/offers/mascot.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/presentation/animator.h"
#include "engine/presentation/particle_effect.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "game/economy/boosters/booster_upgrade.h"
#include "game/level/current_playfield.h"
#include "game/level/offers/movable_booster_manager.h"
#include "game/level/offers/offer_countdown.h"
#include "game/level/offers/offer_keys.h"
#include "game/level/offers/offer_popups.h"
#include "game/level/offers/offer_tally.h"
#include "game/level/packaging_playfield.h"
#include "game/level/playfield_sounds.h"
#include "game/level/sound_clips.h"
#include "game/level/truck_area/truck_area.h"
#include "game/level/tutorial_calls.h"
#include "game/products/product_definition_qz.h"
#include "game/stations/grid_object_truck_supply.h"

namespace {

void ShowText(engine::Text* text, bool shown) {
    if (text) text->gameObject()->SetActive(shown);
}
} // namespace

// The state is stored first, so it changes even when there is no animator to show it.
void Mascot::SetState(MascotState next) {
    _state = next;
    engine::Animator* model = animator();
    if (!model) return;
    switch (next) {
    case MascotState::Free:
    case MascotState::Rewarded:
    case MascotState::ReadyToRun:
        model->SetBool("IsRunning", false);
        break;
    case MascotState::Popup:
    case MascotState::Running:
        model->SetBool("IsRunning", true);
        break;
    case MascotState::Boosting:
        model->SetTrigger("BoostTrigger");
        break;
    }
}

engine::Animator* Mascot::animator() const {
    // index may come from the template or from a products list longer than models, so it is
    // checked before use. An empty slot also counts as no animator.
    if (index < 0 || index >= static_cast<int>(models.size()) || !models[static_cast<std::size_t>(index)])
        return nullptr;
    return models[static_cast<std::size_t>(index)]->GetComponentInChildren<engine::Animator>(true);
}

engine::Transform* Mascot::OnboardingTransform() {
    return onboardingTransform ? onboardingTransform.get() : transform();
}

void Mascot::Init(const ProductDefinitionQZ* product, TruckArea* area) {
    auto& log = engine::Engine::Current().log();
    log.Info("[BOOSTER] mascot for product {0}", product ? product->name : std::string("(none)"));
    if (product) {
        // products, models and boosterIdStrings are matched by position: a product found third
        // gives index 2, which selects models[2] and boosterIdStrings[2].
        const auto it = std::find(products.begin(), products.end(), product->Data().ProductID());
        // A product the template does not list keeps the template's model and booster.
        if (it != products.end()) index = static_cast<int>(it - products.begin());
    }
    if (PackagingPlayfield* playfield = CurrentPackagingPlayfield();
        playfield && index >= 0 && index < static_cast<int>(boosterIdStrings.size()))
        _boosterConfig = playfield->GetBoosterUpgrade(boosterIdStrings[static_cast<std::size_t>(index)]);
    if (!_boosterConfig) log.Error("[BOOSTER] mascot {0}: the level has no booster for its product", index);
    truckArea = area;
    _currentProduct = product;
    for (std::size_t i = 0; i < models.size(); ++i)
        if (models[i]) models[i]->SetActive(static_cast<int>(i) == index);
    // The free claim is used when it is claimed, not when it is shown: the first mascot really is free.
    SetState(TutorialCalls::Evaluate(OfferKeys::MovableFreeGiven) ? MascotState::Rewarded
                                                                  : MascotState::Free);
    if (raycastCollider) raycastCollider->SetEnabled(true);
    ++OfferTally::Current().mascotsShown;
    PlayfieldSounds::PlayOneShot(SoundClips::OfferAppeared);
}

void Mascot::Clicked() {
    // Only a waiting offer opens the popup; a claimed one is dragged, not tapped.
    if (_state != MascotState::Free && _state != MascotState::Rewarded) return;
    OfferPopups::Get().ShowMascotPopup(this, _currentProduct);
}

// 0 lets the mascot be dragged, 1 refuses it. Activate sets ReadyToRun at once, but _atStart
// follows only after the grow animation, so it can't be grabbed while it is shrinking, moving or
// growing.
int Mascot::DrawState() const {
    return _atStart && _state == MascotState::ReadyToRun && MovableObject::DrawState() == 0 ? 0 : 1;
}

void Mascot::Activate() {
    // A second call finds ReadyToRun and returns here, so a claim is counted, sounded and listed
    // once.
    if (_state != MascotState::Free && _state != MascotState::Rewarded && _state != MascotState::Popup)
        return;
    if (loopingAura) loopingAura->Stop();
    SetState(MascotState::ReadyToRun);
    ++OfferTally::Current().mascotsClaimed;
    PlayfieldSounds::PlayOneShot(SoundClips::OfferClaimed);
    if (!TutorialCalls::Evaluate(OfferKeys::MovableFreeGiven))
        TutorialCalls::SetData(OfferKeys::MovableFreeGiven, true);
    if (PackagingPlayfield* playfield = CurrentPackagingPlayfield()) playfield->activeMascot = this;
    ActiveOnboardingMascot::Set(this);
    if (manager && _currentProduct) {
        manager->AddBoosted(const_cast<ProductDefinitionQZ*>(_currentProduct));
        // Remembers that this mascot added its product, so that EndBoost or OnDestroy takes it off
        // again, and only one of them does.
        _listed = true;
    }
    StartRoutine(ActivateRoutine());
}

engine::Routine Mascot::ActivateRoutine() {
    if (hiremeBubble) hiremeBubble->SetActive(false);
    // Kept off while the mascot shrinks and changes place, then switched on again for the drag.
    if (raycastCollider) raycastCollider->SetEnabled(false);
    engine::DOScale(transform(), 0.0f, kShrinkSeconds).SetEase(engine::Ease::InBack);
    co_await engine::WaitForSeconds(kShrinkSeconds);
    // The shrink has had its full time by now, so the change of place is not seen. Without a start
    // transform the mascot grows back where it stood.
    if (truckArea && truckArea->mascotStartTransform)
        transform()->SetPosition(truckArea->mascotStartTransform->position());
    engine::DOScale(transform(), 1.0f, kShrinkSeconds).SetEase(engine::Ease::InBack);
    if (raycastCollider) raycastCollider->SetEnabled(true);
    gameObject()->layer = engine::LayerMask::NameToLayer(Layer);
    // The collider may sit on another object, and ray tests go by the layer of the object that
    // carries it.
    if (raycastCollider) raycastCollider->gameObject()->layer = gameObject()->layer;
    // Draggable once grown back: its collider grows with it.
    co_await engine::WaitForSeconds(kShrinkSeconds);
    _atStart = true;
    // Comes after _atStart is set, so whatever the trigger starts does not find the mascot still
    // on its way.
    if (!TutorialCalls::Evaluate("drag_booster_completed")) TutorialCalls::Trigger("drag_booster_trigger");
}

// Needs no cleanup of its own, because OnDestroy kills the tweens and takes the product off the
// boosted list.
void Mascot::Decline() {
    engine::Engine::Current().Destroy(gameObject());
}

void Mascot::MoveStartedCallback() {
    // Makes DrawState() answer 1, so a mascot on its way can't be picked up again.
    _atStart = false;
    SetState(MascotState::Running);
}

void Mascot::MoveFinishedCallback() {
    SetState(MascotState::Boosting);
    ++OfferTally::Current().mascotsBoosted;
    GridObjectTruckSupply* dock = supplyGridObject.get();
    MascotAssigned.Invoke(dock, this);
    _onboardingAssigned.Invoke();
    if (dock && dock->glowFx) dock->glowFx->Play();
    // Last, because a booster that fails to start ends in EndBoost, which destroys the mascot; the
    // listeners have been served by then.
    ActivateBooster();
}

void Mascot::ActivateBooster() {
    TutorialCalls::SetData(OfferKeys::MovableFreeGiven, true);
    PackagingPlayfield* playfield = CurrentPackagingPlayfield();
    GridObjectTruckSupply* dock = supplyGridObject.get();
    // Without a playfield or a dock nothing is started, and the null result takes the same way out
    // as a start that returned nothing.
    _activeData = playfield && dock ? playfield->StartBooster(_boosterConfig, dock->index) : nullptr;
    if (!_activeData) {
        // Nothing to count down: standing on the dock with no boost and no end would be the worst case.
        engine::Engine::Current().log().Error("[BOOSTER] mascot {0} started no booster; it leaves", index);
        EndBoost();
        return;
    }
    StartCountdown();
}

// Puts the mascot straight onto its dock for existing booster data. It starts no new booster,
// counts nothing in the tally and does not raise MascotAssigned, which belong to an arrival. Init
// has to come before it: Init supplies _currentProduct and would set the state back to Free or
// Rewarded if called afterwards.
void Mascot::ResumeBoost(const BoosterDataPtr& data, GridObjectTruckSupply* dock) {
    _activeData = data;
    supplyGridObject = dock;
    moveState = MovableState::MoveToSupplyGrid;
    _atStart = false;
    if (loopingAura) loopingAura->Stop();
    if (hiremeBubble) hiremeBubble->SetActive(false);
    if (raycastCollider) raycastCollider->SetEnabled(false);
    if (dock) {
        dock->AssignMovable(this);
        if (dock->movableTransform) {
            transform()->SetPosition(dock->movableTransform->position());
            transform()->SetRotation(dock->movableTransform->rotation());
        }
        if (dock->glowFx) dock->glowFx->Play();
    }
    if (manager && _currentProduct && !_listed) {
        manager->AddBoosted(const_cast<ProductDefinitionQZ*>(_currentProduct));
        _listed = true;
    }
    SetState(MascotState::Boosting);
    StartCountdown();
}

// Can be called again: a running timer is replaced, and _subscribed keeps the finished event from
// being subscribed twice.
void Mascot::StartCountdown() {
    if (_timerRoutine.running()) StopRoutine(_timerRoutine);
    if (PackagingPlayfield* playfield = CurrentPackagingPlayfield(); playfield && !_subscribed) {
        _finishedToken = playfield->BoosterFinished.Subscribe(
            [this](const BoosterDataPtr& data, const BoosterUpgrade* upgrade,
                   Kiln::EffectsSystem::IStatsHolder* holder) {
                BoosterFinishedCallback(data, upgrade, holder);
            });
        _subscribed = true;
    }
    _timerRoutine = StartRoutine(TimerRoutine());
}

engine::Routine Mascot::TimerRoutine() {
    GridObjectTruckSupply* dock = supplyGridObject.get();
    ShowText(dock ? dock->boosterTimerText.get() : nullptr, true);
    for (;;) {
        const BoosterDataPtr data = _activeData;
        if (!data) break;
        // Worked out anew from the end time on each pass rather than counted down, so late frames
        // add no drift. With 2.4 s left the waits are about 1, 1 and 0.4 s.
        const double left = OfferCountdown::Remaining(data->EndTime());
        if (!(left > 0.0)) break;
        _timerText = OfferCountdown::Format(left);
        if (GridObjectTruckSupply* here = supplyGridObject.get(); here && here->boosterTimerText)
            here->boosterTimerText->text = _timerText;
        // The last wait ends on the end time itself, not up to a second after it.
        co_await engine::WaitForSecondsRealtime(std::min(1.0, left));
    }
    // Cleared before EndBoost, which stops a running _timerRoutine; otherwise the routine would
    // try to stop itself from inside.
    _timerRoutine = {};
    EndBoost();
}

void Mascot::BoosterFinishedCallback(const BoosterDataPtr& data, const BoosterUpgrade*,
                                     Kiln::EffectsSystem::IStatsHolder*) {
    // Other boosters end on their own; only this mascot's own booster ends it.
    if (!data || data != _activeData) return;
    engine::Engine::Current().log().Info("[BOOSTER] mascot booster finished: {0}", data->id);
    EndBoost();
}

void Mascot::EndBoost() {
    // The timer and the finished event can both report the same end, in either order. Only the
    // first gets through, so BoostEnded is raised once.
    if (_ended) return;
    _ended = true;
    if (_timerRoutine.running()) StopRoutine(_timerRoutine);
    Unsubscribe();
    if (GridObjectTruckSupply* dock = supplyGridObject.get()) {
        ShowText(dock->boosterTimerText.get(), false);
        if (dock->glowFx) dock->glowFx->Stop();
    }
    // Cleared only while it still names this mascot, since another may have taken the slot in its
    // own Activate.
    if (PackagingPlayfield* playfield = CurrentPackagingPlayfield();
        playfield && playfield->activeMascot == this)
        playfield->activeMascot.reset();
    if (manager && _listed) manager->RemoveBoosted(_currentProduct);
    // Keeps OnDestroy, which follows from the Destroy below, from removing the product a second
    // time.
    _listed = false;
    BoostEnded.Invoke(this);
    engine::Engine::Current().Destroy(gameObject());
}

void Mascot::Unsubscribe() {
    if (!_subscribed) return;
    // With no playfield there is no event to leave, and only the flag is reset.
    if (PackagingPlayfield* playfield = CurrentPackagingPlayfield())
        playfield->BoosterFinished.Unsubscribe(_finishedToken);
    _subscribed = false;
}

void Mascot::OnDestroy() {
    Unsubscribe();
    // The scale tweens from ActivateRoutine may still be running on this transform and must not
    // outlive it.
    engine::Tweens::Kill(transform());
    // Gone any other way (declined, the level closed): its product is no longer boosted by it.
    if (manager && _listed) manager->RemoveBoosted(_currentProduct);
    _listed = false;
}
