#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "services/sdk/remote_config/config_document_source.h"

namespace Kiln::Sdk {

// The transport for a configuration address on this platform: an HTTP client on a thread of its own on
// the desktop, the browser's fetch in the web build. Bodies past `maxBytes` are refused.
std::unique_ptr<IConfigDocumentSource> MakeUrlDocumentSource(const std::string& url, std::size_t maxBytes);

} // namespace Kiln::Sdk
