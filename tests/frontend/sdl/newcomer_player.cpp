/*
 * Turns each drawn frame into at most one gesture, such as a tap, a drag or the start of a hold,
 * queued on the Screen as mouse events. PlayFrame runs one frame and, when a look is due, passes
 * the description to React, which tries the rules in order until one claims the look. Helpers
 * rebuild buttons from loose widgets and find the frontmost full-screen layer. Since frames carry
 * no lasting identities the player could use, its memory of buttons, markers and trucks is keyed
 * by screen position. LookAgainIn paces the looks, counting queued events so that a gesture plays
 * out before the next decision.
 */
#include "newcomer_player.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include "window_fixture.h"

namespace newcomer {

namespace {

using frontend::DrawnShape;
using frontend::DrawnWidget;
using frontend::FrameDescription;

constexpr double kThinkSeconds = 0.5;      // after a tap: a popup grows in, a button answers
constexpr double kGlanceSeconds = 0.4;     // between looks when nothing needed doing
constexpr double kWatchFirstSeconds = 8.0; // from the window's first frame
// The retry times count per screen position, not per object: another truck standing at the same
// place waits out the same 4 seconds.
constexpr double kTruckRetrySeconds = 4.0;
constexpr double kHudRetrySeconds = 60.0;
constexpr double kMarkerRetrySeconds = 20.0;
constexpr int kPopupTapsPerButton = 2;
// Brightness values closer than this count as equal, and then size decides.
constexpr float kTieBrightness = 0.03f;
// At 60 steps a second, 90 frames are 1.5 seconds.
constexpr int kHandGoneFrames = 90; // a hand away this long has ended its lesson

// A button as drawn: its face (its first drawn part), all its words, where it lies in the draw order.
struct SeenButton {
    engine::Rect face;
    float brightness = 0.0f;
    bool usable = false;
    bool lifted = false;
    std::string label;
    // Index of the face in the widget list; comparing it with FrontLayer's index tells whether the
    // button lies over or under a popup's dimmer.
    std::size_t drawn = 0;
};

// Groups widgets by their button id. The first widget met for an id supplies position and looks,
// while later ones add only their text, so "Buy" followed by "50" gives the label "Buy 50". The
// result is ordered by id, not by draw order, which is why each button keeps its own draw index.
std::vector<SeenButton> Buttons(const FrameDescription& seen) {
    std::map<int, SeenButton> byId;
    const auto& widgets = seen.widgets();
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const DrawnWidget& w = widgets[i];
        if (w.button == 0) continue;
        auto [it, made] = byId.try_emplace(w.button);
        SeenButton& b = it->second;
        if (made) {
            b.face = w.rect;
            b.brightness = w.Brightness();
            b.usable = w.usable;
            b.lifted = w.lifted;
            b.drawn = i;
        }
        if (!w.text.empty()) b.label += (b.label.empty() ? "" : " ") + w.text;
    }
    std::vector<SeenButton> out;
    for (auto& [id, b] : byId)
        out.push_back(std::move(b));
    return out;
}

// Compares the whole joined label, so a button that carries further words beside "X" is not taken
// for a close control.
bool IsClose(const SeenButton& b) {
    return b.label == "X" || b.label == "Close";
}

float Area(const engine::Rect& r) {
    return r.size.x * r.size.y;
}

// The brightest of the buttons `take` accepts; of two about as bright, the larger.
std::optional<SeenButton> Brightest(const std::vector<SeenButton>& buttons,
                                    const std::function<bool(const SeenButton&)>& take) {
    std::optional<SeenButton> best;
    for (const SeenButton& b : buttons) {
        // Unusable buttons drop out before `take` is asked, so the filters callers pass need not
        // test for that.
        if (!b.usable || !take(b)) continue;
        // With a margin of 0.03, a button at 0.85 beats one at 0.80 whatever their sizes, but 0.82
        // against 0.80 is a tie and goes to the larger face.
        if (!best || b.brightness > best->brightness + kTieBrightness ||
            (b.brightness > best->brightness - kTieBrightness && Area(b.face) > Area(best->face)))
            best = b;
    }
    return best;
}

// Where in the draw order the frontmost widget across the whole screen lies (a popup's dimmer, a splash).
std::optional<std::size_t> FrontLayer(const FrameDescription& seen) {
    const float screen = static_cast<float>(Screen::kWidth * Screen::kHeight);
    const auto& widgets = seen.widgets();
    // Walks from the last drawn widget back, so the first match is the frontmost. The screen is
    // 540 x 960 = 518400, so a layer needs an area of at least 466560. Lifted widgets and nearly
    // transparent ones do not count.
    for (std::size_t i = widgets.size(); i-- > 0;)
        if (!widgets[i].lifted && Area(widgets[i].rect) >= 0.9f * screen && widgets[i].color.a > 0.2f)
            return i;
    return std::nullopt;
}

// Rounds a point to a cell of 8 units, so (270, 500) becomes (33, 62). This absorbs small shifts
// between frames, but two centres in one cell share a key, and a centre that crosses a cell border
// gets a new one.
std::pair<int, int> Key(glm::vec2 p) {
    return {static_cast<int>(p.x) / 8, static_cast<int>(p.y) / 8};
}

bool IsHand(const DrawnWidget& w) {
    return w.sprite.ends_with("Hand");
}

} // namespace

