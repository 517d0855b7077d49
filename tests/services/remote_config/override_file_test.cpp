/*
 * Checks which kinds of file the override source agrees to read, using real files, links, a FIFO,
 * a device and a folder. Each case reads on a separate thread and hands its result back through a
 * future, so a blocked read becomes a test failure after a time limit. The test then compares the
 * kind of result and its text.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <future>
#include <thread>
#include <unistd.h>

#include "engine/prefs/temp_folder.h"
#include "services/sdk/remote_config/file_document_source.h"

using Kiln::Sdk::FileDocumentSource;
using Kiln::Sdk::SourceResult;

namespace {

constexpr std::size_t Limit = 1024 * 1024;

// Reads the source on a thread of its own so a read that blocks fails the test instead of hanging it;
// `release` is called to unblock such a read.
std::optional<SourceResult> ReadWithin(const std::filesystem::path& file, std::chrono::milliseconds wait,
                                       const std::function<void()>& release) {
    // Shared ownership keeps the promise alive for the detached thread even if this function has
    // already returned.
    auto promise = std::make_shared<std::promise<SourceResult>>();
    std::future<SourceResult> done = promise->get_future();
    std::thread([promise, file] {
        FileDocumentSource source(file, Limit);
        source.Begin(0);
        std::optional<SourceResult> result = source.Poll();
        // Poll is expected to answer right after Begin; an empty answer is turned into a failure
        // so the future still gets a value.
        promise->set_value(result ? *result : SourceResult{SourceResult::Kind::Failed, "no result"});
    }).detach();
    if (done.wait_for(wait) == std::future_status::ready) return done.get();
    release();
    // Gives the unblocked thread a second period to finish before the caller moves on. The read
    // still counts as timed out, even if it ends now.
    done.wait_for(wait);
    return std::nullopt;
}

TEST(OverrideFile, OnlyARegularFileWithinTheLimitIsRead) {
    TempFolder folder;
    const auto at = [&](const char* name) { return folder.path() / name; };
    std::ofstream(at("good.json")) << R"({"MoneyBagTruckCount": 30})";
    // One byte over the limit, 1048577 in all, to test the boundary itself.
    std::ofstream(at("large.json")) << std::string(Limit + 1, ' ');
    // A plain open for reading would block here, because nobody has the FIFO open for writing.
    ASSERT_EQ(::mkfifo(at("fifo.json").c_str(), 0600), 0);
    // The device supplies endless zeros, so reading to its end would never finish.
    std::filesystem::create_symlink("/dev/zero", at("zero.json"));
    std::filesystem::create_directory(at("folder.json"));
    std::filesystem::create_symlink(at("good.json"), at("link-to-good.json"));

    // The link to a regular file is accepted, so the target's type decides. A missing file is
    // Absent, a result distinct from a refusal.
    const struct {
        const char* name;
        SourceResult::Kind kind;
        const char* text; // the body, or a part of the refusal
    } cases[] = {
        {"good.json", SourceResult::Kind::Body, R"({"MoneyBagTruckCount": 30})"},
        {"link-to-good.json", SourceResult::Kind::Body, R"({"MoneyBagTruckCount": 30})"},
        {"missing.json", SourceResult::Kind::Absent, ""},
        {"large.json", SourceResult::Kind::Failed, "more than the limit of 1048576"},
        {"fifo.json", SourceResult::Kind::Failed, "a FIFO, not a regular file"},
        {"zero.json", SourceResult::Kind::Failed, "a device, not a regular file"},
        {"folder.json", SourceResult::Kind::Failed, "a folder, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = at(c.name);
        std::optional<SourceResult> result = ReadWithin(file, std::chrono::seconds(3), [&] {
            // A reader waiting on the FIFO gets its end of file once a writer came and went.
            const int writer = ::open(at("fifo.json").c_str(), O_WRONLY | O_NONBLOCK);
            // The non-blocking open fails with a negative result when no reader is waiting, and
            // then there is nothing to close.
            if (writer >= 0) ::close(writer);
        });
        ASSERT_TRUE(result) << "the read did not end";
        EXPECT_EQ(result->kind, c.kind) << result->text;
        if (c.kind == SourceResult::Kind::Body) {
            EXPECT_EQ(result->text, c.text);
        } else if (c.kind == SourceResult::Kind::Failed) {
            // A refusal has to name the file as well as the reason, so a user can tell which
            // override was rejected.
            EXPECT_NE(result->text.find(file.string()), std::string::npos) << result->text;
            EXPECT_NE(result->text.find(c.text), std::string::npos) << result->text;
        }
    }
}

} // namespace
