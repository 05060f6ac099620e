// The record's text: member order, the conditional members, strings against raw values, the batch's line feeds.

#include "analytics/eventlog/AnalyticsEntry.h"
#include "analytics/eventlog/REdorizAnalytics.h"

#include "player/skus/SkuCatalog.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Corvella::Analytics::EventLog {
namespace {

// Leaves the test environment, the advertising and vendor ids, the parameters, the properties and
// the inventory unset, so a test adds just what it checks. The values must stay in step with
// StaticBlock and UserBlock.
AnalyticsEntry SampleEntry() {
    AnalyticsEntry entry;
    entry.ts = 1710072000123;
    entry.cn = 2;
    entry.e = "level_started";
    entry.xguid = "0123456789abcdef0123456789abcdef";
    entry.s.DeviceID = "dev-1";
    entry.s.OS = "Linux";
    entry.s.DeviceModel = "Headless";
    entry.s.ClientVersion = "1.2.3";
    entry.s.Platform = "Android";
    entry.s.VersionCode = 120;
    entry.s.SystemLanguage = "en";
    entry.s.ScreenResolution = "1080x1920";
    entry.s.ram = 4096;
    entry.s.graphic_ram = 2048;
    entry.s.graphic_device = "Renderer";
    entry.s.ConnectionType = "2";
    entry.u.UserId = "u-1";
    entry.u.OriginalUserId = "ou-1";
    entry.u.DiffGroup = "A";
    entry.u.Language = "en";
    entry.u.SessionId = "s-1";
    entry.u.InstallTime = 1710000000;
    entry.u.Level = 7;
    // The two neighbouring flags differ, so swapping them in the writer would change the text.
    entry.u.IsPaying = false;
    entry.u.IsAdvertisingTrackingEnabled = true;
    return entry;
}

std::string Render(const AnalyticsEntry& entry) {
    BatchTextWriter writer;
    AnalyticsEntryExtensions::WriteEvent(writer, entry);
    // Flush comes before Text is read, so that the text covers everything written so far.
    writer.Flush();
    return writer.Text();
}

constexpr const char* StaticBlock = R"("s":{"DeviceID":"dev-1","OS":"Linux","DeviceModel":"Headless",)"
                                    R"("ClientVersion":"1.2.3","Platform":"Android","VersionCode":120,)"
                                    R"("SystemLanguage":"en","ScreenResolution":"1080x1920","ram":4096,)"
                                    R"("graphic_ram":2048,"graphic_device":"Renderer","ConnectionType":"2"})";
// Several names in the text differ from the fields: OriginalUserId is written as ouid, DiffGroup
// as dgroup and InstallTime as install_ts. Renaming a field must leave these names alone.
constexpr const char* UserBlock = R"("u":{"user_id":"u-1","ouid":"ou-1","dgroup":"A","language":"en",)"
                                  R"("session_id":"s-1","install_ts":1710000000,"level":7,"is_paying":false,)"
                                  R"("is_AT_Enabled":true})";

// Empty parameters and inventory are still written, as {}, unlike the optional device members,
// which vanish. The whole text is compared, so an extra member, a changed order or added white
// space fails.
TEST(AnalyticsEntryTest, ARecordWithoutParametersPropertiesOrInventoryHasEmptyBlocksAndTheFixedMembersOnly) {
    EXPECT_EQ(
        Render(SampleEntry()),
        std::string(R"({"ts":1710072000123,"cn":2,"e":"level_started","xguid":"0123456789abcdef0123456789abcdef",)") +
            R"("p":{},)" + StaticBlock + "," + UserBlock + R"(,"i":{}})");
}

TEST(AnalyticsEntryTest, TheConditionalDeviceMembersAppearOnlyWithAValueAndInTheirPlaces) {
    // The expected fragment includes the neighbouring members, so it checks the place as well as
    // the presence. A null absentFragment skips the second check.
    struct Case {
        const char* name;
        void (*change)(AnalyticsEntry&);
        const char* expectedFragment;
        const char* absentFragment;
    };
    const Case cases[] = {
        {"a test build writes env", [](AnalyticsEntry& e) { e.s.env = "qa"; }, R"("ConnectionType":"2","env":"qa"})",
         nullptr},
        {"a release build writes none", [](AnalyticsEntry&) {}, R"("ConnectionType":"2"})", "\"env\""},
        {"the masked advertising id follows the version code",
         [](AnalyticsEntry& e) { e.s.Idfa = "9e107d9d372bb6826bd81d3542a419d6"; },
         R"("VersionCode":120,"Idfa":"9e107d9d372bb6826bd81d3542a419d6","SystemLanguage")", nullptr},
        {"no advertising id, no Idfa", [](AnalyticsEntry&) {}, R"("VersionCode":120,"SystemLanguage")", "\"Idfa\""},
        {"no vendor id, no VendorID", [](AnalyticsEntry&) {}, R"("SystemLanguage":"en","ScreenResolution")",
         "\"VendorID\""},
        {"no resolution yet, no ScreenResolution", [](AnalyticsEntry& e) { e.s.ScreenResolution.clear(); },
         R"("SystemLanguage":"en","ram":4096)", "\"ScreenResolution\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalyticsEntry entry = SampleEntry();
        c.change(entry);
        const std::string text = Render(entry);
        EXPECT_NE(text.find(c.expectedFragment), std::string::npos) << text;
        if (c.absentFragment != nullptr) {
            EXPECT_EQ(text.find(c.absentFragment), std::string::npos) << text;
        }
        // Guards the commas: leaving out a member must not leave a doubled or dangling one.
        EXPECT_TRUE(nlohmann::json::accept(text)) << text;
    }
}

TEST(AnalyticsEntryTest, StringMembersAreQuotedAndEscapedWhileRawMembersAreInsertedAsTheyAre) {
    AnalyticsEntry entry = SampleEntry();
    // The last argument of Set says whether the value is a string. With true it is quoted and
    // escaped, so "True" stays text; with false it goes in unchanged, so "12" becomes a number and
    // the caller has to supply valid JSON.
    entry.Parameters.Add().Set("flag", "True", true);
    entry.Parameters.Add().Set("count", "12", false);
    entry.Parameters.Add().Set("text", "a \"b\"\\\n\x01", true);
    entry.u.Properties.Add().Set("isPass", "true", false);
    entry.u.Properties.Add().Set("uid", "u-1", true);
    const std::string text = Render(entry);
    EXPECT_NE(text.find(R"("p":{"flag":"True","count":12,"text":"a \"b\"\\\n\u0001"})"), std::string::npos) << text;
    // Properties have no object of their own: they follow the fixed members inside the user block.
    EXPECT_NE(text.find(R"("is_AT_Enabled":true,"isPass":true,"uid":"u-1"})"), std::string::npos) << text;
    const auto parsed = nlohmann::json::parse(text);
    EXPECT_EQ(parsed["p"]["text"], "a \"b\"\\\n\x01");
    EXPECT_EQ(parsed["p"]["flag"], "True");
    EXPECT_EQ(parsed["u"]["isPass"], true);
}

TEST(AnalyticsEntryTest, AListRefilledKeepsOnlyItsNewMembers) {
    AnalyticsEntryParams list;
    list.Add().Set("a", "1", false);
    list.Add().Set("b", "2", false);
    list.Clear();
    // After Clear the list starts again at its first place. Neither the old "a" nor the "b" that
    // stood second may show up behind "c".
    list.Add().Set("c", "3", false);
    AnalyticsEntry entry = SampleEntry();
    entry.Inventory = list;
    EXPECT_NE(Render(entry).find(R"("i":{"c":3}})"), std::string::npos);
}

TEST(AnalyticsEntryTest, TheInventoryNamesKnownItemsAndATimerIsOneOnlyWhileItsSecondIsLaterThanNow) {
    auto catalog = Tillora::SkuCatalogBuilder()
                       .Add(1, "Coins", Tillora::SkuFlags::Countable)
                       .Add(2, "LivesUnlimited", Tillora::SkuFlags::Timer)
                       .Build();
    // Timer expiries count whole seconds from 0001-01-01.
    const UtcTime now = UtcTime{std::chrono::seconds{1'710'072'000}} + std::chrono::milliseconds{700};
    // Moves the Unix second to the count from year 1 by adding the 62,135,596,800 seconds between
    // 0001-01-01 and 1970-01-01.
    const std::int64_t nowSecond = 1'710'072'000 + 62'135'596'800;
    struct Case {
        std::int64_t expiry;
        const char* value;
    };
    // The clock stands 700 milliseconds into nowSecond. An expiry in that same second has run out
    // and gives 0, while the next second is still ahead and gives 1. A negative expiry counts as
    // run out too.
    const Case cases[] = {{nowSecond, "0"}, {nowSecond + 1, "1"}, {nowSecond - 1, "0"}, {-5, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expiry);
        AnalyticsEntryParams list;
        // Three items go in and two come out, because 99 is not in the catalog. Coins keep their
        // count, while the timer is reduced to 1 or 0.
        REdorizAnalytics::FillInventory(list, {{1, 250}, {2, c.expiry}, {99, 3}}, *catalog, now);
        ASSERT_EQ(list.Size(), 2u);
        EXPECT_EQ(list[0].Key, "Coins");
        EXPECT_EQ(list[0].Value, "250");
        EXPECT_EQ(list[1].Key, "LivesUnlimited");
        EXPECT_EQ(list[1].Value, c.value);
        // The timer state is a raw value, so it appears in the record as a number without quotes.
        EXPECT_FALSE(list[1].IsString);
    }
}

TEST(AnalyticsEntryTest, RecordsOfABatchAreJoinedByOneLineFeedWithNoneAfterTheLast) {
    BatchTextWriter writer;
    AnalyticsEntryExtensions::WriteEvent(writer, SampleEntry());
    writer.Flush();
    const std::string one = writer.Text();
    // The record itself holds no line feed, so one can serve as the separator.
    EXPECT_EQ(one.find('\n'), std::string::npos);
    // The separator is written by the caller, between records; WriteEvent adds none.
    writer.Write('\n');
    AnalyticsEntryExtensions::WriteEvent(writer, SampleEntry());
    writer.Flush();
    // Flush does not empty the writer: the text still begins with the first record.
    EXPECT_EQ(writer.Text(), one + "\n" + one);
    // These three bytes are the UTF-8 byte order mark, which must not precede the first record.
    EXPECT_NE(writer.Text().substr(0, 3), "\xEF\xBB\xBF");
}

} // namespace
} // namespace Corvella::Analytics::EventLog
