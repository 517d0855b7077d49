#pragma once
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "services/sdk/remote_config/config_document_source.h"
#include "services/sdk/remote_config/url_credentials.h"

namespace web {

// The remote configuration document fetched with the browser's fetch: asynchronous, so a frame never
// waits on it; one deadline for the whole answer (the page aborts the request when it passes, and Poll
// gives up at it whatever the page does); bodies past `maxBytes` are refused; a redirect is a failure.
// The messages are the desktop transport's.
class FetchDocumentSource final : public Kiln::Sdk::IConfigDocumentSource {
public:
    FetchDocumentSource(const std::string& url, std::size_t maxBytes);
    ~FetchDocumentSource() override;
    std::string Name() const override { return url_; }
    void Begin(std::int64_t timeoutMs) override;
    std::optional<Kiln::Sdk::SourceResult> Poll() override;

private:
    std::string url_; // without its credentials
    std::optional<Kiln::Sdk::UrlCredentials> credentials_;
    std::size_t maxBytes_;
    int request_ = 0; // the page's request, 0 when none runs
    std::optional<Kiln::Sdk::SourceResult> early_;
    std::int64_t timeoutMs_ = 0;
    std::chrono::steady_clock::time_point deadline_;
};

} // namespace web
