/*
 * Decides at start-up whether to offer the pre-permission popup, and finishes the consent module
 * on either route. InitStep checks the configuration, the stored answer, the number of showings
 * and the last date in turn; a path that offers nothing calls Finish directly. Otherwise
 * DelayedOpening opens the popup and the player's answer leads to Finish. Stored preferences carry
 * the answer, count and date from one start to the next.
 */
#include "services/core/consent/consent_initializer.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/json/json_read.h"
#include "engine/prefs/preference_store.h"
#include "engine/time/clock.h"
#include "services/core/consent/show_date_text.h"
#include "services/core/kiln_core.h"

namespace Kiln::Core {

void ConsentInitializer::ReadAsset(const engine::json::Json& asset, const std::string& where) {
    engine::json::Read(asset, "_prePopupPrefab", _prePopupPrefab, where);
}

void ConsentInitializer::InitStep() {
    auto& engine = engine::Engine::Current();
    auto& log = engine.log();
    auto& prefs = engine.prefs();
    const KilnAppConfiguration* configuration = KilnCore::Configuration();
    // A null configuration does not take this exit, but it fails the popup condition below as well
    // and so ends in Finish without a popup.
    if (configuration && !configuration->UseConsentFlow()) {
        log.Info("[CONSENT] Bypass consent flow");
        Finish();
        return;
    }
    if (_prePermissionPopup) engine.DestroyImmediate(_prePermissionPopup->gameObject());
    const int accepted = prefs.GetInt(PrePopupAcceptKey, 0);
    const int count = prefs.GetInt(PrePopupShowCountKey, 0);
    log.Info("[KILN][CONSENT] Checking consent. isPrePopupAccepted: {0}", accepted);
    if (accepted == 0 && configuration && configuration->ShowPrePermissionPopup()) {
        log.Info("[KILN][CONSENT] Checking show count. count: {0}, max: {1}", count, PrePopupMaxCount);
        // With a maximum of 2, counts 0 and 1 still allow an offer and a count of 2 does not.
        if (count < PrePopupMaxCount) {
            const engine::DateTime today = engine.clock().Now();
            const std::string shown = prefs.GetString(PrePopupShowDateKey, "");
            if (!shown.empty()) {
                if (const auto date = ParseShowDate(shown)) {
                    // Only the day of the month is compared: shown on the 14th, a start on the
                    // 14th finishes without an offer and leaves the count alone, while a start on
                    // the 15th goes on.
                    if (date->Day() == today.Day()) {
                        Finish();
                        return;
                    }
                } else {
                    log.Warning("[KILN][CONSENT] Saved date for the pre permission popup is corrupted.");
                }
            }
            // This registers the default name only, so an asset that names another template needs
            // that one registered beforehand.
            if (!engine.templates().Has(_prePopupPrefab)) RegisterPrePermissionPopupTemplate();
            engine::GameObject* popup = engine::GameObject::Instantiate(_prePopupPrefab, transform());
            _prePermissionPopup = popup ? popup->GetComponent<PrePermissionPopup>() : nullptr;
            if (!_prePermissionPopup) {
                // Without its template the popup can't be asked; consent is decided without it.
                log.Error("[KILN][CONSENT] No pre-permission popup template \"{0}\": the popup is skipped.",
                          _prePopupPrefab);
                // The template may exist yet lack the popup component; its object is removed so
                // that it does not stay in the scene.
                if (popup) engine.DestroyImmediate(popup);
                Finish();
                return;
            }
            // Date and count are stored when the popup is scheduled, not when it is answered, so a
            // start that the player quits during the delay still counts as a showing.
            prefs.SetString(PrePopupShowDateKey, ShowDateText(today));
            prefs.SetInt(PrePopupShowCountKey, count + 1);
            popup->SetActive(false); // shown when it opens
            StartRoutine(DelayedOpening(PrePopupOpenDelay));
            return;
        }
    }
    Finish();
}

engine::Routine ConsentInitializer::DelayedOpening(double seconds) {
    auto& log = engine::Engine::Current().log();
    log.Info("[CONSENT] waiting {0} seconds for prepopup.", seconds);
    co_await engine::WaitForSecondsRealtime(seconds);
    // The popup may have been destroyed during the delay; finishing here keeps dependent modules
    // from waiting for an answer that can't come.
    if (!_prePermissionPopup) {
        Finish();
        co_return;
    }
    log.Info("[KILN][CONSENT] Opening pre-permission popup.");
    auto& time = engine::Engine::Current().time();
    // The previous scale is remembered and put back after the answer, rather than assuming it was
    // 1.
    const double timeScale = time.timeScale;
    time.timeScale = 0.0; // the game stands still while the player answers
    _prePermissionPopup->gameObject()->SetActive(true);
    _prePermissionPopup->Open(
        PopupOpenSeconds,
        [this, timeScale] {
            engine::Engine::Current().log().Info("[CONSENT] OPT-OUT");
            // 0 is also the default InitStep reads, so a refusal looks like no answer and the
            // popup can be offered again while the count allows.
            engine::Engine::Current().prefs().SetInt(PrePopupAcceptKey, 0);
            Finish();
            engine::Engine::Current().time().timeScale = timeScale;
        },
        [this, timeScale] {
            engine::Engine::Current().time().timeScale = timeScale;
            engine::Engine::Current().log().Info("[CONSENT] OPT-IN");
            engine::Engine::Current().prefs().SetInt(PrePopupAcceptKey, 1);
            Finish();
        });
}

// The status is the same whatever the player answered. Both fields are set before the events so
// that listeners read final values, and _initialized fires before FinalizeInit tells the service
// root.
void ConsentInitializer::Finish() {
    _attStatus = ATTResponseStatus::Incompatible;
    _preInit = true;
    _initialized.Invoke();
    FinalizeInit();
}

} // namespace Kiln::Core
