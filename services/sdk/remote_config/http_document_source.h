#pragma once
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "services/sdk/remote_config/config_document_source.h"
#include "services/sdk/remote_config/url_credentials.h"

namespace Kiln::Sdk {

// A document fetched with an HTTP GET. The request runs on a thread of its own so a slow server never
// stalls a frame; the result is picked up on the main thread by Poll. Only this transport knows about
// threads: a browser build puts its own fetch behind the same interface. Bodies past `maxBytes` are cut
// off and refused. The time-out Begin is given is one deadline for the whole fetch (connecting, headers
// and body), not a limit per read: a server that trickles its answer is given up when it passes.
class HttpDocumentSource final : public IConfigDocumentSource {
public:
    // A name and password in the address are sent as basic authentication; the address is shown and
    // stored without them.
    HttpDocumentSource(const std::string& url, std::size_t maxBytes);
    ~HttpDocumentSource() override;
    std::string Name() const override { return _url; }
    void Begin(std::int64_t timeoutMs) override;
    std::optional<SourceResult> Poll() override;

private:
    struct Shared;
    std::string _url; // without its credentials
    std::optional<UrlCredentials> _credentials;
    std::size_t _maxBytes;
    std::shared_ptr<Shared> _shared;
    std::int64_t _timeoutMs = 0;
    std::chrono::steady_clock::time_point _deadline;
};

} // namespace Kiln::Sdk
