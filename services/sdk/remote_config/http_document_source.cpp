#include "services/sdk/remote_config/http_document_source.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>

#include "engine/core/invariant_text.h"
#include "services/sdk/remote_config/url_credentials.h"
#include "services/sdk/remote_config/url_document_source.h"

namespace Kiln::Sdk {

namespace {

using SteadyClock = std::chrono::steady_clock;

std::string DeadlinePassed(std::int64_t timeoutMs) {
    return "no complete answer within " + engine::FormatInvariant(static_cast<double>(timeoutMs) / 1000.0) +
           " s";
}

} // namespace

// The request's state, kept alive by the request thread when the source goes away or gives up before it
// ends (the thread is then left to finish on its own and its result is dropped).
struct HttpDocumentSource::Shared {
    std::mutex mutex;
    std::optional<SourceResult> result;
    std::atomic<bool> abandoned{false};
};

HttpDocumentSource::HttpDocumentSource(const std::string& url, std::size_t maxBytes)
    : _url(WithoutCredentials(url)), _credentials(CredentialsOf(url)), _maxBytes(maxBytes) {}

HttpDocumentSource::~HttpDocumentSource() = default;

void HttpDocumentSource::Begin(std::int64_t requestedTimeoutMs) {
    auto shared = std::make_shared<Shared>();
    _shared = shared;
    const std::int64_t timeoutMs = _timeoutMs = std::max<std::int64_t>(requestedTimeoutMs, 1);
    // Network time is real time: the deadline holds however fast or slow the frames run.
    const SteadyClock::time_point deadline = _deadline =
        SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
    std::string origin, path, why;
    if (!SplitHttpUrl(_url, origin, path, why)) {
        shared->result = SourceResult{SourceResult::Kind::Failed, _url + ": " + why};
        return;
    }
    const std::size_t maxBytes = _maxBytes;
    const std::string url = _url;
    const std::optional<UrlCredentials> credentials = _credentials;
    std::thread([shared, origin, path, url, credentials, maxBytes, timeoutMs, deadline] {
        SourceResult result;
        try {
            httplib::Client client(origin);
            const time_t seconds = static_cast<time_t>(timeoutMs / 1000);
            const time_t micros = static_cast<time_t>((timeoutMs % 1000) * 1000);
            client.set_connection_timeout(seconds, micros);
            client.set_read_timeout(seconds, micros);
            client.set_write_timeout(seconds, micros);
            client.set_follow_location(false); // a redirect is answered as a failure, never followed
            if (credentials) client.set_basic_auth(credentials->user, credentials->password);
            std::string body;
            bool tooLarge = false;
            // Each read has its own time-out; these stop a trickle of bytes at the fetch's deadline.
            const auto inTime = [&] { return !shared->abandoned && SteadyClock::now() < deadline; };
            httplib::Result response = client.Get(
                path.c_str(), httplib::Headers{}, [&](const httplib::Response&) { return inTime(); },
                [&](const char* data, size_t length) {
                    if (body.size() + length > maxBytes) {
                        tooLarge = true;
                        return false;
                    }
                    body.append(data, length);
                    return inTime();
                });
            if (tooLarge) {
                result = {SourceResult::Kind::Failed, url + ": the body is larger than the limit of " +
                                                          std::to_string(maxBytes) + " bytes"};
            } else if (!response && !inTime()) {
                result = {SourceResult::Kind::Failed, url + ": " + DeadlinePassed(timeoutMs)};
            } else if (!response) {
                result = {SourceResult::Kind::Failed,
                          url + ": the request failed (" + httplib::to_string(response.error()) + ")"};
            } else if (response->status != 200) {
                result = {SourceResult::Kind::Failed,
                          url + ": HTTP status " + std::to_string(response->status)};
            } else {
                result = {SourceResult::Kind::Body, std::move(body)};
            }
        } catch (const std::exception& error) {
            result = {SourceResult::Kind::Failed, url + ": " + error.what()};
        }
        std::lock_guard lock(shared->mutex);
        shared->result = std::move(result);
    }).detach();
}

std::optional<SourceResult> HttpDocumentSource::Poll() {
    if (!_shared) return std::nullopt;
    std::optional<SourceResult> result;
    {
        std::lock_guard lock(_shared->mutex);
        result = std::exchange(_shared->result, std::nullopt);
    }
    if (!result && SteadyClock::now() >= _deadline) {
        // Given up here whatever the request thread is waiting for (a slow name lookup, a server that
        // sends its headers byte by byte): the thread ends on its own later and its answer is dropped.
        _shared->abandoned = true;
        result = SourceResult{SourceResult::Kind::Failed, _url + ": " + DeadlinePassed(_timeoutMs)};
    }
    if (result) _shared.reset();
    return result;
}

std::unique_ptr<IConfigDocumentSource> MakeUrlDocumentSource(const std::string& url, std::size_t maxBytes) {
    return std::make_unique<HttpDocumentSource>(url, maxBytes);
}

} // namespace Kiln::Sdk
