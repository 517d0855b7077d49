#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
} // namespace engine

namespace Kiln::Sdk {

class SimulatedMediationNetwork;

// Draws the simulated network's advertisements as engine widgets, so any front end shows them like the
// rest of the interface: a full-screen overlay with the ad's network, a countdown and, once allowed, a
// close button; and a banner strip along the bottom edge, as tall as a banner is at the screen's density.
// Pressing the ad clicks it; pressing close closes it.
class SimulatedAdOverlay final : public engine::Component {
public:
    static constexpr int OverlaySortingOrder = 2000; // above every popup
    static constexpr int BannerSortingOrder = 950;

    explicit SimulatedAdOverlay(SimulatedMediationNetwork& network) : _network(network) {}

    void Awake() override;
    void LateUpdate() override { Refresh(); }
    // Brings the widgets in line with the network now.
    void Refresh();

    engine::GameObject* Fullscreen() const;
    engine::GameObject* Banner() const;
    engine::Button* CloseButton() const { return _close.get(); }
    engine::Button* AdBody() const { return _body.get(); }
    engine::Button* BannerButton() const { return _bannerButton.get(); }
    engine::Text* Countdown() const { return _countdown.get(); }
    engine::Text* Title() const { return _title.get(); }

private:
    void BuildFullscreen();
    void BuildBanner();

    SimulatedMediationNetwork& _network;
    engine::Ref<engine::GameObject> _fullscreen;
    engine::Ref<engine::GameObject> _banner;
    engine::Ref<engine::RectTransform> _bannerRect;
    engine::Ref<engine::Button> _close;
    engine::Ref<engine::Button> _body;
    engine::Ref<engine::Button> _bannerButton;
    engine::Ref<engine::Text> _countdown;
    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _bannerText;
};

} // namespace Kiln::Sdk