std::optional<glm::vec2> UsableButton(const FrameDescription& seen, const std::string& label, bool lifted) {
    // With `lifted` false, both lifted and ordinary buttons match; with it true, only lifted ones
    // do.
    const auto found = Brightest(
        Buttons(seen), [&](const SeenButton& b) { return b.label == label && (b.lifted || !lifted); });
    if (!found) return std::nullopt;
    return found->face.center();
}

std::optional<HandPath> ReadHand(const std::vector<HandSample>& samples) {
    if (samples.empty()) return std::nullopt;
    // A whole showing starts with the hand popping up, small.
    const auto biggest =
        std::max_element(samples.begin(), samples.end(),
                         [](const HandSample& a, const HandSample& b) { return a.size < b.size; });
    // A first sample already above half the largest size means that the start was missed, and with
    // it perhaps the press.
    if (samples.front().size > 0.5f * biggest->size) return std::nullopt;
    // It lets go where it went away; it presses where it had squeezed to the size it drags at.
    const glm::vec2 end = samples.back().at;
    // The search cannot come up empty, since the last sample is at distance zero from itself. The
    // size on arrival is taken as the dragging size.
    const auto arrived = std::find_if(samples.begin(), samples.end(),
                                      [&](const HandSample& s) { return glm::distance(s.at, end) < 1.0f; });
    // Starts at the largest sample, because the hand is also small while it pops up. For sizes 20,
    // 60, 90, 70, 70 with arrival at 70, the press is the first 70 after the 90, not the 20 or the
    // 60.
    const auto pressed = std::find_if(biggest, samples.end(),
                                      [&](const HandSample& s) { return s.size <= arrived->size + 0.5f; });
    return HandPath{pressed->at, end};
}

std::optional<HandSample> SeenHand(const FrameDescription& seen) {
    // Only a hand in front counts: one under a popup's dimmer is not what the screen asks for now.
    const auto& widgets = seen.widgets();
    const std::optional<std::size_t> front = FrontLayer(seen);
    const auto hand = std::find_if(widgets.begin() + static_cast<std::ptrdiff_t>(front ? *front : 0),
                                   widgets.end(), IsHand);
    if (hand == widgets.end()) return std::nullopt;
    return HandSample{hand->pivot, hand->rect.size.x};
}

void Player::PlayFrame() {
    // Outside hand watching, a look waits for both an empty queue and the planned frame. Watching
    // ignores the plan because ReadHand needs the sizes and positions of successive frames.
    const bool look = mode_ == Mode::WatchingHand || (screen_.idle() && screen_.frames() >= nextLook_);
    screen_.Frame(look);
    if (look) React(screen_.seen());
}

