// The product's segment properties over a real player record and profile, the three features as fakes.

#include "store/segments/SegmentPropertyCollectionAppExtensions.h"

#include "player/profile/ProfileTestSupport.h"
#include "player/state/PlayerTestSupport.h"

#include "features/config/schema/StoreConfigs.h"
#include "features/segments/BiPropertyCollection.h"
#include "features/segments/SegmentPropertyExpressionFactory.h"
#include "framework/core/Exceptions.h"
#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Corvella::Store {
namespace {

using namespace std::chrono_literals;
using Tillora::SkuId;
using Tillora::SkuItem;

// The three fakes answer from a public field, so a test can change a feature's state after the
// terms were made and see the next evaluation follow it.
class SegmentsFakePass final : public ISegmentPassSource {
public:
    bool IsPass() const override { return pass; }
    bool pass = false;
};

class SegmentsFakePiggy final : public ISegmentPiggySource {
public:
    std::int32_t NumberOfPurchases() const override { return purchases; }
    std::int32_t purchases = 0;
};

class SegmentsFakeVip final : public ISegmentVipSource {
public:
    bool TryGetActiveVipSubscription() const override { return active; }
    bool active = false;
};

// The time is asked from the clock at each call and not stored, so a clock advanced by a test is
// seen by a context that already exists.
class SegmentsContext final : public Segments::ISegmentExpressionContext {
public:
    explicit SegmentsContext(std::shared_ptr<IClock> clock) : clock_(std::move(clock)) {}
    UtcTime UtcNow() const override { return clock_->UtcNow(); }

private:
    std::shared_ptr<IClock> clock_;
};

// A player record and profile with what the properties read, and the features the getters find (or not).
struct SegmentsWorld {
    SegmentsWorld() {
        // The target records the messages, which lets a test count the warnings written through
        // the logger.
        auto [factory, target] = Logging::RecordingLoggerTarget::CreateFactory();
        logged = target;
        logger = factory->CreateLogger("Segments");
        Tillora::PlayerProfileDependencies deps;
        // The profile shares store and clock with the fixture, so payments, timers and evaluation
        // all measure from the same time.
        deps.SaveStore = fixture.store;
        deps.Clock = fixture.clock;
        deps.Logger = logger;
        deps.DeviceUniqueIdentifier = [] { return std::string("device"); };
        deps.RegularFarms = {"farmA", "farmB", "farmC"};
        deps.SeasonalRooms = {"Winter"};
        // The lambda holds the world's address and reads the room when asked, so a room set after
        // construction counts. It also means the world must not be moved or copied.
        deps.ActiveSeasonalRoomFarm = [this] { return activeRoom; };
        profile = std::make_shared<Tillora::Player>(std::move(deps));
        // The profile works over the same record that is handed to the registration, so both
        // describe one player.
        profile->Initialize(fixture.record);
    }

    // Kept out of the constructor so that a test chooses when to register, and can do it a second
    // time to see the names refused.
    void Register() { InitSegmentPropertiesOf(properties); }

    void InitSegmentPropertiesOf(Segments::SegmentPropertyExpressionFactory& registry) {
        // The getters read the composed flags at each call. Switching a flag after the
        // registration makes a feature appear or vanish for terms that are already parsed.
        SegmentPropertyCollectionAppExtensions::InitSegmentProperties(
            registry, fixture.record, profile, appInfo, biProperties,
            [this]() -> std::shared_ptr<const ISegmentPassSource> { return passComposed ? pass : nullptr; },
            [this]() -> std::shared_ptr<const ISegmentPiggySource> { return piggyComposed ? piggy : nullptr; },
            [this]() -> std::shared_ptr<const ISegmentVipSource> { return vipComposed ? vip : nullptr; }, logger);
    }

    // The term of `name` with `arguments`, evaluated now; none when the arguments are refused.
    std::optional<bool> Evaluate(const std::string& name, const std::string& arguments) {
        // Three outcomes must stay apart: a term that matches, a term that does not, and no term
        // at all. A plain bool would make refused arguments look like a player who does not match.
        const Segments::SegmentPropertyPtr term = properties.CreateProperty(name, arguments);
        if (!term) {
            return std::nullopt;
        }
        return term->Evaluate(SegmentsContext(fixture.clock));
    }

