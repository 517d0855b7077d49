/*
 * Fetches one document through the page's fetch functions and reports the outcome by polling.
 * Begin starts a request and records a deadline; Poll returns nothing while it runs, then hands
 * out one result and forgets the request. Failures found before the request starts take the same
 * route, so callers have a single place to look.
 */
#include "web/platform/fetch_document_source.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/core/invariant_text.h"
#include "services/sdk/remote_config/url_document_source.h"

extern "C" {
int cw_fetch_begin(const char* url, const char* user, const char* password, int maxBytes, int timeoutMs);
int cw_fetch_kind(int id);
int cw_fetch_status(int id);
char* cw_fetch_take(int id);
void cw_fetch_abandon(int id);
}

namespace web {

using Kiln::Sdk::SourceResult;

namespace {
std::string DeadlinePassed(std::int64_t timeoutMs) {
    return "no complete answer within " + engine::FormatInvariant(static_cast<double>(timeoutMs) / 1000.0) +
           " s";
}
// The page's string is owned by the caller: it is copied, then freed, and null becomes empty text.
std::string Take(int id) {
    char* text = cw_fetch_take(id);
    std::string out = text ? text : "";
    std::free(text);
    return out;
}
} // namespace

// Credentials are split off here so that url_, which appears in Name and in the failure messages,
// does not carry them.
FetchDocumentSource::FetchDocumentSource(const std::string& url, std::size_t maxBytes)
    : url_(Kiln::Sdk::WithoutCredentials(url)), credentials_(Kiln::Sdk::CredentialsOf(url)),
      maxBytes_(maxBytes) {}

FetchDocumentSource::~FetchDocumentSource() {
    if (request_) cw_fetch_abandon(request_);
}

void FetchDocumentSource::Begin(std::int64_t requestedTimeoutMs) {
    // A new Begin replaces the old request, so a late answer to that one is not reported.
    if (request_) cw_fetch_abandon(request_);
    request_ = 0;
    early_.reset();
    // The upper bound of 86,400,000 ms also keeps the cast to int below in range.
    timeoutMs_ = std::clamp<std::int64_t>(requestedTimeoutMs, 1, 24 * 3600 * 1000);
    deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs_);
    // The desktop transport's refusals, before the page is asked: fetch would take relative or data:
    // addresses.
    std::string origin, path, why;
    if (!Kiln::Sdk::SplitHttpUrl(url_, origin, path, why)) {
        // Held for the next Poll, as Begin itself returns nothing.
        early_ = SourceResult{SourceResult::Kind::Failed, url_ + ": " + why};
        return;
    }
    // The size is capped at 2^30 so that it fits the int parameter.
    const int cap = static_cast<int>(std::min<std::size_t>(maxBytes_, 1u << 30));
    request_ = cw_fetch_begin(url_.c_str(), credentials_ ? credentials_->user.c_str() : nullptr,
                              credentials_ ? credentials_->password.c_str() : nullptr, cap,
                              static_cast<int>(timeoutMs_));
}

std::optional<SourceResult> FetchDocumentSource::Poll() {
    // The exchange empties early_, so the failure is delivered once.
    if (early_) return std::exchange(early_, std::nullopt);
    if (!request_) return std::nullopt;
    const int id = request_;
    const int kind = cw_fetch_kind(id);
    // Kind 0 means still running. The deadline is checked here as well, so a page that never
    // answers cannot keep the caller waiting.
    if (kind == 0) {
        if (std::chrono::steady_clock::now() < deadline_) return std::nullopt;
        cw_fetch_abandon(id);
        request_ = 0;
        return SourceResult{SourceResult::Kind::Failed, url_ + ": " + DeadlinePassed(timeoutMs_)};
    }
    request_ = 0;
    const int status = cw_fetch_status(id);
    std::string text = Take(id);
    switch (kind) {
    case 1:
        return SourceResult{SourceResult::Kind::Body, std::move(text)};
    case 2:
        // Status 0 marks a redirect, which has no HTTP status to show; a 404 reads "HTTP status
        // 404".
        return SourceResult{
            SourceResult::Kind::Failed,
            url_ + (status ? ": HTTP status " + std::to_string(status) : ": a redirect, not followed")};
    case 3:
        return SourceResult{SourceResult::Kind::Failed, url_ + ": the body is larger than the limit of " +
                                                            std::to_string(maxBytes_) + " bytes"};
    // The page's own timeout gives the same message as the deadline above, whichever notices
    // first.
    case 5:
        return SourceResult{SourceResult::Kind::Failed, url_ + ": " + DeadlinePassed(timeoutMs_)};
    case 6:
        return SourceResult{SourceResult::Kind::Failed, url_ + ": this page has no fetch"};
    default:
        return SourceResult{SourceResult::Kind::Failed, url_ + ": the request failed (" + text + ")"};
    }
}

} // namespace web

namespace Kiln::Sdk {
// Callers get this source through the general interface and need not name the web class.
std::unique_ptr<IConfigDocumentSource> MakeUrlDocumentSource(const std::string& url, std::size_t maxBytes) {
    return std::make_unique<web::FetchDocumentSource>(url, maxBytes);
}
} // namespace Kiln::Sdk
