#pragma once
#include "engine/json/json_types.h"

// A level's game-specific payload. Abstract, so the stored "gameData" always names its record type.
class GameSpecificLevelData : public engine::json::PolymorphicRecord {
public:
    // Hook before saving.
    virtual void PreSaveData() = 0;
    // Hook after loading.
    virtual void PostLoadData() = 0;
};
