/*
 * Starts each line in the file's buffer with the members all lines share. The sequence begins at 1
 * for each log object, and "utc" is left out when there is no current engine.
 */
#include "services/sdk/json_lines/service_event_log.h"

#include "engine/core/engine.h"
#include "engine/time/clock.h"

namespace Kiln::Sdk {

// _file is built from the _service member, since the parameter has been moved from; _service must
// stay declared first.
ServiceEventLog::ServiceEventLog(const std::filesystem::path& folder, std::string service,
                                 std::uintmax_t rotateBytes)
    : _service(std::move(service)), _file(folder / (_service + JsonLinesFile::Extension), rotateBytes) {}

JsonLineBuilder ServiceEventLog::Line(std::string_view kind) {
    JsonLineBuilder line(_file.Buffer());
    line.Text("service", _service).Integer("seq", ++_sequence);
    if (engine::Engine::HasCurrent()) line.Integer("utc", engine::Engine::Current().clock().UtcNow().ticks);
    line.Text("kind", kind);
    return line;
}

} // namespace Kiln::Sdk
