#include <gtest/gtest.h>

#include "services/sdk/remote_config/url_credentials.h"

using Kiln::Sdk::CredentialsOf;
using Kiln::Sdk::WithoutCredentials;

namespace {

TEST(UrlCredentials, AreTakenOutOfTheAddressAndDecoded) {
    const struct {
        const char* url;
        const char* shown;
        const char* user; // null: no credentials
        const char* password;
    } cases[] = {
        {"http://designer:s3cret@127.0.0.1:8080/config", "http://127.0.0.1:8080/config", "designer",
         "s3cret"},
        {"https://token@example.org", "https://example.org", "token", ""},
        {"http://a%40b:p%3Aw%25@host/x", "http://host/x", "a@b", "p:w%"},
        {"http://u:p@q@host/x?y=1", "http://host/x?y=1", "u", "p@q"}, // the last '@' ends them
        {"http://host/path@v2", "http://host/path@v2", nullptr,
         nullptr}, // an '@' past the host is the path's
        {"http://host?mail=a@b", "http://host?mail=a@b", nullptr, nullptr},
        {"no address at all: user:pw@", "no address at all: user:pw@", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(WithoutCredentials(c.url), c.shown);
        const auto credentials = CredentialsOf(c.url);
        ASSERT_EQ(credentials.has_value(), c.user != nullptr);
        if (!credentials) continue;
        EXPECT_EQ(credentials->user, c.user);
        EXPECT_EQ(credentials->password, c.password);
    }
}

} // namespace
