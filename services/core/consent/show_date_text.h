#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/date_time.h"

namespace Kiln::Core {

// The consent popup's last showing as stored text: "yyyy-MM-dd HH:mm:ss" in local time.
std::string ShowDateText(const engine::DateTime& localTime);
// Empty for anything that is not a valid date and time in that form.
std::optional<engine::DateTime> ParseShowDate(std::string_view text);

} // namespace Kiln::Core
