/*
 * Covers three value types used by player records: the older saved form read from JSON, the
 * decimal used for prices, and the conversions between instants and counts of ticks or seconds
 * since year one. The tests share no state and mostly probe the edges, such as 64-bit limits,
 * rounding and the ends of the calendar.
 */
#include "player/record/Decimal.h"
#include "player/record/PlayerDto.h"
#include "player/record/PlayerTime.h"

#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

namespace Corvella::Tillora {
namespace {

using namespace std::chrono;

// The older saved player form: the framework's members and the application's, under their JSON keys.
TEST(PlayerDtoTest, ReadsTheSavedPlayerForm) {
    const auto dto = Json::FieldBased::FromJson<PlayerDto>(R"({
        "vf":2, "ts":1700000000123, "tsi":1690000000, "tsr":1699990000, "tse":0,
        "uid":"u-1", "ouid":"u-0", "secret":"0042", "dgroup":"B", "vapp":"1.39.0", "vtos":2, "cc":"DE", "lc":"de",
        "l":12, "runs":40, "da":20,
        "vars":["name","Ada"], "features":["wordGame","{}"], "tutorials":["first_word"],
        "inv":{"skus":[1,5]},
        "payments":[{"ts":1695000000,"sku":"pack","t":"t-1","p":4.99,"pp":3,"ppo":1,"l":10}],
        "sm":4, "lpt":2, "runsInARow":3, "characters":["Rosa"],
        "wordGame":{"levelsPassedInARow":6,"stats":[{"lid":"12","tps":31.5}]},
        "settings":{"avatar":5,"notifications":false,"ads":true},
        "inventory":{"skus":[1,250,24,63850000000]}
    })");
    // This value needs more than 32 bits, so the check also catches a narrowed member.
    EXPECT_EQ(dto.ts, 1700000000123);
    EXPECT_EQ(dto.uid, std::optional<std::string>("u-1"));
    EXPECT_EQ(dto.vapp, std::optional<std::string>("1.39.0"));
    EXPECT_EQ(dto.l, 12);
    ASSERT_TRUE(dto.vars.has_value());
    EXPECT_EQ(dto.vars->size(), 2u);
    ASSERT_TRUE(dto.payments.has_value());
    EXPECT_EQ((*dto.payments)[0]->TransactionId(), "t-1");
    // Compared as text, which would show a leftover binary rounding error from the JSON number.
    EXPECT_EQ((*dto.payments)[0]->PriceUsd().ToString(), "4.99");
    EXPECT_EQ(dto.sm, PlayerSignInMode::Google);
    EXPECT_EQ(dto.runsInARow, 3);
    ASSERT_TRUE(dto.wordGame.has_value());
    EXPECT_EQ(dto.wordGame->levelsPassedInARow, 6);
    ASSERT_TRUE(dto.settings.has_value());
    EXPECT_EQ(dto.settings->avatar, 5);
    EXPECT_FALSE(dto.settings->notifications);
    // "inventory" and "inv" are separate members, each with its own list, and neither may
    // overwrite the other. The last number again needs 64 bits.
    EXPECT_EQ(dto.inventory->skus, (std::vector<std::int64_t>{1, 250, 24, 63850000000}));
    EXPECT_EQ(dto.inv->skus, (std::vector<std::int64_t>{1, 5}));
}

TEST(DecimalTest, KeepsPricesExact) {
    // Each price becomes a decimal before the addition, so the errors of binary fractions do not
    // add up.
    const Decimal sum = Decimal::FromDouble(1.99) + Decimal::FromDouble(4.99) + Decimal::FromDouble(9.99);
    EXPECT_EQ(sum.ToString(), "16.97");
    EXPECT_EQ(Decimal::Mean(Decimal::FromDouble(1.99), Decimal::FromDouble(4.99)).ToString(), "3.49");
    // The exact mean is -3.5 units; the result of -4 shows that the half is not simply cut toward
    // zero.
    EXPECT_EQ(Decimal::Mean(Decimal::FromUnits(-3), Decimal::FromUnits(-4)).Units(), -4);
    // Adding the two maxima in 64 bits would overflow before the halving, yet the mean itself fits
    // and must come out exact.
    EXPECT_EQ(Decimal::Mean(Decimal::FromUnits(std::numeric_limits<std::int64_t>::max()),
                            Decimal::FromUnits(std::numeric_limits<std::int64_t>::max()))
                  .Units(),
              std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Decimal::FromDouble(-0.5).ToString(), "-0.5");
    EXPECT_EQ(Decimal::FromInteger(3).ToString(), "3");
    EXPECT_EQ((Decimal::FromDouble(1.0) / 3).ToString(), "0.333333");
    // Neither NaN nor 1e300 can be held as a 64-bit count of units, so the conversion throws.
    EXPECT_THROW(Decimal::FromDouble(std::nan("")), OverflowException);
    EXPECT_THROW(Decimal::FromDouble(1e300), OverflowException);
    // Plain addition throws beyond the range, while AddSaturated stops at the maximum for the same
    // operands.
    EXPECT_THROW(Decimal::FromUnits(std::numeric_limits<std::int64_t>::max()) + Decimal::FromUnits(1),
                 OverflowException);
    EXPECT_EQ(Decimal::AddSaturated(Decimal::FromUnits(std::numeric_limits<std::int64_t>::max()), Decimal::FromUnits(1))
                  .Units(),
              std::numeric_limits<std::int64_t>::max());
}

TEST(PlayerTimeTest, TicksAndSecondsSinceYearOne) {
    const UtcTime epoch{};
    EXPECT_EQ(PlayerTime::ToTicks(epoch), PlayerTime::UnixEpochTicks);
    EXPECT_EQ(PlayerTime::FromTicks(PlayerTime::UnixEpochTicks), epoch);
    EXPECT_EQ(PlayerTime::ToTicks(PlayerTime::MinDate()), 0);
    EXPECT_EQ(PlayerTime::ToTicks(PlayerTime::MaxDate()), PlayerTime::MaxTicks);
    EXPECT_EQ(PlayerTime::FromTicks(0), PlayerTime::MinDate());
    // The last two second counts both give MaxDate, so a round trip through seconds is not exact
    // at that end.
    EXPECT_EQ(PlayerTime::FromSeconds(PlayerTime::MaxSeconds), PlayerTime::MaxDate());
    EXPECT_EQ(PlayerTime::FromSeconds(PlayerTime::MaxSeconds - 1), PlayerTime::MaxDate())
        << "beyond what an instant holds";
    const UtcTime day = sys_days{year{2024} / March / 10} + hours{12} + milliseconds{250};
    EXPECT_EQ(PlayerTime::FromTicks(PlayerTime::ToTicks(day)), day);
    // The 250 milliseconds are 2,500,000 ticks at 10,000 ticks each. ToSeconds drops them, so
    // multiplying back falls short by exactly that much.
    EXPECT_EQ(PlayerTime::ToSeconds(day) * PlayerTime::TicksPerSecond, PlayerTime::ToTicks(day) - 2'500'000)
        << "seconds are truncated";
    EXPECT_EQ(PlayerTime::YearOfTicks(PlayerTime::ToTicks(day)), 2024);
    EXPECT_EQ(PlayerTime::YearOfTicks(PlayerTime::MaxTicks), 9999);
    EXPECT_EQ(PlayerTime::YearOfTicks(0), 1);
    // The instant is 12:00:00.250, so taking off 12 hours and 251 milliseconds lands one
    // millisecond before midnight, on the previous day.
    EXPECT_EQ(PlayerTime::DayNumber(day) - PlayerTime::DayNumber(day - hours{12} - milliseconds{251}), 1);
}

} // namespace
} // namespace Corvella::Tillora
