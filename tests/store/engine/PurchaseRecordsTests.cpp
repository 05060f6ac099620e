// The saved form of the pending and parked purchases: exact text, read back, and damaged text.

#include "store/engine/PurchaseRecords.h"

#include "store/pages/PaymentPagesTestSupport.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace Corvella::Store {
namespace {

// The text is compared character for character, so a renamed, reordered or dropped key fails here
// even when reading back would still work. Saved purchases outlive the run that wrote them.
TEST(PurchaseRecords, ARecordIsWrittenWithEveryKeyInOrderAndReadsBackTheSame) {
    Tillora::Testing::PaymentPagesFixture pages;
    PurchaseData record;
    record.ProductId = "coins_b";
    record.Option = pages.Option(100, 2);
    ASSERT_TRUE(record.Option);
    record.PurchaseFunnel = Funnel::CreateExplicit("f-1", "store", std::nullopt, "coins");
    record.Timestamp = UtcTime{std::chrono::seconds{1'700'000'123}};
    record.Payload = std::string("gift \"7\"");

    const std::string text = PurchaseRecords::Write(record.ToDto());
    EXPECT_EQ(text, R"({"p":"coins_b","ts":1700000123,"ppo":2,"pp":100,"d":"gift \"7\"",)"
                    R"("f":{"id":"f-1","s":"store","t":"","f":"coins"}})");
    const PurchaseDataDto read = PurchaseRecords::ReadData(text);
    // Writing what was read and reading it again must give an equal record, so repeated saves do
    // not let a value drift. The field checks below then pin the actual values.
    EXPECT_EQ(read, PurchaseRecords::ReadData(PurchaseRecords::Write(read)));
    EXPECT_EQ(read.p, "coins_b");
    EXPECT_EQ(read.ts, 1'700'000'123);
    EXPECT_EQ(read.ppo, 2);
    EXPECT_EQ(read.pp, 100);
    EXPECT_EQ(read.d, "gift \"7\"");
    EXPECT_EQ(read.f.t, "") << "a missing funnel text is saved as empty text, never null";
}

TEST(PurchaseRecords, WhatARecordCannotHoldIsSavedAsEmptyOrZero) {
    PurchaseData record;
    record.ProductId = "com.a.1";
    // Only the page is set, with no option, so the page number 4 survives as pp while ppo falls
    // back to 0.
    record.PaymentPageId = 4;
    record.Payload = 17;
    record.Timestamp = UtcTime{std::chrono::seconds{-5}};
    EXPECT_EQ(PurchaseRecords::Write(record.ToDto()),
              R"({"p":"com.a.1","ts":0,"ppo":0,"pp":4,"d":"","f":{"id":"","s":"","t":"","f":""}})")
        << "a payload that is not text, a time before 1970 and a missing funnel";
    // A saved 0 is what a missing or unusable time becomes, so it reads back as the earliest time
    // and not as the first second of 1970.
    EXPECT_EQ(PurchaseRecords::TimeOf(0), UtcTime::min());
    EXPECT_EQ(PurchaseRecords::TimeOf(-3), UtcTime::min());
    EXPECT_EQ(PurchaseRecords::TimeOf(9'000'000'000'000'000'000), UtcTime::max()) << "beyond the clock";
    // The delay is the given time minus the record's own: 10 - (-5) = 15 seconds. The negative
    // time is still in the record, as only the saved form turns it into 0.
    EXPECT_EQ(record.ToString(UtcTime{std::chrono::seconds{10}}), "Ppo=com.a.1, Funnel=, Delay=15s");
    record.Timestamp = UtcTime::min();
    EXPECT_NO_THROW((void)record.ToString(UtcTime::max())) << "the earliest time must not overflow the delay";
}

TEST(PurchaseRecords, AListOfParkedPurchasesRoundTripsAndADamagedEntrySkipsOnlyItself) {
    PurchaseDataArrayDto list;
    list.data.push_back(PurchaseDataDto{.p = "a", .ts = 5, .ppo = 1, .pp = 2, .d = "x", .f = {}});
    list.data.push_back(PurchaseDataDto{.p = "b", .ts = 6, .ppo = 0, .pp = 0, .d = "", .f = {}});
    const std::string text = PurchaseRecords::Write(list);
    const PurchaseRecords::ReadList read = PurchaseRecords::ReadArray(text);
    ASSERT_EQ(read.Records.size(), 2u);
    EXPECT_EQ(read.Skipped, 0u);
    EXPECT_EQ(read.Records[0].p, "a");
    EXPECT_EQ(read.Records[1].ts, 6);
    EXPECT_EQ(PurchaseRecords::Write(PurchaseDataArrayDto{.data = read.Records}), text);

    // Of the five entries, the number 5, the one whose ts is text and the null are skipped, which
    // makes three. The entries around them keep their order, so "b" moves up to index 1.
    const auto damaged =
        PurchaseRecords::ReadArray(R"({"data":[{"p":"a"},5,{"p":"c","ts":"soon"},null,{"p":"b","ppo":3}]})");
    ASSERT_EQ(damaged.Records.size(), 2u);
    EXPECT_EQ(damaged.Records[0].p, "a");
    EXPECT_EQ(damaged.Records[1].ppo, 3);
    EXPECT_EQ(damaged.Skipped, 3u);
    // A missing data key means an empty list, whereas a data key of the wrong type is refused in
    // the next test.
    EXPECT_TRUE(PurchaseRecords::ReadArray("{}").Records.empty());
}

TEST(PurchaseRecords, TextThatIsNoRecordIsRefusedAsAFormatError) {
    const struct {
        const char* name;
        const char* text;
        // Picks the reader: true goes to ReadArray, false to ReadData.
        bool list;
    } cases[] = {
        {"empty", "", false},
        {"cut off", R"({"p":"a")", false},
        {"an array", "[1]", false},
        {"a text", "\"p\"", false},
        {"a number of the wrong type", R"({"p":"a","ts":"x"})", false},
        {"a funnel that is not an object", R"({"p":"a","f":3})", false},
        {"list: data not an array", R"({"data":{"p":"a"}})", true},
        {"list: not an object", "[]", true},
        {"list: malformed", "{\"data\":[", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.list) {
            EXPECT_THROW((void)PurchaseRecords::ReadArray(c.text), FormatException);
        } else {
            EXPECT_THROW((void)PurchaseRecords::ReadData(c.text), FormatException);
        }
    }
    // An absent key is accepted where a key of the wrong type is not, so a record with fewer keys
    // still loads.
    EXPECT_EQ(PurchaseRecords::ReadData(R"({"p":"a"})"),
              (PurchaseDataDto{.p = "a", .ts = 0, .ppo = 0, .pp = 0, .d = "", .f = {}}))
        << "missing keys take their defaults";
}

} // namespace
} // namespace Corvella::Store