void Player::React(const FrameDescription& seen) {
    // Comes before every other rule because the mouse button is still down from TryTruck; any tap
    // now would queue a second press before the release.
    if (mode_ == Mode::HoldingTruck) return FinishTruck(seen);
    if (FollowHand(seen) || TapLifted(seen)) return;
    if (screen_.seconds() < kWatchFirstSeconds) return LookAgainIn(kGlanceSeconds); // a new game shows first
    if (UsePopup(seen)) return;
    // Reached only when UsePopup found no layer, so the tap counts last as long as the popup does.
    popupTaps_.clear(); // no popup open: the next one starts afresh
    if (TapMarker(seen) || TryTruck(seen) || TapBrightest(seen)) return;
    LookAgainIn(kGlanceSeconds);
}

// Returns true while the hand claims the look, including the gaps between showings. The samples
// collect in hand_ and are read on the first frame without a hand.
bool Player::FollowHand(const FrameDescription& seen) {
    if (const std::optional<HandSample> hand = SeenHand(seen)) {
        if (mode_ != Mode::WatchingHand) {
            Note("watches the hand");
            hand_.clear();
            mode_ = Mode::WatchingHand;
        }
        hand_.push_back(*hand);
        handAbsent_ = 0;
        return true;
    }
    if (mode_ != Mode::WatchingHand) return false;
    if (hand_.empty()) { // between two showings: it comes back soon, or the lesson is over
        // handAbsent_ restarts at zero with each sighting. On the count of 90 the player stops
        // watching and returns false, so the remaining rules get this same frame.
        if (++handAbsent_ < kHandGoneFrames) return true;
        mode_ = Mode::Looking;
        return false;
    }
    // Emptying hand_ here keeps the next showing separate, and an empty hand_ is what selects the
    // waiting branch above on the following frames.
    const std::optional<HandPath> path = ReadHand(std::exchange(hand_, {}));
    if (!path) return true; // seen from the middle of a showing: watch the next one
    const glm::vec2 start = path->press;
    const glm::vec2 end = path->release;
    Note(fmt::format("follows the hand from ({:.0f}, {:.0f}) to ({:.0f}, {:.0f})", start.x, start.y, end.x,
                     end.y));
    mode_ = Mode::Looking;
    // One press, 24 moves and one release make 26 events, hence 26 frames; the thinking time below
    // is added after them.
    Drag(start, end, 24, true, true);
    ++handsFollowed_;
    LookAgainIn(kThinkSeconds);
    return true;
}

bool Player::TapLifted(const FrameDescription& seen) {
    if (!seen.cover()) return false;
    const std::vector<SeenButton> buttons = Buttons(seen);
    // Remembers lifted buttons even when they are unusable or not chosen, so that TapBrightest
    // later accepts them although they may be furniture.
    for (const SeenButton& b : buttons)
        if (b.lifted) taught_.insert(Key(b.face.center()));
    const auto best = Brightest(buttons, [](const SeenButton& b) { return b.lifted && !IsClose(b); });
    if (best)
        Tap(best->face.center(), "what the tutorial lifts: " + best->label);
    else
        LookAgainIn(kGlanceSeconds);
    // Claims the look even when nothing was tapped, which keeps the popup, truck and HUD rules off
    // while the cover is drawn.
    return true;
}

bool Player::UsePopup(const FrameDescription& seen) {
    const std::optional<std::size_t> front = FrontLayer(seen);
    if (!front) return false;
    const std::vector<SeenButton> buttons = Buttons(seen);
    // Buttons drawn before the layer lie beneath it and must not be tapped through it.
    const auto inPopup = [&](const SeenButton& b) { return b.drawn > *front; };
    // While saving, a goal button that is still greyed is rejected by Brightest as unusable;
    // control then falls through to the close control, and the goal stays for the next visit.
    if (goal_) {
        const auto goal =
            Brightest(buttons, [&](const SeenButton& b) { return inPopup(b) && b.label == goal_->label; });
        if (goal) {
            Note("has saved enough");
            goal_.reset();
            Tap(goal->face.center(), "in the popup: " + goal->label);
            return true;
        }
    } else {
        const auto best = Brightest(buttons, [&](const SeenButton& b) {
            // Looking up a button not yet tapped creates a count of zero. The limit of two moves
            // the player on from a button that leaves the popup open.
            return inPopup(b) && !IsClose(b) && popupTaps_[Key(b.face.center())] < kPopupTapsPerButton;
        });
        if (best) {
            ++popupTaps_[Key(best->face.center())];
            Tap(best->face.center(), "in the popup: " + best->label);
            return true;
        }
        // The popup's main button (its largest) greyed, in a popup a HUD button opened: save up for it.
        const SeenButton* main = nullptr;
        for (const SeenButton& b : buttons)
            if (inPopup(b) && !IsClose(b) && (!main || Area(b.face) > Area(main->face))) main = &b;
        // Without an opener there would be no HUD button to return to, so no goal is set. Once
        // set, the goal narrows TapBrightest to that opener, and the popup is closed below.
        if (main && !main->usable && opener_ && !main->label.empty()) {
            goal_ = Goal{main->label, *opener_};
            Note("saves up for " + main->label);
        }
    }
    const auto close = Brightest(buttons, [&](const SeenButton& b) { return inPopup(b) && IsClose(b); });
    if (close)
        Tap(close->face.center(), "closes the popup");
    else
        LookAgainIn(kGlanceSeconds);
    return true;
}

