/*
 * Separates the user name and password from a URL and splits an HTTP address into origin and path.
 * CredentialsOf and WithoutCredentials take their bounds from the same search, so what one
 * extracts is what the other removes, along with the '@'. SplitHttpUrl does not look for
 * credentials and would leave them in the origin, so they have to be removed first.
 */
#include "services/sdk/remote_config/url_credentials.h"

#include <algorithm>

namespace Kiln::Sdk {
namespace {

// Where the credentials of `url` stand: [begin, at) with the '@' at `at`; false when there are none.
bool FindCredentials(std::string_view url, std::size_t& begin, std::size_t& at) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return false;
    begin = scheme + 3;
    // The host part ends at the path, the query or the fragment; an '@' after it belongs to them.
    const std::size_t hostEnd = std::min(url.find_first_of("/?#", begin), url.size());
    // The last '@' of the host part ends the credentials, so an unencoded '@' inside a password
    // stays part of it.
    at = url.substr(0, hostEnd).rfind('@');
    return at != std::string_view::npos && at >= begin;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes each '%' followed by two hex digits: %41 gives 4 * 16 + 1 = 65, the letter A. Any other
// '%' is kept as it stands.
std::string PercentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
            HexDigit(text[i + 2]) >= 0) {
            decoded += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

} // namespace

std::optional<UrlCredentials> CredentialsOf(std::string_view url) {
    std::size_t begin = 0, at = 0;
    if (!FindCredentials(url, begin, at)) return std::nullopt;
    const std::string_view userInfo = url.substr(begin, at - begin);
    // Split before decoding, so an encoded colon is not taken for the separator: a%3Ab:c gives the
    // user a:b and the password c.
    const std::size_t colon = userInfo.find(':');
    UrlCredentials credentials;
    credentials.user = PercentDecoded(userInfo.substr(0, colon));
    if (colon != std::string_view::npos) credentials.password = PercentDecoded(userInfo.substr(colon + 1));
    return credentials;
}

std::string WithoutCredentials(std::string_view url) {
    std::size_t begin = 0, at = 0;
    if (!FindCredentials(url, begin, at)) return std::string(url);
    return std::string(url.substr(0, begin)) + std::string(url.substr(at + 1));
}

bool SplitHttpUrl(const std::string& url, std::string& origin, std::string& path, std::string& why) {
    const std::size_t scheme = url.find("://");
    const std::string schemeName = scheme == std::string::npos ? "" : url.substr(0, scheme);
    if (schemeName != "http" && schemeName != "https") {
        why = "not an http:// or https:// address";
        return false;
    }
    const std::size_t pathStart = url.find('/', scheme + 3);
    origin = url.substr(0, pathStart);
    path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    if (origin.size() <= scheme + 3) {
        why = "the address names no host";
        return false;
    }
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and count
    // as blanks.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) {
            why = "the address holds blanks or control characters";
            return false;
        }
    return true;
}

} // namespace Kiln::Sdk
