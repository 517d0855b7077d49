#pragma once
#include "engine/json/json.h"
#include "engine/json/json_read.h"
#include "engine/json/json_write.h"

namespace Kiln::FTUE {

// Tutorial records read and write themselves with the engine's field readers; messages name the
// source ("kiln-ftue-ongoing: [2]._startDate: expected integer, got string").
using Json = engine::json::Json;
using engine::json::JsonError;

} // namespace Kiln::FTUE