bool Player::TapMarker(const FrameDescription& seen) {
    if (goal_) return false; // saving
    const double now = screen_.seconds();
    for (const DrawnWidget& w : seen.widgets()) {
        if (w.button != 0 || w.sprite.find("Arrow") == std::string::npos || w.color.a < 0.5f) continue;
        const auto tapped = tappedMarkers_.find(Key(w.rect.center()));
        if (tapped != tappedMarkers_.end() && now - tapped->second < kMarkerRetrySeconds) continue;
        tappedMarkers_[Key(w.rect.center())] = now;
        // A popup that follows was not opened from the HUD, so an older opener must not be
        // credited with it.
        opener_.reset();
        Tap(w.rect.center(), "the marker");
        return true;
    }
    return false;
}

bool Player::TryTruck(const FrameDescription& seen) {
    const double now = screen_.seconds();
    for (const DrawnShape& truck : seen.shapes()) {
        if (truck.kind != DrawnShape::Kind::Truck) continue;
        const auto tried = triedTrucks_.find(Key(truck.bounds.center()));
        if (tried != triedTrucks_.end() && now - tried->second < kTruckRetrySeconds) continue;
        // The point of the truck nearest its middle that no widget is drawn over.
        std::optional<glm::vec2> press;
        for (int iy = 0; iy <= 8; ++iy)
            for (int ix = 0; ix <= 4; ++ix) {
                // Tries a grid of 5 by 9 points at 0.1 to 0.9 of the bounds; ix = 2, iy = 4 is the
                // middle, which wins when it is uncovered.
                const glm::vec2 p =
                    truck.bounds.min + truck.bounds.size * glm::vec2(0.1f + 0.2f * ix, 0.1f + 0.1f * iy);
                const bool covered =
                    std::any_of(seen.widgets().begin(), seen.widgets().end(),
                                [&](const DrawnWidget& w) { return w.color.a > 0.3f && w.rect.Contains(p); });
                if (!covered && (!press || glm::distance(p, truck.bounds.center()) <
                                               glm::distance(*press, truck.bounds.center())))
                    press = p;
            }
        // Recorded before the check for a free point, so a fully covered truck also waits before
        // it is tried again.
        triedTrucks_[Key(truck.bounds.center())] = now;
        if (!press) continue;
        held_ = *press + glm::vec2(0.0f, -12.0f);
        // Presses without releasing: the gesture stays open until FinishTruck ends it at the next
        // look, when lit zones can be read from the frame.
        Drag(*press, held_, 3, true, false);
        mode_ = Mode::HoldingTruck;
        LookAgainIn(0.0);
        return true;
    }
    return false;
}

