#pragma once

namespace Kiln::Core {

// Registers every module and analytics provider type the shipped assets name. Safe to call again.
void RegisterServiceTypes();

} // namespace Kiln::Core
