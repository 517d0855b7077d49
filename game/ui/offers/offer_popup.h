#pragma once
#include <functional>
#include <string>

#include "game/ui/widgets/scale_popup.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

// What the popups of the playfield's offers (the mascot, the parking assistant, a money bag) share: a
// claim button that reads "FREE", or "CLAIM" with the rewarded mark when a video is asked first, and a
// refusal that is also the popup's close (a tap beside the panel, the back key). While a video plays
// both buttons are greyed, so nothing is answered twice. Layout: Inside/ClaimButton (Label,
// RewardedIcon) and Inside/RefuseButton.
class OfferPopup : public ScalePopup {
public:
    engine::Button* claimButton = nullptr;
    engine::Button* refuseButton = nullptr;
    engine::Text* claimText = nullptr;
    engine::GameObject* rewardedImage = nullptr;

    // Finds the shared parts and binds the two buttons; called by the template right after the component
    // is added, as the popup starts hidden.
    void Bind();
    virtual void ClaimRewardedButtonClicked() = 0;
    virtual void ClaimNothanksClicked() = 0;
    void HidePopup();
    bool waitingForVideo() const { return _waitingForVideo; }
    // Shown, not closing and not waiting for a video: a press of either button counts.
    bool Answerable() const { return isShowing() && !_waitingForVideo; }

protected:
    // A light haptic tap, then the shared opening.
    void ShowOffer();
    void ShowClaimLook(bool rewarded);
    // Asks for a rewarded video with `placement`; `then` runs once the video reports back, whatever it
    // reports, unless the popup is gone by then. The buttons stay greyed until the popup opens again.
    void ClaimAfterVideo(const std::string& placement, std::function<void()> then);

private:
    void SetButtonsInteractable(bool interactable);
    bool _waitingForVideo = false;
};