void Player::FinishTruck(const FrameDescription& seen) {
    // Both ways out below queue a release, so the mode can return to Looking at once.
    mode_ = Mode::Looking;
    std::optional<engine::Rect> nearest;
    for (const DrawnShape& zone : seen.shapes())
        if (zone.kind == DrawnShape::Kind::DropZone &&
            (!nearest ||
             glm::distance(zone.bounds.center(), held_) < glm::distance(nearest->center(), held_)))
            nearest = zone.bounds;
    if (!nearest) {
        // Starts and ends at the held point, so this only lets go of the truck.
        Drag(held_, held_, 1, false, true);
        LookAgainIn(kGlanceSeconds);
        return;
    }
    Note(fmt::format("drags a truck to the lit zone at ({:.0f}, {:.0f})", nearest->center().x,
                     nearest->center().y));
    Drag(held_, nearest->center(), 20, false, true);
    // Counts drags released at a zone; whether the game accepted the truck is not checked.
    ++trucksSent_;
    LookAgainIn(kGlanceSeconds);
}

bool Player::TapBrightest(const FrameDescription& seen) {
    const double now = screen_.seconds();
    const std::vector<SeenButton> buttons = Buttons(seen);
    // What the first screen showed is the game's furniture; what came later, or what the tutorial
    // showed, is worth a tap.
    if (!furnished_ && !buttons.empty()) {
        // Filled once, on the first look that reaches this rule with a button drawn. In that same
        // call the filter below already leaves only buttons the tutorial has lifted.
        furnished_ = true;
        for (const SeenButton& b : buttons)
            furniture_.insert(Key(b.face.center()));
    }
    const auto best = Brightest(buttons, [&](const SeenButton& b) {
        const auto key = Key(b.face.center());
        if (furniture_.count(key) && !taught_.count(key)) return false;
        // The opener is still subject to the 60 second wait, so the popup is revisited about once
        // a minute to see whether the goal has become usable.
        if (goal_ && key != goal_->opener) return false;
        const auto tapped = tappedHud_.find(key);
        return tapped == tappedHud_.end() || now - tapped->second > kHudRetrySeconds;
    });
    if (!best) return false;
    // UsePopup reads this when a popup shows a greyed main button.
    opener_ = Key(best->face.center());
    tappedHud_[*opener_] = now;
    Tap(best->face.center(), "the brightest button: " + best->label);
    return true;
}

// Press and release are separate events and so land in successive frames. The wait is set after
// queuing, because LookAgainIn counts what is pending.
void Player::Tap(glm::vec2 at, const std::string& what) {
    Note("taps " + what);
    const glm::ivec2 p = windowtest::WindowGame::WindowPoint(at);
    screen_.Queue(windowtest::Mouse(SDL_MOUSEBUTTONDOWN, p.x, p.y));
    screen_.Queue(windowtest::Mouse(SDL_MOUSEBUTTONUP, p.x, p.y));
    ++taps_;
    LookAgainIn(kThinkSeconds);
}

// `press` and `release` let one gesture be split over two calls, as TryTruck and FinishTruck do.
void Player::Drag(glm::vec2 from, glm::vec2 to, int steps, bool press, bool release) {
    const glm::ivec2 a = windowtest::WindowGame::WindowPoint(from);
    const glm::ivec2 b = windowtest::WindowGame::WindowPoint(to);
    if (press) screen_.Queue(windowtest::Mouse(SDL_MOUSEBUTTONDOWN, a.x, a.y));
    for (int i = 1; i <= steps; ++i) {
        // Multiplies before dividing so that integer rounding does not build up: over 100 pixels
        // in 24 steps the first move is 4 and the last exactly 100, whereas dividing first would
        // stop at 96.
        const glm::ivec2 at = a + (b - a) * i / steps;
        screen_.Queue(windowtest::Mouse(SDL_MOUSEMOTION, at.x, at.y));
    }
    if (release) screen_.Queue(windowtest::Mouse(SDL_MOUSEBUTTONUP, b.x, b.y));
}

// Call this after queuing a gesture. A tap decided at frame 100 leaves 2 events, and 0.5 seconds
// add 30 frames, so the next look waits until 132 frames have run. The added 0.5 rounds to the
// nearest frame.
void Player::LookAgainIn(double seconds) {
    nextLook_ = screen_.frames() + static_cast<std::int64_t>(screen_.pending()) +
                static_cast<std::int64_t>(seconds * 60.0 + 0.5);
}

void Player::Note(const std::string& line) {
    diary_.push_back(fmt::format("{:7.2f} s  {}", screen_.seconds(), line));
}

} // namespace newcomer
