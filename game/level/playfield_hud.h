#pragma once
#include <string>

// What the level load and the delivery count ask of the main HUD and its milestone bar. The HUD installs
// its own implementation; until it exists, PlayfieldHud::Get() is a stand-in that shows nothing.
class IPlayfieldHud {
public:
    virtual ~IPlayfieldHud() = default;
    virtual void ShowMapButton(bool shown) = 0;
    virtual void ShowBoostersButton(bool shown) = 0;
    // The level milestone bar with the current and the next group's flag images.
    virtual void InitMilestoneBar(const std::string& flag, const std::string& nextFlag) = 0;
    virtual void RefreshMilestoneBar() = 0;
};

struct PlayfieldHud {
    // Null restores the stand-in.
    static void Install(IPlayfieldHud* hud);
    static IPlayfieldHud& Get();
};