    void Pay(Tillora::PaymentPageTypes page, UtcTime when) {
        // Each payment gets its own transaction id from the counter, t1, t2 and so on, so two
        // payments made at the same time still differ. The page is what decides which property
        // counts it.
        fixture.record->Payments().Add(Tillora::PlayerPayment(when, "product", "t" + std::to_string(++payments),
                                                              Tillora::Decimal(), static_cast<std::int32_t>(page), 0,
                                                              "", 1));
    }

    void GiveNoAds(std::chrono::minutes minutes) {
        // The timer's amount is in minutes, so 5h arrives as 300. The flag marks it as a timer and
        // not as a plain count.
        ASSERT_TRUE(fixture.record->Inventory().Add(
            SkuItem(static_cast<std::uint16_t>(SkuId::NoAds), minutes.count(), Tillora::SkuFlags::Timer), "test",
            "test", nullptr, Tillora::SkuTransactionFlags::None, 0));
    }

    UtcTime Now() const { return fixture.clock->UtcNow(); }

    // Declared first and so destroyed last, after the profile that was built over its record,
    // store and clock.
    Tillora::Testing::ProfileFixture fixture;
    std::shared_ptr<Logging::RecordingLoggerTarget> logged;
    std::shared_ptr<Logging::ILogger> logger;
    std::shared_ptr<Tillora::Player> profile;
    // None means that no seasonal room is active.
    std::optional<std::string> activeRoom;
    std::shared_ptr<Tillora::Testing::FakeAppInfo> appInfo = std::make_shared<Tillora::Testing::FakeAppInfo>();
    std::shared_ptr<Segments::BiPropertyCollection> biProperties = std::make_shared<Segments::BiPropertyCollection>();
    std::shared_ptr<SegmentsFakePass> pass = std::make_shared<SegmentsFakePass>();
    std::shared_ptr<SegmentsFakePiggy> piggy = std::make_shared<SegmentsFakePiggy>();
    std::shared_ptr<SegmentsFakeVip> vip = std::make_shared<SegmentsFakeVip>();
    // These say whether a getter finds its feature, which is a different thing from the feature's
    // own answer: a pass that is composed may still say false.
    bool passComposed = true;
    bool piggyComposed = true;
    bool vipComposed = true;
    Segments::SegmentPropertyExpressionFactory properties{64, 4096};
    int payments = 0;
};

// One row is one player state and one argument string. The set-up runs after the registration and
// before the parsing, so terms are always made with the state already in place.
struct PropertyCase {
    const char* what;
    std::string name;
    std::string arguments;
    std::function<void(SegmentsWorld&)> setUp;
    // None: the arguments are refused (no term).
    std::optional<bool> expected;
};

TEST(AppSegmentProperties, EachPropertyMatchesItsPlayerStateAndRefusesArgumentsThatDoNotFit) {
    const auto nothing = [](SegmentsWorld&) {};
    // Days are whole days: 95 hours make 3 and lie in 3-7, while 71 hours make only 2. A single
    // number of days is a lower bound, so "30" also matches 400 days ago. Flags ignore upper and
    // lower case, but blanks are property by property: VipSubscriber refuses " true" and
    // SeasonCompleted accepts " true ". A player who never bought a piggy matches no range of
    // days, yet does match 0-0 pass purchases.
    const PropertyCase cases[] = {
        {"vip true, subscribed", "VipSubscriber", "true", [](SegmentsWorld& w) { w.vip->active = true; }, true},
        {"vip TRUE, subscribed", "VipSubscriber", "TRUE", [](SegmentsWorld& w) { w.vip->active = true; }, true},
        {"vip true, not subscribed", "VipSubscriber", "true", nothing, false},
        {"vip False, not subscribed", "VipSubscriber", "False", nothing, true},
        {"vip yes", "VipSubscriber", "yes", nothing, std::nullopt},
        {"vip with blanks is no flag", "VipSubscriber", " true", nothing, std::nullopt},
        {"piggy 3-7, never bought", "DaysSinceLastPiggy", "3-7", nothing, false},
        {"piggy 3-7, 3 days 23 hours ago", "DaysSinceLastPiggy", "3-7",
         [](SegmentsWorld& w) { w.Pay(Tillora::PaymentPageTypes::Piggy, w.Now() - 95h); }, true},
        {"piggy 3-7, 2 days 23 hours ago", "DaysSinceLastPiggy", "3-7",
         [](SegmentsWorld& w) { w.Pay(Tillora::PaymentPageTypes::Piggy, w.Now() - 71h); }, false},
        {"piggy 3-7, the latest of two counts", "DaysSinceLastPiggy", "3-7",
         [](SegmentsWorld& w) {
             // Alone this payment would match, being 4 days old. The newer one, 1 day old, is the
             // one that counts and lies outside 3-7.
             w.Pay(Tillora::PaymentPageTypes::Piggy, w.Now() - 24h * 4);
             w.Pay(Tillora::PaymentPageTypes::Piggy, w.Now() - 24h);
         },
         false},
        {"piggy 3-7, a store payment is no piggy", "DaysSinceLastPiggy", "3-7",
         [](SegmentsWorld& w) { w.Pay(Tillora::PaymentPageTypes::Store, w.Now() - 24h * 4); }, false},
        {"piggy 30, 30 days ago", "DaysSinceLastPiggy", "30",
         [](SegmentsWorld& w) { w.Pay(Tillora::PaymentPageTypes::Piggy, w.Now() - 24h * 30); }, true},
        {"piggy 30, 400 days ago", "DaysSinceLastPiggy", "30",
         [](SegmentsWorld& w) { w.Pay(Tillora::PaymentPageTypes::Piggy, w.Now() - 24h * 400); }, true},
        {"piggy 30, 29 days ago", "DaysSinceLastPiggy", "30",
         [](SegmentsWorld& w) { w.Pay(Tillora::PaymentPageTypes::Piggy, w.Now() - 24h * 29 - 23h); }, false},
        {"piggy x", "DaysSinceLastPiggy", "x", nothing, std::nullopt},
        {"pass purchases 0-0, never bought", "BramwellsPassPurchaseRange", "0-0", nothing, true},
        {"pass purchases 0-0, bought once", "BramwellsPassPurchaseRange", "0-0",
         [](SegmentsWorld& w) { w.Pay(Tillora::PaymentPageTypes::Pass, w.Now()); }, false},
        {"pass purchases 2, bought once", "BramwellsPassPurchaseRange", "2",
         [](SegmentsWorld& w) { w.Pay(Tillora::PaymentPageTypes::Pass, w.Now()); }, false},
        {"pass purchases 2, bought twice", "BramwellsPassPurchaseRange", "2",
         [](SegmentsWorld& w) {
             // Two payments on the pass page reach the 2, where the case before with one of them
             // does not.
             w.Pay(Tillora::PaymentPageTypes::Pass, w.Now() - 1h);
             w.Pay(Tillora::PaymentPageTypes::Pass, w.Now());
         },
         true},
        {"no ads 0-24, ends in 5 hours", "NoAdsEndTimeRange", "0-24", [](SegmentsWorld& w) { w.GiveNoAds(5h); }, true},
        {"no ads 0-24, ends in 2 days", "NoAdsEndTimeRange", "0-24", [](SegmentsWorld& w) { w.GiveNoAds(48h); }, false},
        {"no ads 0-24, never had it", "NoAdsEndTimeRange", "0-24", nothing, false},
        {"no ads 0-24, run out", "NoAdsEndTimeRange", "0-24",
         [](SegmentsWorld& w) {
             // An hour of no ads, then two hours pass, so it ended an hour ago. An end in the past
             // is not within 0 to 24 hours from now.
             w.GiveNoAds(60min);
             w.fixture.clock->Advance(2h);
         },
         false},
        {"no ads 0-24, unlimited", "NoAdsEndTimeRange", "0-24",
         [](SegmentsWorld& w) {
             // An unlimited balance has no end time, so it fits no range of hours, however wide.
             Tillora::Testing::SetBalance(*w.fixture.record, SkuId::NoAds, SkuItem::InfiniteAmount);
         },
         false},
        {"farmA,farmB/farmC, A and B done", "SeasonalList", "farmA,farmB/farmC",
         [](SegmentsWorld& w) {
             // Farms before the slash must all be completed and the one after it must still be
             // open. With A and B done and C open the term matches; with only A done it fails.
             w.profile->SetFarmCompleted("farmA");
             w.profile->SetFarmCompleted("farmB");
         },
         true},
        {"farmA,farmB/farmC, all done", "SeasonalList", "farmA,farmB/farmC",
         [](SegmentsWorld& w) {
             // The same list with C done as well: the second half now fails, although the first
             // half still holds. In "/farmC" the first half is empty and asks for nothing, so only
             // C counts.
             w.profile->SetFarmCompleted("farmA");
             w.profile->SetFarmCompleted("farmB");
             w.profile->SetFarmCompleted("farmC");
         },
         false},
        {"farmA,farmB/farmC, only A done", "SeasonalList", "farmA,farmB/farmC",
         [](SegmentsWorld& w) { w.profile->SetFarmCompleted("farmA"); }, false},
        {"/farmC, none done", "SeasonalList", "/farmC", nothing, true},
        {"/farmC, C done", "SeasonalList", "/farmC", [](SegmentsWorld& w) { w.profile->SetFarmCompleted("farmC"); },
         false},
        {"seasonal list without a name", "SeasonalList", " , /", nothing, std::nullopt},
        {"isPass false, no pass", "isPass", "false", nothing, true},
        {"isPass false, the pass", "isPass", "false", [](SegmentsWorld& w) { w.pass->pass = true; }, false},
        {"isPass True, the pass", "isPass", "True", [](SegmentsWorld& w) { w.pass->pass = true; }, true},
        {"piggy purchases 1-2, two", "PiggyIdRange", "1-2", [](SegmentsWorld& w) { w.piggy->purchases = 2; }, true},
        {"piggy purchases 1-2, none", "PiggyIdRange", "1-2", nothing, false},
        {"degraded true, degraded", "Degraded", "true", [](SegmentsWorld& w) { w.appInfo->degraded = true; }, true},
        {"degraded true, not degraded", "Degraded", "true", nothing, false},
        {"season completed with blanks", "SeasonCompleted", " true ",
         [](SegmentsWorld& w) {
             // The room is active and its farm is completed, and the term needs both: the next
             // case has the active room alone and does not match.
             w.activeRoom = "Winter";
             w.profile->SetFarmCompleted("Winter");
         },
         true},
        {"season completed, room open", "SeasonCompleted", "true", [](SegmentsWorld& w) { w.activeRoom = "Winter"; },
         false},
        {"season completed no", "SeasonCompleted", "no", nothing, std::nullopt},
    };
    for (const PropertyCase& c : cases) {
        // Every case gets a new world, so payments, timers and completed farms of one never reach
        // the next.
        SegmentsWorld world;
        world.Register();
        c.setUp(world);
        // Compared as optionals: a refused argument equals only an expected none and never an
        // expected false.
        EXPECT_EQ(world.Evaluate(c.name, c.arguments), c.expected) << c.what;
    }
}

// Parsing without a feature still gives a term, which asks its getter again on each evaluation
// until the feature is there. The same terms are evaluated before and after the features appear.
TEST(AppSegmentProperties, AFeatureMissingAtParseTimeIsAskedAgainAtEvaluationAndLoggedOnce) {
    SegmentsWorld world;
    world.passComposed = false;
    world.vipComposed = false;
    world.piggyComposed = false;
    world.Register();
    // The states are chosen so that each term would match if its feature were found. The false
    // results below can then come only from the missing feature, not from its answer.
    world.pass->pass = false;
    world.piggy->purchases = 1;
    const SegmentsContext now(world.fixture.clock);
    const auto isPass = world.properties.CreateProperty("isPass", "false");
    // Parsed twice on purpose: the second parse meets the same missing feature and must not write
    // the warning again.
    const auto again = world.properties.CreateProperty("isPass", "false");
    const auto vip = world.properties.CreateProperty("VipSubscriber", "false");
    const auto piggy = world.properties.CreateProperty("PiggyIdRange", "1");
    ASSERT_TRUE(isPass && again && vip && piggy) << "a missing feature drops no term";
    EXPECT_FALSE(isPass->Evaluate(now)) << "without the feature \"isPass\" never matches";
    EXPECT_FALSE(vip->Evaluate(now));
    EXPECT_FALSE(piggy->Evaluate(now));

    // Nothing is parsed again from here on, so the change in the results comes from the getters
    // alone.
    world.passComposed = world.vipComposed = world.piggyComposed = true;
    EXPECT_TRUE(isPass->Evaluate(now)) << "the feature composed after parsing is found at evaluation";
    EXPECT_TRUE(vip->Evaluate(now));
    EXPECT_TRUE(piggy->Evaluate(now));

    std::size_t warnings = 0;
    for (const std::string& message : world.logged->Messages()) {
        // Counts only the messages that name this property, since the other two features were
        // missing as well and may have written their own.
        warnings += message.find("isPass") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1u) << "two parses of \"isPass\" without its feature log once";
}

// The term was parsed while the pass existed, so it has already found it once. Holding it strongly
// would keep a feature alive after its owner let it go.
TEST(AppSegmentProperties, AFoundFeatureIsHeldWeakly) {
    SegmentsWorld world;
    world.Register();
    const auto term = world.properties.CreateProperty("isPass", "false");
    ASSERT_TRUE(term);
    std::weak_ptr<SegmentsFakePass> held = world.pass;
    // This was the world's only strong pointer, and the getter captures the world and not the
    // pass. If the weak pointer has not expired, the term must be the one that holds on.
    world.pass.reset();
    world.passComposed = false;
    EXPECT_TRUE(held.expired()) << "the term keeps the feature alive";
    // With the feature gone the term falls back to no match, even though its argument is "false"
    // and the pass last answered false.
    EXPECT_FALSE(term->Evaluate(SegmentsContext(world.fixture.clock)));
}

TEST(AppSegmentProperties, ErrorsNameThePropertyAndAGetterErrorPassesUnwrapped) {
    SegmentsWorld world;
    world.Register();
    try {
        // Hours need a range with both ends. Unlike "x" for the days, which gives no term, this
        // throws, and the message names the property and repeats the argument.
        world.properties.CreateProperty("NoAdsEndTimeRange", "24");
        // Reached only when nothing was thrown, which would otherwise let the test pass without
        // checking anything.
        FAIL() << "a single number of hours was accepted";
    } catch (const InvalidDataException& error) {
        EXPECT_STREQ(error.what(), "Failed to parse segment property NoAdsEndTimeRange from expression '24'");
    }
    // 2147483647 hours are about 245,000 years. Such a range is refused at parsing with the same
    // error type, while 2,000,000 hours, about 228 years, are accepted.
    EXPECT_THROW(world.properties.CreateProperty("NoAdsEndTimeRange", "0-2147483647"), InvalidDataException);
    EXPECT_TRUE(world.properties.CreateProperty("NoAdsEndTimeRange", "0-2000000")) << "228 years of hours fit";

    // A second factory is needed because the world's own already has VipSubscriber, and adding a
    // name twice throws.
    Segments::SegmentPropertyExpressionFactory throwing(64, 4096);
    SegmentPropertyCollectionAppExtensions::AddVipSubscriber(
        throwing, []() -> std::shared_ptr<const ISegmentVipSource> { throw InvalidOperationException("no service"); });
    // The getter is already called while parsing. Its error keeps its own type and is not turned
    // into the InvalidDataException used for bad arguments, so a broken service does not look like
    // a bad expression.
    EXPECT_THROW(throwing.CreateProperty("VipSubscriber", "true"), InvalidOperationException);
}

TEST(AppSegmentProperties, RegistersTheNinePropertiesAfterTheCommonOnesAndChecksItsArgumentsInOrder) {
    SegmentsWorld world;
    world.Register();
    // Eleven names: Payer and TimeSincePurchase from the common set, and the nine added for this
    // product.
    for (const char* name :
         {"Payer", "TimeSincePurchase", "DaysSinceLastPiggy", "Degraded", "NoAdsEndTimeRange", "isPass",
          "BramwellsPassPurchaseRange", "PiggyIdRange", "SeasonCompleted", "SeasonalList", "VipSubscriber"}) {
        EXPECT_TRUE(world.properties.Contains(name)) << name;
    }
    const auto term = world.properties.CreateProperty("BramwellsPassPurchaseRange", "1-3");
    ASSERT_TRUE(term);
    // The text form shows the name with both parsed bounds, so it also proves that "1-3" was read
    // as a range from 1 to 3.
    EXPECT_EQ(term->ToString(), "BramwellsPassPurchaseRange(1..3)");
    EXPECT_THROW(world.Register(), ArgumentException) << "a second registration adds every name twice";

    // Builds a full set of valid arguments, lets the caller null some of them by reference, and
    // returns the name of the parameter that was refused, or "none". Each call makes its own set,
    // so one change does not carry over to the next.
    const auto nullName = [&](auto change) -> std::string {
        // Cast to the interface so that the local has the parameter's type; the callers' lambdas
        // take it by reference and set it to null.
        auto player = std::static_pointer_cast<Tillora::IPlayer>(world.fixture.record);
        SegmentProfilePtr profile = world.profile;
        std::shared_ptr<const Segments::BiPropertyCollection> bi = world.biProperties;
        // A getter that returns null is accepted, as it only says that the feature is not there
        // now. What is refused is an empty getter, which could not be called at all.
        SegmentSourceGetter<ISegmentPassSource> pass = [] { return nullptr; };
        SegmentSourceGetter<ISegmentPiggySource> piggy = [] { return nullptr; };
        SegmentSourceGetter<ISegmentVipSource> vip = [] { return nullptr; };
        change(player, profile, bi, pass, piggy, vip);
        // A new registry for each call, since names left from an earlier call would throw for
        // being added twice and hide the null check.
        Segments::SegmentPropertyExpressionFactory registry(64, 4096);
        try {
            // The app info is always null here and the logger is left out, so the "none" result
            // also shows that neither is required.
            SegmentPropertyCollectionAppExtensions::InitSegmentProperties(registry, player, profile, nullptr, bi, pass,
                                                                          piggy, vip);
        } catch (const ArgumentNullException& error) {
            return error.ParamName();
        }
        return "none";
    };
    EXPECT_EQ(nullName([](auto&, auto&, auto&, auto&, auto&, auto&) {}), "none") << "the app info may be null";
    // Three arguments are null and only the first is named, which is how the order is proved. The
    // calls below move down the parameters: each nulls the expected one together with a later one,
    // except the last, where no later one is left.
    EXPECT_EQ(nullName([](auto& p, auto& o, auto&, auto&, auto&, auto& v) { p = nullptr, o = nullptr, v = nullptr; }),
              "player");
    EXPECT_EQ(nullName([](auto&, auto& o, auto& b, auto&, auto&, auto&) { o = nullptr, b = nullptr; }), "oldPlayer");
    EXPECT_EQ(nullName([](auto&, auto&, auto& b, auto& s, auto&, auto&) { b = nullptr, s = nullptr; }), "biProperties");
    EXPECT_EQ(nullName([](auto&, auto&, auto&, auto& s, auto& g, auto&) { s = nullptr, g = nullptr; }),
              "bramwellPassFeatureGetter");
    EXPECT_EQ(nullName([](auto&, auto&, auto&, auto&, auto& g, auto& v) { g = nullptr, v = nullptr; }),
              "piggyFeatureGetter");
    EXPECT_EQ(nullName([](auto&, auto&, auto&, auto&, auto&, auto& v) { v = nullptr; }), "vipBenefitsFeatureGetter");
}

} // namespace
} // namespace Corvella::Store
