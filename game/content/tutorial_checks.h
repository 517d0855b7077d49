#pragma once
#include <string>
#include <vector>

#include "game/content/content_validator.h"

namespace engine {
class Resources;
}

// The authored tutorial configuration, for `crateworks validate`: it reads in the configuration's field
// layout; every action id is one the game knows (a step with a handler, or one whose completion alone
// means something) and is given once; every trigger is one the game fires or an action id of the
// configuration (fired when that action completes); every prerequisite parses and reads only known
// variables and action ids; and the level a step is authored for (its "level" metadata, 1-based, level 1
// when absent) provides the objects the step points at. Problems name the file and the field
// ("FTUE/DefaultConfig: _actions[2]._trigger: ...").
FileReport CheckTutorialConfig(engine::Resources& resources, const ContentValidatorOptions& options);
