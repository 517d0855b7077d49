#pragma once
#include <functional>

class Actor;

// How an action node shows the progress bar (the actor's ProgressCanvas) of the actor working on it. The
// actor layer installs the real display; while none is installed, actors show no progress.
class ActorProgressDisplay {
public:
    // Hides the bar again. It runs after the action's wait, when the actor may have been destroyed, so it
    // must hold the canvas weakly.
    using Hider = std::function<void()>;
    // Shows the actor's bar and starts it running over `durationSeconds`; returns an empty hider when the
    // actor has no progress display.
    using Shower = std::function<Hider(Actor& actor, float durationSeconds)>;

    // Holds no game state, so it stays installed across engine resets; an empty function uninstalls.
    static void Install(Shower shower) { shower_() = std::move(shower); }
    static const Shower& Installed() { return shower_(); }
    static Hider Show(Actor* actor, float durationSeconds) {
        return actor && shower_() ? shower_()(*actor, durationSeconds) : Hider();
    }

private:
    static Shower& shower_() {
        static Shower installed;
        return installed;
    }
};
