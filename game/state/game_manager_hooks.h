#pragma once
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/static_resets.h"
#include "tutorial/scripted/ftue_config.h"

// Pieces of the game manager's flows that belong to later layers. Each layer installs its
// implementation when it starts; a slot left empty means that feature is not in this build, and the
// game manager skips that step.

// The game's advertisement pacing rules (started once, when the game manager is created).
class IAdPacingRules {
public:
    virtual ~IAdPacingRules() = default;
    virtual void Initialize() = 0;
};

// The game's tutorial controller, started with the authored tutorial configuration (empty when it could
// not be read). `savedGameExists`: the store holds a saved game, so a player without tutorial state is
// one from before the tutorial.
class IGameTutorial {
public:
    virtual ~IGameTutorial() = default;
    virtual void Initialize(Kiln::FTUE::FTUEConfig config, bool savedGameExists) = 0;
};

// The item pool, which takes the authored stacking configuration.
class IItemPoolSetup {
public:
    virtual ~IItemPoolSetup() = default;
    virtual void SetStackingConfig(const std::string& configResource) = 0;
};

// The focus highlighter's "drop all highlights".
class IFocusHighlights {
public:
    virtual ~IFocusHighlights() = default;
    virtual void DropAllHighlights(bool useAnim) = 0;
};

// A floating text over the HUD: `prefix` + the HUD's short money text of `amount`, created from
// `templateName` under the focus canvas at the HUD position of `worldPosition` (raised by hudYOffset on the
// main HUD canvas), then floated by (offset, offsetX) over `duration` seconds.
struct FloatingTextRequest {
    std::string templateName;
    std::string prefix;
    std::int32_t amount = 0;
    bool showIcon = true;
    glm::vec3 worldPosition{0.0f};
    float hudYOffset = 20.0f;
    float offset = 50.0f;
    float offsetX = 0.0f;
    float duration = 0.6f;
};

class IFloatingTexts {
public:
    virtual ~IFloatingTexts() = default;
    virtual void ShowFloatingText(const FloatingTextRequest& request) = 0;
};

// User properties of the analytics service ("userLevel").
class IUserProperties {
public:
    virtual ~IUserProperties() = default;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

struct GameManagerHooks {
    static inline IAdPacingRules* adPacingRules = nullptr;
    static inline IGameTutorial* gameTutorial = nullptr;
    static inline IItemPoolSetup* itemPool = nullptr;
    static inline IFocusHighlights* focusHighlights = nullptr;
    static inline IFloatingTexts* floatingTexts = nullptr;
    static inline IUserProperties* userProperties = nullptr;

    static void Reset();

private:
    // Registered from the header, so it holds in every program that uses the hooks: a registration that
    // lived only in the .cpp was dropped by the linker when nothing else of that file was used, and the
    // hooks then outlived their engine.
    static inline const bool resetRegistered_ = (engine::RegisterStaticReset(&GameManagerHooks::Reset), true);
};
