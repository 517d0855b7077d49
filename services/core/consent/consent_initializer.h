#pragma once
#include <string>

#include "engine/core/ref.h"
#include "services/core/base_initializer.h"
#include "services/core/consent/pre_permission_popup.h"
#include "services/core/consent_manager.h"

namespace Kiln::Core {

// The consent module. This platform has no operating-system tracking prompt, so the status it reports is
// always Incompatible. When the application configuration asks for it, a pre-permission popup is offered
// first (on at most two starts while not accepted, never twice on the same day of the month), the game
// standing still while it is open; the answer is stored and decides only whether it is offered again.
class ConsentInitializer final : public BaseInitializer, public IConsentManager {
public:
    static constexpr const char* ConsentResultKey = "kiln-consent-result"; // not used on this platform
    static constexpr const char* PrePopupAcceptKey = "kiln-prepopup-accepted";
    static constexpr const char* PrePopupShowCountKey = "kiln-prepopup-show-count";
    static constexpr const char* PrePopupShowDateKey = "kiln-prepopup-show-date";
    static constexpr double PrePopupOpenDelay = 1.0; // real seconds
    static constexpr int PrePopupMaxCount = 2;
    static constexpr float PopupOpenSeconds = 0.25f;

    KilnModuleKey ModuleKey() const override { return KilnModuleKey::ConsentInitializer; }
    std::vector<KilnModuleKey> ModuleDependencies() const override { return {}; }
    // "_prePopupPrefab": the popup's template name.
    void ReadAsset(const engine::json::Json& asset, const std::string& where) override;

    engine::Event<>& Initialized() override { return _initialized; }
    void Initialize() override {}
    void Dispose() override {}
    bool IsInitalized() override { return _preInit; }
    engine::Event<ATTResponseStatus>& ATTResponse() override { return _attResponse; }
    ATTResponseStatus ATTStatus() override { return _attStatus; }

    // The popup on screen (or waiting to open); empty otherwise.
    PrePermissionPopup* Popup() const { return _prePermissionPopup.get(); }

protected:
    void InitStep() override;

private:
    void Finish();
    engine::Routine DelayedOpening(double seconds);

    std::string _prePopupPrefab = PrePermissionPopupTemplate;
    engine::Ref<PrePermissionPopup> _prePermissionPopup;
    ATTResponseStatus _attStatus = ATTResponseStatus::NotDetermined;
    bool _preInit = false;
    engine::Event<> _initialized;
    engine::Event<ATTResponseStatus> _attResponse; // never raised on this platform
};

} // namespace Kiln::Core
