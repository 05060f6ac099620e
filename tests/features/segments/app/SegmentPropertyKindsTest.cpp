// The game's property kinds as expressions name them, over a player record the test sets up.

#include "SegmentAppTestSupport.h"

#include "features/segments/SegmentPropertyExpressionParser.h"
#include "features/segments/app/SegmentPropertyCollectionExtensions.h"

#include "platform/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace Corvella::Segments {
namespace {

using namespace std::chrono_literals;
using Testing::AppTestNow;
using Testing::FakePlayer;
using Testing::UnixSeconds;

// Evaluation time is fixed at the moment the test data is built around, so limits such as "expires
// exactly now" do not depend on how long a test runs.
class Context final : public ISegmentExpressionContext {
public:
    UtcTime UtcNow() const override { return AppTestNow(); }
};

class SegmentPropertyKindsTest : public ::testing::Test {
protected:
    SegmentPropertyKindsTest() { Register("Tablet X7 Pro", "13.1.2"); }

    // Builds a new registry on every call, because adding the common kinds to one that already has
    // them throws. The player and the BI properties stay the same objects, so their state carries
    // over. Note that this method takes the model first, while AddCommonAppProperties takes the
    // system version before the model.
    void Register(std::optional<std::string> deviceModel, std::optional<std::string> systemVersion) {
        registry_ = std::make_shared<SegmentPropertyExpressionFactory>(64, 4096);
        SegmentPropertyCollectionExtensions::AddCommonAppProperties(*registry_, player_, biProperties_, "Android",
                                                                    std::move(systemVersion), std::move(deviceModel));
    }

    // Parses again on each call, so kinds that are decided during parsing, such as DeviceList, see
    // the registry of the latest Register call.
    bool Evaluate(const std::string& expression) {
        return SegmentPropertyExpressionParser::ParseSegment(1, "", 0, expression, registry_.get())
            ->Evaluate(Context());
    }

