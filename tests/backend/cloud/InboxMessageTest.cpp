/*
 * Checks an inbox message built from its database record: when it counts as expired at a given
 * moment, and how the record's fields reach its accessors. One test fills the record by hand and
 * the other parses it from JSON. Times in the record are Unix seconds.
 */
#include "backend/cloud/InboxMessage.h"

#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

namespace Corvella::Cloud {
namespace {

using namespace std::chrono_literals;

TEST(InboxMessageTest, ExpiresADayAfterCreationOrAtItsOwnExpiry) {
    const UtcTime now{1'700'000'000s};
    const std::int64_t nowSeconds = 1'700'000'000;
    // Either limit alone is enough: the first row is expired by age although its own expiry is an
    // hour ahead. Neither is reached on the exact second, so an age of 86400 seconds or an expiry
    // equal to now still passes. Without a usable creation time (0 or INT64_MAX) the message
    // counts as expired.
    const struct {
        const char* name;
        std::int64_t createdAt;
        std::int64_t expiresAt;
        bool expired;
    } cases[] = {
        {"created 25 hours ago", nowSeconds - 25 * 3600, nowSeconds + 3600, true},
        {"created an hour ago without expiry", nowSeconds - 3600, 0, false},
        {"created an hour ago, expiry passed", nowSeconds - 3600, nowSeconds - 60, true},
        {"created an hour ago, expiry ahead", nowSeconds - 3600, nowSeconds + 60, false},
        {"expiry right now", nowSeconds - 3600, nowSeconds, false},
        {"exactly one day old", nowSeconds - 24 * 3600, 0, false},
        {"no creation time", 0, nowSeconds + 3600, true},
        {"creation time no date holds", INT64_MAX, 0, true},
    };
    for (const auto& c : cases) {
        InboxMessageDto dto;
        dto.createdAt = c.createdAt;
        dto.expiresAt = c.expiresAt;
        EXPECT_EQ(InboxMessage(dto).IsExpired(now), c.expired) << c.name;
    }
}

TEST(InboxMessageTest, TakesItsFieldsFromTheDatabaseRecord) {
    const auto dto = Json::FieldBased::FromJson<InboxMessageDto>(
        R"({"guid":"m1","cta":"Teams","action":"UserKicked","msg":"bye","createdAt":1700000000,"expiresAt":0})");
    const InboxMessage message(dto);
    EXPECT_EQ(message.Id(), "m1");
    EXPECT_EQ(message.Cta(), "Teams");
    EXPECT_EQ(message.Action(), "UserKicked");
    EXPECT_EQ(message.Text(), "bye");
    EXPECT_TRUE(message.CreateTime().has_value());
    // A stored 0 means no expiry, not a moment in 1970.
    EXPECT_FALSE(message.ExpireTime().has_value());
}

} // namespace
} // namespace Corvella::Cloud
