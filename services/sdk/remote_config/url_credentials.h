#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Kiln::Sdk {

// A name and password written into an address ("http://name:password@host/path"), percent-decoded.
struct UrlCredentials {
    std::string user;
    std::string password;
};

// The credentials an address carries before its host; empty when it carries none.
std::optional<UrlCredentials> CredentialsOf(std::string_view url);

// The address without "name:password@", as every message and stored record shows it; any other text is
// handed back as it is.
std::string WithoutCredentials(std::string_view url);

// "http://host[:port]/path" or "https://..." split into its origin and path; false with the reason in
// `why` for any other address (relative, data:, no host, blanks or control characters), so no transport
// is handed an address it would read differently.
bool SplitHttpUrl(const std::string& url, std::string& origin, std::string& path, std::string& why);

} // namespace Kiln::Sdk