    std::shared_ptr<FakePlayer> player_ = std::make_shared<FakePlayer>();
    std::shared_ptr<BiPropertyCollection> biProperties_ = std::make_shared<BiPropertyCollection>();
    // Filled by the constructor through Register; tests that need another device or version
    // replace it the same way.
    std::shared_ptr<SegmentPropertyExpressionFactory> registry_;
};

struct PlayerCase {
    std::string expression;
    // Applied to a player with default values, so a case sets only the value that its expression
    // reads.
    std::function<void(FakePlayer&)> setUp;
    bool expected;
};

TEST_F(SegmentPropertyKindsTest, PlayerValuesAndTheirNoValueRules) {
    // A negative duration gives a time in the future, which both the install window and the cases
    // with an install time ahead of now use.
    const auto ago = [](auto duration) { return AppTestNow() - duration; };
    // The window is written in Unix seconds and reaches from one hour before now to one hour
    // after. An install right now lies inside it and one two hours ago outside.
    const std::string installWindow =
        "pe$and|InstallTime:" + std::to_string(UnixSeconds(ago(1h))) + "-" + std::to_string(UnixSeconds(ago(-1h)));
    // A single number is a lower limit: two deposits pass "1" and a median of 1.99 fails "2". A
    // leading slash excludes, so "/US" accepts DE, but a missing or empty country fails it too
    // instead of counting as not excluded. The "nor" rows show that a value such as -1 days or an
    // unset time makes the term false even against a minimum of 0. The TimeSince kinds count
    // minutes: 10080 is seven days, so a login eight days ago passes and one a day ago does not.
    const PlayerCase cases[] = {
        {"pe$and|Payer:true", [](FakePlayer& p) { p.isPayer = true; }, true},
        {"pe$and|Payer:true", [](FakePlayer& p) { p.isPayer = false; }, false},
        {"pe$and|Payer:FALSE", [](FakePlayer& p) { p.isPayer = false; }, true},
        {"pe$and|Payer:yes", [](FakePlayer& p) { p.isPayer = true; }, false},
        {"pe$and|DiffGroup:a,b", [](FakePlayer& p) { p.diffGroup = "B"; }, true},
        {"pe$and|DiffGroup:a,b", [](FakePlayer& p) { p.diffGroup = "C"; }, false},
        {"pe$nor|DiffGroup:a,b", [](FakePlayer& p) { p.diffGroup = ""; }, true},
        {"pe$and|DaysActive:3", [](FakePlayer& p) { p.daysActive = 3; }, true},
        {"pe$and|DaysActive:3", [](FakePlayer& p) { p.daysActive = 2; }, false},
        {"pe$nor|DaysActive:0", [](FakePlayer& p) { p.daysActive = -1; }, true},
        {"pe$and|LevelRange:25-35", [](FakePlayer& p) { p.level = 35; }, true},
        {"pe$and|LevelRange:25-35", [](FakePlayer& p) { p.level = 36; }, false},
        {"pe$and|Ltv:10.5-20", [](FakePlayer& p) { p.lifetimeValue = Tillora::Decimal::FromDouble(12.99); }, true},
        {"pe$and|Ltv:10.5-20", [](FakePlayer& p) { p.lifetimeValue = Tillora::Decimal::FromDouble(5); }, false},
        {"pe$and|MedianPurchase:2", [](FakePlayer& p) { p.medianPurchase = Tillora::Decimal::FromDouble(2); }, true},
        {"pe$and|MedianPurchase:2", [](FakePlayer& p) { p.medianPurchase = Tillora::Decimal::FromDouble(1.99); },
         false},
        {"pe$and|NumberOfDeposits:1", [](FakePlayer& p) { p.depositCount = 2; }, true},
        {"pe$and|NumberOfDeposits:1", [](FakePlayer& p) { p.depositCount = 0; }, false},
        {installWindow, [&](FakePlayer& p) { p.installTime = ago(0h); }, true},
        {installWindow, [&](FakePlayer& p) { p.installTime = ago(2h); }, false},
        {"pe$nor|InstallTime:0", [](FakePlayer& p) { p.installTime = UtcTime::min(); }, true},
        {"pe$and|CountryCode:us,ca", [](FakePlayer& p) { p.country = "US"; }, true},
        {"pe$and|CountryCode:us,ca", [](FakePlayer& p) { p.country = "DE"; }, false},
        {"pe$and|CountryCode:/US", [](FakePlayer& p) { p.country = "DE"; }, true},
        {"pe$and|CountryCode:/US", [](FakePlayer& p) { p.country = "us"; }, false},
        {"pe$and|CountryCode:/US", [](FakePlayer& p) { p.country.reset(); }, false},
        {"pe$and|CountryCode:/US", [](FakePlayer& p) { p.country = ""; }, false},
        {"pe$and|LanguageList:EN,de", [](FakePlayer& p) { p.language = "en"; }, true},
        {"pe$and|LanguageList:/fr", [](FakePlayer& p) { p.language = ""; }, false},
        {"pe$and|UserList:Abc", [](FakePlayer& p) { p.userId = "abc"; }, false},
        {"pe$and|UserList:Abc", [](FakePlayer& p) { p.userId = "Abc"; }, true},
        {"pe$and|UserList:/abc", [](FakePlayer& p) { p.userId = ""; }, false},
        {"pe$and|SessionCount:10-12", [](FakePlayer& p) { p.sessionCount = 12; }, true},
        {"pe$and|SessionCount:10-12", [](FakePlayer& p) { p.sessionCount = 13; }, false},
        {"pe$and|isJoinedToMailingList:True", [](FakePlayer& p) { p.vars.values["joinedToMailingList"] = "y"; }, true},
        {"pe$and|isJoinedToMailingList:True", [](FakePlayer& p) { p.vars.values["joinedToMailingList"] = "Y"; }, false},
        {"pe$and|isJoinedToMailingList:false", [](FakePlayer& p) { p.vars.values.clear(); }, true},
        {"pe$and|TimeSinceInstall:0-60", [&](FakePlayer& p) { p.installTime = ago(30min); }, true},
        {"pe$and|TimeSinceInstall:0-60", [&](FakePlayer& p) { p.installTime = ago(61min); }, false},
        {"pe$nor|TimeSinceInstall:0", [&](FakePlayer& p) { p.installTime = ago(-1min); }, true},
        {"pe$nor|TimeSinceInstall:0", [](FakePlayer& p) { p.installTime = UtcTime::min(); }, true},
        // Longer ago than a duration holds: held at the largest duration rather than wrapping.
        {"pe$and|TimeSinceInstall:1", [](FakePlayer& p) { p.installTime = UtcTime::min() + 1s; }, true},
        {"pe$and|TimeSinceLogin:10080", [&](FakePlayer& p) { p.lastSessionStartTime = ago(8 * 24h); }, true},
        {"pe$and|TimeSinceLogin:10080", [&](FakePlayer& p) { p.lastSessionStartTime = ago(24h); }, false},
        {"pe$and|TimeSincePurchase:0-1440", [&](FakePlayer& p) { p.lastPurchaseTime = ago(1h); }, true},
        {"pe$nor|TimeSincePurchase:0", [](FakePlayer& p) { p.lastPurchaseTime = UtcTime::min(); }, true},
    };
    // The player is reset by assigning to the object and not by replacing the pointer, because the
    // registered kinds hold that same player and would not see a new one.
    for (const auto& c : cases) {
        *player_ = FakePlayer();
        c.setUp(*player_);
        EXPECT_EQ(Evaluate(c.expression), c.expected) << c.expression;
    }
}

TEST_F(SegmentPropertyKindsTest, ValuesAreReadAtEveryEvaluation) {
    // Parsed once and evaluated twice: the changed level must alter the result without another
    // parse, so the term may not keep the value it saw first.
    const auto segment =
        SegmentPropertyExpressionParser::ParseSegment(1, "", 0, "pe$and|LevelRange:1-5", registry_.get());
    player_->level = 3;
    EXPECT_TRUE(segment->Evaluate(Context()));
    player_->level = 6;
    EXPECT_FALSE(segment->Evaluate(Context()));
}

TEST_F(SegmentPropertyKindsTest, DeviceListIsDecidedAgainstTheModelWhenParsed) {
    // "nor" tells a constant false term (true) from a dropped one (no terms: false).
    const struct {
        const char* model;
        const char* expression;
        bool expected;
    } cases[] = {
        {"Tablet X7 Pro", "pe$and|DeviceList:x7", true},  {"Tablet X7 Pro", "pe$and|DeviceList:x7/x7 pro", false},
        {"Tablet X7 Pro", "pe$nor|DeviceList:/x7", true}, {"Phone A1", "pe$nor|DeviceList:/x7", false},
        {"Phone A1", "pe$and|DeviceList:foo,", true},     {"Phone A1", "pe$and|DeviceList:foo, a1 ", true},
        {"Phone A1", "pe$and|DeviceList:foo", false},     {"Phone A1", "pe$and|DeviceList:a1/,", false},
    };
    for (const auto& c : cases) {
        // The model is fixed when the kinds are registered, so each case needs a registry of its
        // own.
        Register(std::string(c.model), "13.1.2");
        EXPECT_EQ(Evaluate(c.expression), c.expected) << c.model << ": " << c.expression;
    }
}

TEST_F(SegmentPropertyKindsTest, PlatformListComparesTheWholeNameInAnyCase) {
    EXPECT_TRUE(Evaluate("pe$and|PlatformList:android"));
    // The blank after the comma is ignored.
    EXPECT_TRUE(Evaluate("pe$and|PlatformList:ios, ANDROID"));
    EXPECT_FALSE(Evaluate("pe$and|PlatformList:ios"));
    // Part of the name is not enough here, unlike in DeviceList, where a fragment of the model
    // matches.
    EXPECT_FALSE(Evaluate("pe$and|PlatformList:andro"));
    // The name stands on both sides of the slash, and the exclusion decides.
    EXPECT_FALSE(Evaluate("pe$and|PlatformList:android/android"));
}

TEST_F(SegmentPropertyKindsTest, SystemVersionRangeTestsTheVersionCodeOfTheReleaseText) {
    const struct {
        std::optional<std::string> release;
        const char* expression;
        bool expected;
    } cases[] = {
        {"13.1.2", "pe$and|SystemVersionRange:130102-130102", true},
        {"13.1.2", "pe$and|SystemVersionRange:130103", false},
        {"14", "pe$and|SystemVersionRange:140000-140000", true},
        {"14", "pe$nor|SystemVersionRange:150000", true},
        // A release text that does not read drops the term.
        {"Linux", "pe$nor|SystemVersionRange:1", false},
        {std::nullopt, "pe$nor|SystemVersionRange:1", false},
    };
    for (const auto& c : cases) {
        // The model plays no part in these cases; only the release text changes.
        Register("Phone", c.release);
        EXPECT_EQ(Evaluate(c.expression), c.expected) << c.release.value_or("<none>") << ": " << c.expression;
    }
}

TEST_F(SegmentPropertyKindsTest, InstallCampaignsLookForTheBiPropertyInTheArgumentText) {
    // The search runs from the property's value into the whole argument text, in any case. That is
    // why "ua" matches although it is no item of the list, being part of "summer_ua".
    const std::string expression = "pe$and|install_campaigns:summer_ua,Winter_UA";
    const struct {
        std::optional<std::string> value;
        UtcTime expiration;
        bool expected;
    } cases[] = {
        {"winter_ua", BiProperty::NeverExpires, true}, {"ua", AppTestNow() + 1s, true},
        {"spring", BiProperty::NeverExpires, false},   {"winter_ua", AppTestNow(), false},
        {"", BiProperty::NeverExpires, false},         {std::nullopt, BiProperty::NeverExpires, false},
    };
    // With no install_campaign property at all the term is false.
    EXPECT_FALSE(Evaluate(expression));
    for (const auto& c : cases) {
        // Leaves the property under test as the only one, so no case is answered by the value of
        // an earlier one.
        biProperties_->Clear();
        biProperties_->Add(std::make_shared<BiProperty>("install_campaign", c.value, c.expiration));
        EXPECT_EQ(Evaluate(expression), c.expected) << c.value.value_or("<none>");
    }
}

TEST_F(SegmentPropertyKindsTest, AKindThatFailsIsReportedWithItsNameAndArguments) {
    // Joins the kinds that the fixture constructor registered; the factory throws as soon as the
    // term is parsed.
    SegmentPropertyCollectionExtensions::Add(
        *registry_, "Boom", [](std::string_view) -> SegmentPropertyPtr { throw FormatException("no"); });
    try {
        SegmentPropertyExpressionParser::ParseSegment(1, "", 0, "pe$and|Boom: x y ", registry_.get());
        FAIL() << "expected InvalidDataException";
    } catch (const InvalidDataException& error) {
        // The arguments are quoted without the blanks around them, while the one between x and y
        // stays. The original exception is kept as the inner one, so the cause is not lost.
        EXPECT_EQ(error.Message(), "Failed to parse segment property Boom from expression 'x y'");
        EXPECT_EQ(ExceptionTypeName(error.InnerException()), "FormatException");
    }
}

TEST_F(SegmentPropertyKindsTest, TheCommonKindsAreRegisteredOnce) {
    for (const char* name : {"Payer",
                             "DiffGroup",
                             "DaysActive",
                             "LevelRange",
                             "Ltv",
                             "MedianPurchase",
                             "NumberOfDeposits",
                             "InstallTime",
                             "CountryCode",
                             "LanguageList",
                             "UserList",
                             "PlatformList",
                             "SystemVersionRange",
                             "SessionCount",
                             "isJoinedToMailingList",
                             "TimeSinceInstall",
                             "TimeSinceLogin",
                             "install_campaigns",
                             "DeviceList",
                             "TimeSincePurchase"}) {
        EXPECT_TRUE(registry_->Contains(name)) << name;
    }
    // Adding the set a second time fails on a name already taken, which is why Register starts
    // from a new registry.
    EXPECT_THROW(SegmentPropertyCollectionExtensions::AddCommonAppProperties(*registry_, player_, biProperties_,
                                                                             "Android", std::nullopt, std::nullopt),
                 ArgumentException);
    // An empty registry rules out a clash of names, so the exception expected next can only come
    // from the null player.
    SegmentPropertyExpressionFactory fresh(64, 4096);
    EXPECT_THROW(SegmentPropertyCollectionExtensions::AddLevelRange(fresh, nullptr), ArgumentNullException);
}

class SegmentPropertyEngineTest : public Engine::Testing::EngineTest {};

TEST_F(SegmentPropertyEngineTest, TheEngineFormReadsTheDevice) {
    auto options = Options();
    options.deviceModel = "Tablet X7 Pro";
    options.operatingSystem = "14";
    // The old runtime is destroyed first; assigning alone would build the new one while the old
    // still existed.
    runtime.reset();
    runtime = std::make_unique<Engine::EngineRuntime>(options);
    SegmentPropertyExpressionFactory registry(64, 4096);
    // This form takes no platform, version or model. It reads them from the running engine, so the
    // runtime with the changed options has to be in place before the kinds are added.
    SegmentPropertyCollectionEngineExtensions::AddCommonAppProperties(registry, std::make_shared<FakePlayer>(),
                                                                      std::make_shared<BiPropertyCollection>());
    const auto parse = [&](const char* expression) {
        return SegmentPropertyExpressionParser::ParseSegment(1, "", 0, expression, &registry)->Evaluate(Context());
    };
    // All three terms must hold at once: "x7" is found in the model, the platform name matches,
    // and release 14 gives 140000, the lower end of the range.
    EXPECT_TRUE(parse("pe$and|DeviceList:x7|PlatformList:Android|SystemVersionRange:140000-149999"));
    // Guards against a platform term that accepts any name.
    EXPECT_FALSE(parse("pe$and|PlatformList:ios"));
}

} // namespace
} // namespace Corvella::Segments
