#pragma once
#include <optional>
#include <string>

#include "tutorial/scripted/ftue_config.h"

namespace engine {
class Resources;
}

namespace Kiln::FTUE {

// Reads the authored tutorial configuration from a resource ("FTUE/DefaultConfig"), in the field layout
// of FTUEConfig. Empty, with `error` naming the file and the field, when it is missing or does not read.
std::optional<FTUEConfig> LoadFTUEConfig(engine::Resources& resources, const std::string& resourcePath,
                                         std::string& error);

} // namespace Kiln::FTUE
