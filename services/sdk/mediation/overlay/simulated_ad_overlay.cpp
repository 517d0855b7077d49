/*
 * Shows the network's current full-screen ad and visible banner with widgets that Awake builds
 * once and Refresh updates on each LateUpdate. The network holds all the ad state: Refresh reads
 * its presentation and VisibleBanner, while the buttons only call ClickAd, CloseAd or ClickBanner
 * on it. The widgets therefore show the result of a press at the next Refresh, not in the click
 * handler.
 */
#include "services/sdk/mediation/overlay/simulated_ad_overlay.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/core/ui/stretch_to_parent.h"
#include "services/sdk/mediation/banner_size.h"
#include "services/sdk/mediation/simulated_mediation_network.h"

namespace Kiln::Sdk {
namespace {

engine::RectTransform* Place(engine::GameObject* go, glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    auto* rect = go->AddComponent<engine::RectTransform>();
    // Equal anchors pin the rectangle to one point of its parent, so sizeDelta is its full size
    // and doesn't follow the parent's.
    rect->anchorMin = rect->anchorMax = anchor;
    rect->sizeDelta = size;
    rect->anchoredPosition = position;
    return rect;
}

engine::Text* AddText(engine::GameObject* go, float fontSize, glm::vec4 colour) {
    auto* text = go->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->alignment = engine::TextAlignment::Center;
    text->color = colour;
    // Labels let presses through to the button behind them; otherwise the text would cover part of
    // the click area.
    text->raycastTarget = false;
    return text;
}

// Rounds up, so 2.1 seconds show as "3" and "0" appears only once the time is up; negative
// remainders are held at 0.
std::string WholeSecondsLeft(double seconds) {
    return std::to_string(static_cast<int>(std::ceil(std::max(0.0, seconds))));
}

} // namespace

void SimulatedAdOverlay::Awake() {
    BuildFullscreen();
    BuildBanner();
    // Sets the visibility at once, so a screen with no ad to show is hidden without waiting for
    // the first LateUpdate.
    Refresh();
}

void SimulatedAdOverlay::BuildFullscreen() {
    engine::GameObject* root = engine::GameObject::Create("SimulatedAd", transform());
    root->AddComponent<engine::Canvas>()->sortingOrder = OverlaySortingOrder;
    Kiln::Core::StretchToParent(root);
    root->AddComponent<engine::Image>()->color = glm::vec4(0.08f, 0.09f, 0.12f, 1.0f);
    // The whole ad is its click area; the close button sits on top of it.
    _body = root->AddComponent<engine::Button>();
    _body->onClick.Subscribe([this] { _network.ClickAd(); });

    engine::GameObject* title = engine::GameObject::Create("Title", root->transform());
    Place(title, {0.5f, 0.5f}, {900.0f, 120.0f}, {0.0f, 120.0f});
    _title = AddText(title, 56.0f, glm::vec4(1.0f));

    engine::GameObject* countdown = engine::GameObject::Create("Countdown", root->transform());
    Place(countdown, {0.5f, 0.5f}, {900.0f, 100.0f}, {0.0f, -40.0f});
    _countdown = AddText(countdown, 44.0f, glm::vec4(0.85f, 0.85f, 0.85f, 1.0f));

    // Created after the title and countdown as a child of the ad's root; Refresh switches it on
    // and off separately from the rest of the ad.
    engine::GameObject* close = engine::GameObject::Create("CloseButton", root->transform());
    Place(close, {1.0f, 1.0f}, {120.0f, 120.0f}, {-90.0f, -90.0f});
    close->AddComponent<engine::Image>()->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.9f);
    _close = close->AddComponent<engine::Button>();
    _close->onClick.Subscribe([this] { _network.CloseAd(); });
    engine::GameObject* cross = engine::GameObject::Create("Label", close->transform());
    Kiln::Core::StretchToParent(cross);
    AddText(cross, 64.0f, glm::vec4(0.1f, 0.1f, 0.1f, 1.0f))->text = 'X';
    _fullscreen = root;
}

