// A child process claims a weekly row of the calendar over real files (the save file with the coins and the
// calendar's state) and dies: by its own hand just before the save file is written, just after it (before the
// reward popup would show), or at random moments around the claim. After every restart the row is claimed exactly
// when its coins are paid, and claiming it again pays only a row not claimed yet: the reward is paid once.

#include "DailyWordCalendarSupport.h"

#include "dailypuzzle/model/DailyWordDates.h"
#include "store/engine/PurchaseKillSupport.h"

#include "support/KilledChild.h"
#include "support/ScratchFolder.h"

#include "features/framework/product/FeatureContext.h"
#include "features/framework/product/ProductFeatureTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>

namespace Corvella::Store::Testing {
namespace {

using Tillora::Testing::DailyWordCalendarWorld;

constexpr std::int32_t ClaimedRow = 20270301;
constexpr std::int64_t RowCoins = 100;

// The calendar of one start: March 2027 with its puzzles (those of its first row guessed), on 10 March, over the
// file game's player.
class GrantShop {
public:
    explicit GrantShop(PurchaseWorld& world) {
        world.clock->SetUtcNow(UtcTime(std::chrono::seconds(DailyWordCalendarWorld::Date(2027, 3, 10) + 36000)));
        segments->members.push_back(Tillora::DailyWordCalendarFeature::Segment);
        records->config->c.emplace();
        records->calendar = std::make_shared<Tillora::DailyWordCalendarConfig>();
        records->calendar->items = std::vector<Tillora::DailyWordCalendarMonthDto>{
            DailyWordCalendarWorld::Month(202703, DailyWordCalendarWorld::Date(2027, 3, 1), 5, ClaimedRow)};
        for (std::int32_t d = 0; d < 40; ++d) {
            const std::int64_t start =
                DailyWordCalendarWorld::Date(2027, 3, 1) + d * Tillora::DailyWordDates::SecondsPerDay;
            for (std::int32_t k = 0; k < 2; ++k) {
                records->config->c->push_back(Tillora::Testing::DailyWordRecord(
                    1 + 2 * d + k, start, start + Tillora::DailyWordDates::SecondsPerDay, "APPLE"));
            }
        }
        Tillora::Testing::ServeFeature(*services, world.players.player, world.clock, segments, records);
        const auto context = std::make_shared<Tillora::FeatureContext>(services);
        daily = std::make_shared<Tillora::DailyWordFeature>(context, nullptr, nullptr);
        calendar = std::make_shared<Tillora::DailyWordCalendarFeature>(context, daily);
        InitializeAlone([this] { return calendar->InitializeAsync({}); });
    }

    const Tillora::DailyWordCalendarWeekRow& Row() const { return *calendar->GetMonthPageById(202703)->Weeks()[0]; }

    std::shared_ptr<Tillora::Testing::DailyWordSegments> segments =
        std::make_shared<Tillora::Testing::DailyWordSegments>();
    std::shared_ptr<Tillora::Testing::DailyWordRecords> records =
        std::make_shared<Tillora::Testing::DailyWordRecords>();
    std::shared_ptr<ServiceRegistry> services = std::make_shared<ServiceRegistry>();
    std::shared_ptr<Tillora::DailyWordFeature> daily;
    std::shared_ptr<Tillora::DailyWordCalendarFeature> calendar;
};

enum class GrantKill { BeforeTheSaveFile, AfterTheSaveFile, Random };

TEST(DailyWordCalendarGrantKillTest, KilledAroundAWeeklyGrantTheRowIsPaidExactlyOnce) {
    const auto console = std::make_shared<QuietConsole>();
    Engine::LogHandlerScope quiet(console);
    struct Round {
        GrantKill kill;
        std::chrono::microseconds delay{0};
    };
    std::vector<Round> rounds{{GrantKill::BeforeTheSaveFile}, {GrantKill::AfterTheSaveFile}};
    for (int i = 0; i < 8; ++i) {
        rounds.push_back({GrantKill::Random, std::chrono::microseconds(500 + 1700 * i)});
    }
    for (const Round& round : rounds) {
        SCOPED_TRACE("round " + std::to_string(static_cast<int>(round.kill)) + " after " +
                     std::to_string(round.delay.count()) + " us");
        Corvella::Testing::ScratchFolder folder;
        std::int64_t base = 0;
        {
            ShopGame<GrantShop> first(folder.Path(), {"DailyWordCalendar"});
            base = first.game.world.Coins();
            ASSERT_TRUE(first.shop->calendar->IsInitializedAndEnabled());
            first.game.saves->Save(false, {}, true);
        }
        const auto child = Corvella::Testing::KilledChild::Run(
            [&](int report) {
                ShopGame<GrantShop> game(folder.Path(), {"DailyWordCalendar"});
                auto& calendar = *game.shop->calendar;
                calendar.SetStateWritten([&] {
                    if (round.kill == GrantKill::BeforeTheSaveFile) {
                        std::raise(SIGKILL);
                    }
                    game.game.saves->Save(false, {}, true);
                    if (round.kill == GrantKill::AfterTheSaveFile) {
                        std::raise(SIGKILL);
                    }
                });
                Corvella::Testing::KilledChild::Report(report, Corvella::Testing::KilledChild::ReadyReport);
                std::shared_ptr<Tillora::SkuBundle> reward;
                for (;;) {
                    calendar.TryGiveReward(nullptr, game.shop->Row(), reward);
                }
            },
            round.kill == GrantKill::Random ? std::optional<Corvella::Testing::KillTime>(round.delay) : std::nullopt);
        ASSERT_TRUE(child.killed);
        ShopGame<GrantShop> restarted(folder.Path(), {"DailyWordCalendar"});
        auto& calendar = *restarted.shop->calendar;
        const bool claimed = restarted.shop->Row().RewardClaimed();
        EXPECT_EQ(restarted.game.world.Coins(), base + (claimed ? RowCoins : 0)) << "paid exactly when claimed";
        std::shared_ptr<Tillora::SkuBundle> reward;
        EXPECT_EQ(calendar.TryGiveReward(nullptr, restarted.shop->Row(), reward), !claimed);
        EXPECT_EQ(restarted.game.world.Coins(), base + RowCoins) << "once in all";
    }
}

} // namespace
} // namespace Corvella::Store::Testing
