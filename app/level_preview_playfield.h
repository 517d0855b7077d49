#pragma once
#include "game/playfield/play_field.h"
#include "game/state/level_playfield.h"

class GridEditorController;

// The playfield the window shows until the warehouse loop's playfield is in this build: it lays out the
// level's grid and stations and puts the top-down camera over them, and runs nothing else.
class LevelPreviewPlayfield : public PlayField, public ILevelPlayfield {
public:
    void Awake() override;
    void LoadLevel(const LevelDataPtr& levelData) override;
    // No confetti in this build; logged so it is seen.
    void PlayConfetti() override;

    GridEditorController* cameraControl() const { return _cameraControl; }

private:
    void FrameLevel(const LevelData& levelData);
    GridEditorController* _cameraControl = nullptr;
};

// Registers the "Playfield" scene with this playfield.
void RegisterLevelPreviewScene(const std::string& sceneName = "Playfield");
