// A child process buys calendar retries in a loop over real files (the engine's preferences, the billing stand-in's
// ledger, the save file with the payments and the calendar's state) and is killed right after each step of a
// purchase and at random moments. After every restart each charge has given its retry once: the retry is written
// into the player's feature state by Consume, inside the purchase manager's change that the save then holds.

#include "DailyWordCalendarSupport.h"

#include "store/engine/PurchaseKillRounds.h"

#include "features/config/schema/StoreConfigs.h"
#include "features/framework/product/FeatureContext.h"
#include "features/framework/product/ProductFeatureTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Store::Testing {
namespace {

constexpr std::int32_t RetryOption = 10901;

// The calendar of one start of the game: made over the world's player before the store starts, and the consumer of
// the page type DailyWordCalendar, as the game's composition makes it. It has no pages (no puzzles): a retry the
// store delivers is kept all the same.
class CalendarShop {
public:
    explicit CalendarShop(PurchaseWorld& world) {
        AddFeaturePage(world, R"(
  {"id":109,"pt":9,"n":"DailyWordCalendar","ppo":[
     {"id":10901,"gid":1,"s":0,"o":1,"n":"Calendar retry","up":0.99,"pandroid":"com.pellimorepob.10","pt":0}]})");
        segments->members.push_back(Tillora::DailyWordCalendarFeature::Segment);
        Tillora::Testing::ServeFeature(*services, world.players.player, world.clock, segments, records);
        Tillora::DailyWordCalendarServices calendarServices;
        feature = std::make_shared<Tillora::DailyWordCalendarFeature>(
            std::make_shared<Tillora::FeatureContext>(services), nullptr, calendarServices);
        InitializeAlone([this] { return feature->InitializeAsync({}); });
        ConsumeBeforeStart(world, Tillora::PaymentPageTypes::DailyWordCalendar, feature);
    }

    std::shared_ptr<Tillora::Testing::DailyWordSegments> segments =
        std::make_shared<Tillora::Testing::DailyWordSegments>();
    std::shared_ptr<Tillora::Testing::DailyWordRecords> records =
        std::make_shared<Tillora::Testing::DailyWordRecords>();
    std::shared_ptr<ServiceRegistry> services = std::make_shared<ServiceRegistry>();
    std::shared_ptr<Tillora::DailyWordCalendarFeature> feature;
};

TEST(DailyWordCalendarPurchaseKillTest, KilledAtAnyMomentEveryChargeGivesItsRetryOnceAfterTheRestart) {
    PurchaseKillTest<CalendarShop>{
        .featureKeys = {"DailyWordCalendar"},
        .seed = 20270103,
        .randomRounds = 12,
        .coinsPerCharge = 0,
        // One retry of a puzzle of its own (the next id), its payload the id as text.
        .buyOne =
            [](ShopGame<CalendarShop>& game) {
                game.game.BuyThrough([&]() -> Task<> {
                    const auto id = 5000 + static_cast<std::int32_t>(game.shop->feature->BoughtRetries().size());
                    return game.game.world.manager->PurchaseAsync(game.game.world.Option(RetryOption),
                                                                  game.game.game.funnel, std::any(std::to_string(id)));
                });
            },
        .checkRestart =
            [](const ShopGame<CalendarShop>& restarted, const SettledPurchases& settled) {
                ASSERT_EQ(restarted.shop->feature->BoughtRetries().size(), settled.charges) << "one retry per charge";
            },
    }
        .Run();
}

} // namespace
} // namespace Corvella::Store::Testing
