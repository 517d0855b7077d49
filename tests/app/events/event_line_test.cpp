#include <gtest/gtest.h>

#include "app/event_line.h"

namespace {

using engine::json::Json;

Json Parse(const std::string& text) {
    return Json::parse(text);
}

TEST(EventLine, DescribesALineTheStandInsWrite) {
    const auto event = DescribeEventLine(Parse(
        R"({"service":"firebase","seq":3,"utc":639087312000000000,"kind":"event","name":"LevelStarted_2"})"));
    ASSERT_TRUE(event);
    EXPECT_EQ(event->utc, 639087312000000000);
    EXPECT_EQ(event->text, R"(2026-03-10 09:20:00 firebase event {"name":"LevelStarted_2"})");
}

// A line the services never write is refused rather than printed: reading it must neither throw nor recurse.
TEST(EventLine, RefusesMembersOfTheWrongKindAndDeepNesting) {
    std::string deep;
    for (int i = 0; i < 1'000'000; ++i)
        deep += "{\"a\":";
    deep += '1';
    deep.append(1'000'000, '}');
    const std::string lines[] = {
        R"({"service":5,"kind":"event"})",
        R"({"service":"firebase","kind":["event"]})",
        R"({"service":"firebase","utc":"abc"})",
        R"({"service":"firebase","utc":1.5})",
        R"({"service":"firebase","utc":-1})",
        R"({"service":"firebase","utc":18446744073709551615})",
        R"({"service":"firebase","seq":"3"})",
        R"({"service":"firebase","kind":"event","parameters":{"a":[[[[[[[[[1]]]]]]]]]}})",
        deep,
        "[1,2]",
    };
    for (const std::string& line : lines)
        EXPECT_FALSE(DescribeEventLine(Parse(line))) << line.substr(0, 80);
}

TEST(EventLine, LeavesMissingMembersOut) {
    const auto event = DescribeEventLine(Parse(R"({"name":"x"})"));
    ASSERT_TRUE(event);
    EXPECT_EQ(event->utc, 0);
    EXPECT_EQ(event->text, R"(- ? ? {"name":"x"})");
}

} // namespace
