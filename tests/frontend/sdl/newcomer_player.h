#pragma once
// A scripted newcomer: it knows nothing of the game's objects and acts only on what the window drew (the
// frame's description: widgets with their looks, the floor's trucks and lit drop zones), through the
// window's own mouse events. Its rules, first match wins, at each look at the screen:
//
//  1. A hand is drawn in front: watch it until it goes, then do what it showed: press where it squeezed
//     (drawn smallest after popping up), drag in a straight line to where it went away, let go there.
//  2. The tutorial's cover darkens the screen: tap the brightest usable button drawn over it that is not
//     a close control ("X", "Close"); with none, wait.
//  For its first seconds it does nothing else: a new game shows what to do first.
//  3. A popup lies over the game (the last widget drawn across the whole screen): tap its brightest usable
//     button other than its close control, each at most twice while the popup stays; with none left, if
//     the popup's main (largest) button is greyed and a HUD button opened the popup, save up for it; then
//     tap the close control (with none, wait). While saving, the one button it saves for is all it taps
//     in a popup.
//  4. An arrow marker is drawn outside every button: tap it (the same one again after a while; never
//     while saving).
//  5. A truck is drawn that was not tried in the last seconds: press on the part of it nothing covers and
//     move a little; if drop zones light up, drag straight to the nearest and let go there, else let go.
//  6. Tap the brightest usable button not tapped in the last minute (ties: the larger) among those the
//     first screen did not show or the tutorial lifted; the first screen's others are the game's fixtures
//     (settings, and what the tutorial has still to show). While saving, only the button whose popup shows
//     what it saves for, once a minute.
//
// Between looks it waits a moment, as a person does while a popup grows in or a truck drives off; while it
// watches the hand it looks at every frame.
#include <glm/vec2.hpp>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "frontend/sdl/frame_description.h"
#include "newcomer_screen.h"

namespace newcomer {

// The drawn hand at one frame: where its fingertip is and how big it is drawn.
struct HandSample {
    glm::vec2 at;
    float size;
};
struct HandPath {
    glm::vec2 press;
    glm::vec2 release;
};
// The middle of the usable button whose words read `label` (one drawn over the tutorial's cover when
// `lifted`), if one was drawn.
std::optional<glm::vec2> UsableButton(const frontend::FrameDescription& seen, const std::string& label,
                                      bool lifted = false);
// The hand drawn in front in a frame, if any.
std::optional<HandSample> SeenHand(const frontend::FrameDescription& seen);
// What one whole showing of the hand (from its popping up to its going) shows: where it presses and
// where it lets go. Empty for a showing seen from its middle.
std::optional<HandPath> ReadHand(const std::vector<HandSample>& samples);

class Player {
public:
    explicit Player(Screen& screen) : screen_(screen) {}

    // One frame of the window, looked at when the player wants to.
    void PlayFrame();

    int handsFollowed() const { return handsFollowed_; }
    int taps() const { return taps_; }
    int trucksSent() const { return trucksSent_; }
    // What it did, one line each, with the simulated second: read when a run goes wrong.
    const std::vector<std::string>& diary() const { return diary_; }

private:
    enum class Mode { Looking, WatchingHand, HoldingTruck };

    void React(const frontend::FrameDescription& seen);
    bool FollowHand(const frontend::FrameDescription& seen);
    bool TapLifted(const frontend::FrameDescription& seen);
    bool UsePopup(const frontend::FrameDescription& seen);
    bool TapMarker(const frontend::FrameDescription& seen);
    bool TryTruck(const frontend::FrameDescription& seen);
    void FinishTruck(const frontend::FrameDescription& seen);
    bool TapBrightest(const frontend::FrameDescription& seen);

    void Tap(glm::vec2 screenPoint, const std::string& what);
    void Drag(glm::vec2 from, glm::vec2 to, int steps, bool press, bool release);
    void LookAgainIn(double seconds);
    void Note(const std::string& line);

    Screen& screen_;
    Mode mode_ = Mode::Looking;
    std::int64_t nextLook_ = 0;
    std::vector<HandSample> hand_;
    int handAbsent_ = 0; // frames watched without a hand
    glm::vec2 held_{0.0f};
    std::map<std::pair<int, int>, double> triedTrucks_; // where a truck lit no drop zone, and when
    std::map<std::pair<int, int>, double> tappedHud_;   // buttons tapped outside popups, and when
    std::map<std::pair<int, int>, double> tappedMarkers_;
    std::map<std::pair<int, int>, int> popupTaps_; // taps per button while a popup is open
    std::set<std::pair<int, int>> furniture_;      // the buttons of the first screen
    std::set<std::pair<int, int>> taught_;         // buttons the tutorial lifted
    bool furnished_ = false;
    std::optional<std::pair<int, int>> opener_; // the HUD button that opened the popup in front
    struct Goal {
        std::string label;          // the greyed button it saves for
        std::pair<int, int> opener; // the HUD button whose popup shows it
    };
    std::optional<Goal> goal_;
    int handsFollowed_ = 0;
    int taps_ = 0;
    int trucksSent_ = 0;
    std::vector<std::string> diary_;
};

} // namespace newcomer