void SimulatedAdOverlay::BuildBanner() {
    engine::GameObject* root = engine::GameObject::Create("SimulatedBanner", transform());
    root->AddComponent<engine::Canvas>()->sortingOrder = BannerSortingOrder;
    Kiln::Core::StretchToParent(root);
    engine::GameObject* strip = engine::GameObject::Create("Strip", root->transform());
    auto* rect = strip->AddComponent<engine::RectTransform>();
    // The anchors span the parent's bottom edge, so a width delta of 0 means full width, and the
    // bottom pivot makes the strip grow upwards. The height set here holds until Refresh computes
    // one from the screen density.
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 0.0f};
    rect->pivot = {0.5f, 0.0f};
    rect->sizeDelta = {0.0f, AndroidBannerPoints};
    strip->AddComponent<engine::Image>()->color = glm::vec4(1.0f);
    _bannerButton = strip->AddComponent<engine::Button>();
    _bannerButton->onClick.Subscribe([this] {
        std::string unit;
        // The unit is looked up at the moment of the press, because the visible banner can change
        // after the widgets are built. If none is visible, the press does nothing.
        if (_network.VisibleBanner(&unit)) _network.ClickBanner(unit);
    });
    engine::GameObject* label = engine::GameObject::Create("Label", strip->transform());
    Kiln::Core::StretchToParent(label);
    _bannerText = AddText(label, 28.0f, glm::vec4(0.2f, 0.2f, 0.2f, 1.0f));
    _bannerRect = rect;
    _banner = root;
}

void SimulatedAdOverlay::Refresh() {
    const SimulatedMediationNetwork::Presentation* shown = _network.presentation();
    // A presentation can exist before it is displayed, so both conditions are needed.
    const bool onScreen = shown && shown->displayed;
    // SetActive is called only on a change, since this runs every frame.
    if (_fullscreen && _fullscreen->activeSelf() != onScreen) _fullscreen->SetActive(onScreen);
    if (onScreen) {
        const bool rewarded = shown->format == SimulatedAdFormat::Rewarded;
        _title->text =
            std::string(rewarded ? "Rewarded video" : "Advertisement") + " - " + shown->info.networkName;
        // The reward countdown takes precedence over the closing one. With a reward due after 10
        // seconds and 7.4 elapsed, 2.6 remain and the text reads "Reward in 3". Once the reward is
        // granted, any remaining wait before closing is shown, and after that "Reward earned", or
        // nothing for a plain advertisement.
        if (rewarded && !shown->rewardGranted)
            _countdown->text =
                "Reward in " + WholeSecondsLeft(shown->rewardAfterSeconds - shown->elapsedSeconds);
        else if (!shown->CanClose())
            _countdown->text =
                "Close in " + WholeSecondsLeft(shown->closeAfterSeconds - shown->elapsedSeconds);
        else
            _countdown->text = rewarded ? "Reward earned" : "";
        // The button follows the same CanClose test as the text, so it is hidden for as long as
        // closing is not allowed.
        const bool closable = shown->CanClose();
        if (_close->gameObject()->activeSelf() != closable) _close->gameObject()->SetActive(closable);
    }

    std::string unit;
    const SimulatedMediationNetwork::Banner* banner = _network.VisibleBanner(&unit);
    const bool bannerShown = banner != nullptr;
    if (_banner && _banner->activeSelf() != bannerShown) _banner->SetActive(bannerShown);
    if (bannerShown) {
        // Recomputed on each refresh, so a change of screen density takes effect while the banner
        // is up. At 320 dpi the height is 320 / 160 x 62 = 124.
        const float height = static_cast<float>(
            BannerHeightPixels(engine::Engine::Current().screen().dpi, 1.0f, AndroidBannerPoints));
        _bannerRect->sizeDelta = {0.0f, height};
        _bannerText->text = "Ad - " + banner->info.networkName;
    }
}

engine::GameObject* SimulatedAdOverlay::Fullscreen() const {
    return _fullscreen.get();
}
engine::GameObject* SimulatedAdOverlay::Banner() const {
    return _banner.get();
}

} // namespace Kiln::Sdk
