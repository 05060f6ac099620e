// The lives logic on the runtime's manual clock and stored preferences: the first start, the open gate's
// answers, regeneration and its cap, unlimited time, the advert freeze, the inventory's awards and stored
// values that do not read.

#include "LivesTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace Assets::Heartwell::Scripts::Testing {
namespace {

using Corvella::Engine::LogType;

// Each test prepares the stored preferences, lets Registered bring up a logic that reads them,
// then moves the manual clock or runs frames and compares the logic's answers with what it stored.
// Returning writes the preferences of an earlier session and therefore has to come before
// Registered; without it the logic performs its first start. A frame after registration is needed
// before awards are heard, since the logic begins to follow the inventory there. Loops over cases
// wipe the preferences first and destroy the logic at the end, so that no state carries over.
TEST_F(LivesTest, FirstStart_WritesTheFiveKeysAndHasThreeLives) {
    auto& lives = Registered();
    // The fallback values differ from what a first start stores, so a key that was not written
    // cannot pass as a correct one.
    EXPECT_EQ(PlayerPrefs::GetInt(Logic::ID_CURRENT_LIVES, -1), 3);
    EXPECT_EQ(PlayerPrefs::GetString(Logic::ID_REGENERATION_TIMESTAMP, "missing"), "0");
    EXPECT_EQ(PlayerPrefs::GetString(Logic::ID_UNLIMITED_TIMESTAMP, "missing"), "0");
    EXPECT_EQ(PlayerPrefs::GetString(Logic::ID_EXTRA_LIVE_SLOTS, "missing"), "0");
    EXPECT_EQ(PlayerPrefs::GetInt(Logic::ID_FIRST_TIME, 0), 1);
    EXPECT_EQ(lives.CurrentLives(), 3);
    EXPECT_EQ(lives.ExtraLives(), 0);
    EXPECT_TRUE(lives.canPlay());
    EXPECT_TRUE(std::filesystem::exists(runtime->Preferences().File())) << "saved";
    EXPECT_FALSE(lives.IsRegenerationCheckRunning()) << "full";
    EXPECT_FALSE(lives.IsUnlimitedCheckRunning()) << "no unlimited time: the first pass stops it";

    // Initialising again finds the first-start flag already stored and must not repeat the first
    // start, so its log line appears once in total.
    lives.Reinit();
    EXPECT_EQ(log->Count(LogType::Log) > 0, true);
    std::size_t firstTimeLines = 0;
    for (const auto& line : log->Lines()) {
        firstTimeLines += line.text == "First Time Init" ? 1 : 0;
    }
    EXPECT_EQ(firstTimeLines, 1u);
}

// Zero lives and no stored unlimited time would normally stop play. The open gate reports
// unlimited lives regardless, and so losing, refilling and adding lives are all refused.
TEST_F(LivesTest, TheGateIsOpen_WhateverTheCount) {
    Returning(0, 0, TimeText(Now() + 600));
    auto& lives = Registered();
    EXPECT_TRUE(lives.canPlay());
    EXPECT_FALSE(lives.canLooseLife());
    EXPECT_TRUE(lives.IsUnlimitedLives());
    EXPECT_FALSE(lives.canRefillLives());
    EXPECT_FALSE(lives.canGetUnlimitedLives());
    EXPECT_FALSE(lives.CanAddLives());
    EXPECT_EQ(lives.GetCurrentLivesMsg(), "\u221E");
    // Starting a level that costs a life takes none.
    lives.looseOneLife();
    EXPECT_EQ(lives.CurrentLives(), 0);
    // This switch overrides the open gate and is the way to reach the state without lives.
    lives.fakeZeroLives = true;
    EXPECT_FALSE(lives.canPlay());
}

TEST_F(LivesTest, CanPlay_InitialisesALogicThatWasNotYet) {
    // Adds the component without the Registered helper, so nothing has initialised it and canPlay
    // has to do that itself.
    logic = farm->AddComponent<Logic>();
    EXPECT_FALSE(logic->IsInited());
    EXPECT_TRUE(logic->canPlay());
    EXPECT_TRUE(logic->IsInited());
    EXPECT_EQ(logic->CurrentLives(), 3);
}

// The capacity is 3 plus the extra slots, and overdue is how many seconds ago the next life fell
// due.
struct OverdueCase {
    const char* name;
    std::int32_t extraSlots;
    std::int32_t lives;
    double overdue;
    std::int32_t expectedLives;
    // Seconds to the next life afterwards; none: full, timer cleared.
    std::optional<double> nextIn;
};

TEST_F(LivesTest, Regeneration_AddsOneLifePerOverduePeriodAndCarriesTheRestOver) {
    // The first life is due at the stored time, and one more for every full 1800 s since. At 4000
    // s overdue that is 1 + 2 = 3 lives with 400 s left over, so the next one is 1800 - 400 = 1400
    // s away. With capacity 3 the same lives fill the player up and the timer is cleared. Exactly
    // 1800 s overdue gives two lives and leaves a whole period, while 0 s overdue already gives
    // one.
    const OverdueCase cases[] = {
        {"4000 s overdue, room for 5", 2, 0, 4000, 3, 1400},
        {"4000 s overdue, capacity 3", 0, 0, 4000, 3, std::nullopt},
        {"one whole period overdue", 2, 1, 1800, 3, 1800},
        {"just due", 2, 1, 0, 2, 1800},
        {"more than fills up", 2, 4, 100, 5, std::nullopt},
    };
    for (const auto& c : cases) {
        PlayerPrefs::DeleteAll();
        // The manual clock stands still unless a test moves it, so times relative to Now() can be
        // compared exactly.
        Returning(c.lives, c.extraSlots, TimeText(Now() - c.overdue));
        auto& lives = Registered();
        EXPECT_EQ(lives.CurrentLives(), c.expectedLives) << c.name;
        EXPECT_EQ(PlayerPrefs::GetInt(Logic::ID_CURRENT_LIVES, -1), c.expectedLives) << c.name;
        if (c.nextIn) {
            EXPECT_DOUBLE_EQ(StoredTime(Logic::ID_REGENERATION_TIMESTAMP), Now() + *c.nextIn) << c.name;
            EXPECT_DOUBLE_EQ(lives.getRefillSecondsLeft(), *c.nextIn) << c.name;
            EXPECT_TRUE(lives.IsRegenerationCheckRunning()) << c.name;
        } else {
            // A full player stores "0" as the next-life time, and the periodic check stops.
            EXPECT_EQ(PlayerPrefs::GetString(Logic::ID_REGENERATION_TIMESTAMP, ""), "0") << c.name;
            EXPECT_FALSE(lives.IsRegenerationCheckRunning()) << c.name;
        }
        Corvella::Engine::Object::DestroyImmediate(logic);
    }
}

// All three values are in seconds; ahead is the distance to the stored next-life time.
struct CapCase {
    std::int32_t period;
    double ahead;
    double expectedLeft;
};

TEST_F(LivesTest, ANextLifeFurtherAheadThanThePeriod_IsCutBackToOnePeriod) {
    const CapCase cases[] = {
        {1800, 7200, 1800},
        {1800, 1000, 1000},
        // The cut is the configured period, not a fixed 1800 s.
        {3600, 7200, 3600},
        {3600, 3000, 3000},
    };
    for (const auto& c : cases) {
        PlayerPrefs::DeleteAll();
        Returning(1, 0, TimeText(Now() + c.ahead));
        auto& lives = Registered(c.period);
        EXPECT_DOUBLE_EQ(lives.getRefillSecondsLeft(), c.expectedLeft) << c.period << " " << c.ahead;
        // The shortened time must also be written back. If it were cut just on reading, the stored
        // time would remain too far ahead.
        EXPECT_DOUBLE_EQ(StoredTime(Logic::ID_REGENERATION_TIMESTAMP), Now() + c.expectedLeft)
            << c.period << " " << c.ahead;
        EXPECT_EQ(lives.CurrentLives(), 1);
        Corvella::Engine::Object::DestroyImmediate(logic);
    }
}

TEST_F(LivesTest, RegenerationCheck_RunsEverySecondOfTheRuntimeUntilFull) {
    // The next life is 2.5 s away, inside the 3 s period passed below, so it is not cut back.
    Returning(1, 0, TimeText(Now() + 2.5));
    auto& lives = Registered(3);
    Frame(1.0f);
    Frame(1.0f);
    // After 2 s the life is still half a second away.
    EXPECT_EQ(lives.CurrentLives(), 1);
    Frame(1.0f); // 3 s: the first life is half a second overdue; whole seconds count, so the next is 3 s away
    EXPECT_EQ(lives.CurrentLives(), 2);
    EXPECT_NEAR(lives.getRefillSecondsLeft(), 3, 1e-3);
    // Three more seconds bring the next life exactly to its due time. That makes 3 lives, the
    // capacity, and the check ends.
    Frames(3, 1.0f);
    EXPECT_EQ(lives.CurrentLives(), 3);
    EXPECT_FALSE(lives.IsRegenerationCheckRunning());
    EXPECT_EQ(lives.RegenerationTimestamp(), "0");
    EXPECT_DOUBLE_EQ(lives.getFullRefillSecondsLeft(), 0);
}

TEST_F(LivesTest, FullRefillSeconds_AreTheNextLifePlusAPeriodPerFurtherLife) {
    Returning(1, 0, TimeText(Now() + 600));
    auto& lives = Registered();
    // With 1 of 3 lives two are missing: the next one comes in 600 s and the last one a period
    // later, 2400 s in total.
    EXPECT_DOUBLE_EQ(lives.getFullRefillSecondsLeft(), 600 + 1800);
}

TEST_F(LivesTest, UnlimitedLivesAward_AddsItsMinutesToWhatIsLeft) {
    auto& lives = Registered();
    Frame(); // the logic starts following the inventory
    lives.setUnlimitedTimer(10, true);
    // The award extends the running time and does not replace it: 10 minutes left plus 30 make 40.
    Award(SkuId::LivesUnlimited, 30);
    EXPECT_DOUBLE_EQ(StoredTime(Logic::ID_UNLIMITED_TIMESTAMP), Now() + 40 * 60);
    EXPECT_DOUBLE_EQ(lives.getUnlimitedSecondsLeft(), 40 * 60);
    EXPECT_EQ(lives.GetTimeLeftMsg(), "40m");
    EXPECT_TRUE(lives.IsUnlimitedCheckRunning());

    // One frame jumps a second past the end of the 40 minutes; the check then clears the stored
    // end and stops.
    Frame(40 * 60 + 1);
    EXPECT_FALSE(lives.IsUnlimitedCheckRunning());
    EXPECT_EQ(lives.UnlimitedTimestamp(), "0");
    EXPECT_EQ(lives.GetTimeLeftMsg(), "0m 0s");
}

TEST_F(LivesTest, UnlimitedLivesAward_CountsTheLow32BitsOfItsAmount) {
    // The low 32 bits of the largest amount are all ones, which is -1 as a signed number, yet the
    // award still has to give 1 minute. 2^32 + 30 leaves 30 in the low bits, so it gives 30
    // minutes.
    struct Case {
        const char* name;
        std::int64_t amount;
        double minutes;
    };
    // The game's start-up award (the largest amount) gives a minute: "∞" with no timer of centuries.
    for (const Case c : {Case{"the largest amount", std::numeric_limits<std::int64_t>::max(), 1},
                         Case{"past 32 bits", (std::int64_t{1} << 32) + 30, 30}, Case{"an ordinary award", 45, 45}}) {
        PlayerPrefs::DeleteAll();
        auto& lives = Registered();
        Frame();
        Award(SkuId::LivesUnlimited, c.amount);
        EXPECT_DOUBLE_EQ(lives.getUnlimitedSecondsLeft(), c.minutes * 60) << c.name;
        EXPECT_EQ(lives.GetCurrentLivesMsg(), "\u221e") << c.name;
        // Runs one second past the expected end, so an award that lasted longer than intended
        // would still show time left.
        Frame(static_cast<float>(c.minutes * 60 + 1));
        EXPECT_EQ(lives.GetTimeLeftMsg(), "0m 0s") << c.name;
        Corvella::Engine::Object::DestroyImmediate(logic);
    }
}

// The amount is 64 bits wide so that a case can exceed 32 bits, while the resulting count stays
// within the capacity.
struct AwardCase {
    const char* name;
    std::int32_t lives;
    SkuId sku;
    std::int64_t amount;
    std::int32_t expected;
};

TEST_F(LivesTest, InventoryAwards_OfTheLivesSkus) {
    const AwardCase cases[] = {
        {"3 lives to a full player", 3, SkuId::Lives, 3, 3},
        {"1 life", 1, SkuId::Lives, 1, 2},
        {"a refill to a full player", 3, SkuId::RefillLives, 1, 3},
        {"a refill", 0, SkuId::RefillLives, 1, 3},
        // The whole 64-bit amount counts; its low 32 bits alone would be 1 life.
        {"4294967297 lives", 0, SkuId::Lives, 4294967297LL, 3},
        // An infinite (negative) amount gives nothing.
        {"infinite lives", 0, SkuId::Lives, -1, 0},
        {"coins", 0, SkuId::Coins, 50, 0},
    };
    for (const auto& c : cases) {
        PlayerPrefs::DeleteAll();
        Returning(c.lives, 0, TimeText(Now() + 600));
        auto& lives = Registered();
        // Without this frame the logic would not follow the inventory yet, and the award would
        // pass it by.
        Frame();
        Award(c.sku, c.amount);
        EXPECT_EQ(lives.CurrentLives(), c.expected) << c.name;
        Corvella::Engine::Object::DestroyImmediate(logic);
    }
    // A destroyed logic no longer follows the inventory.
    Award(SkuId::Lives, 1);
}

// Lives SKUs are never held by the inventory (they exist only in bundles), so spending or resetting them is
// refused or changes nothing, and none of it adds a life or unlimited time; the logic hears awards only. An
// award afterwards shows it still follows the inventory.
TEST_F(LivesTest, InventoryConsumptions_OfTheLivesSkusAddNothing) {
    using Corvella::Tillora::SkuTransactionFlags;
    using Corvella::Tillora::Testing::Item;
    struct Case {
        const char* name;
        SkuId sku;
    };
    const Case cases[] = {
        {"lives", SkuId::Lives},
        {"a refill", SkuId::RefillLives},
        {"unlimited lives", SkuId::LivesUnlimited},
    };
    for (const auto& c : cases) {
        PlayerPrefs::DeleteAll();
        // One life with two extra slots leaves room for four more, so a life added by mistake
        // would be visible and not hidden by the capacity.
        Returning(1, 2, TimeText(Now() + 600));
        // An award made before the logic follows the inventory, as a save's or a shop's would be.
        Award(c.sku, 2);
        auto& lives = Registered();
        Frame();
        // A known balance of 100 coins reveals a trade that went through: it would leave 110.
        Corvella::Tillora::Testing::SetBalance(*player, SkuId::Coins, 100);

        EXPECT_FALSE(inventory->Consume(Item(c.sku, 2), "Test", "LivesTest", nullptr, SkuTransactionFlags::None))
            << c.name << ": spent";
        EXPECT_FALSE(inventory->Trade(Item(c.sku, 2), Item(SkuId::Coins, 10), "Test", "LivesTest", nullptr,
                                      SkuTransactionFlags::None, 0))
            << c.name << ": paid with";
        inventory->Reset(c.sku, "Test", "LivesTest", nullptr, SkuTransactionFlags::None);
        EXPECT_EQ(lives.CurrentLives(), 1) << c.name;
        EXPECT_EQ(lives.UnlimitedTimestamp(), "0") << c.name;
        EXPECT_EQ(player->Inventory().GetSkuAmount(SkuId::Coins), 100) << c.name << ": nothing traded";

        Award(SkuId::Lives, 1);
        EXPECT_EQ(lives.CurrentLives(), 2) << c.name << ": an award still counts";
        Corvella::Engine::Object::DestroyImmediate(logic);
    }
}

TEST_F(LivesTest, AdvertFreeze_LengthensTheUnlimitedTimeByTheAdvertsLengthOnce) {
    auto& lives = Registered();
    lives.setUnlimitedTimer(10, true);
    const double end = StoredTime(Logic::ID_UNLIMITED_TIMESTAMP);
    lives.FreezeUnlimitedLivesTimers();
    // The clock moves without a frame, as the advert's 45 s pass between freezing and unfreezing.
    clock->Advance(std::chrono::seconds{45});
    lives.UnfreezeUnlimitedLivesTimers();
    EXPECT_NEAR(StoredTime(Logic::ID_UNLIMITED_TIMESTAMP), end + 45, 1e-3);
    // A second completion notice of the same advert adds nothing more.
    clock->Advance(std::chrono::seconds{5});
    lives.UnfreezeUnlimitedLivesTimers();
    // The 5 s since the first notice must not count either; a repeated extension would move the
    // end past end + 45.
    EXPECT_NEAR(StoredTime(Logic::ID_UNLIMITED_TIMESTAMP), end + 45, 1e-3);
}

TEST_F(LivesTest, AdvertFreeze_WithoutUnlimitedTimeChangesNothing) {
    auto& lives = Registered();
    // A completion notice without any freeze before it changes nothing either.
    clock->Advance(std::chrono::seconds{30});
    // With no freeze recorded there is no start to measure from, so the 30 s that passed must not
    // turn into unlimited time.
    lives.UnfreezeUnlimitedLivesTimers();
    EXPECT_EQ(PlayerPrefs::GetString(Logic::ID_UNLIMITED_TIMESTAMP, ""), "0");
    lives.FreezeUnlimitedLivesTimers();
    clock->Advance(std::chrono::seconds{45});
    lives.UnfreezeUnlimitedLivesTimers();
    EXPECT_EQ(PlayerPrefs::GetString(Logic::ID_UNLIMITED_TIMESTAMP, ""), "0");
}

TEST_F(LivesTest, StoredValuesThatDoNotRead_CountAsNoTime) {
    // The texts fail in different ways: "abc" is no number, "nan" is not a usable time, "1e400"
    // overflows a double, and "12x" has characters after the number.
    for (const char* text : {"abc", "nan", "1e400", "", "12x"}) {
        PlayerPrefs::DeleteAll();
        Returning(1, 0, text);
        PlayerPrefs::SetString(Logic::ID_UNLIMITED_TIMESTAMP, text);
        auto& lives = Registered();
        // An unreadable next-life time is handled differently from a stored "0": below capacity,
        // "0" counts as long overdue and fills the player up, while an unreadable text grants
        // nothing.
        EXPECT_EQ(lives.CurrentLives(), 1) << text << ": no life falls due";
        EXPECT_GT(lives.getRefillSecondsLeft(), 0) << text;
        // The unlimited check finds no time left and clears the stored end.
        EXPECT_EQ(lives.UnlimitedTimestamp(), "0") << text;
        EXPECT_FALSE(lives.IsUnlimitedCheckRunning()) << text;
        EXPECT_EQ(lives.GetTimeLeftMsg(), "0m 0s") << text;
        Corvella::Engine::Object::DestroyImmediate(logic);
    }
    EXPECT_TRUE(log->Contains(LogType::Warning, "getRefillSecondsLeft - regenerationTimestamp is null"));
}

TEST_F(LivesTest, StoredValuesOutOfRange_AreBounded) {
    // More lives than slots, negative extra slots, no next-life time while below capacity, an end of unlimited
    // time far beyond any date.
    Returning(9, -4, "0");
    // This reads as a valid double but is far too large to convert to a date, so it has to be
    // bounded before the remaining time is formatted.
    PlayerPrefs::SetString(Logic::ID_UNLIMITED_TIMESTAMP, "1e300");
    auto& lives = Registered();
    EXPECT_EQ(lives.ExtraLives(), 0);
    // Negative extra slots count as 0, which leaves a capacity of 3, and the stored 9 lives are
    // cut down to it.
    EXPECT_EQ(lives.CurrentLives(), 3);
    EXPECT_FALSE(lives.GetTimeLeftMsg().empty());

    PlayerPrefs::DeleteAll();
    Returning(0, 0, "0");
    auto& longOverdue = Registered();
    EXPECT_EQ(longOverdue.CurrentLives(), 3);
    // A next-life time of "0" lies a huge number of periods back. Counting the log lines shows
    // that the work stops after the 3 lives that fit.
    std::size_t refillLines = 0;
    for (const auto& line : log->Lines()) {
        refillLines += line.text.starts_with("Refilling lives") ? 1 : 0;
    }
    EXPECT_EQ(refillLines, 3u) << "filled without a line per overdue period";
}

TEST_F(LivesTest, RefillXLives_CountsBothWaysWithinZeroAndTheCapacity) {
    Returning(2, 0, TimeText(Now() + 600));
    auto& lives = Registered();
    lives.refillXLives(-1);
    EXPECT_EQ(lives.CurrentLives(), 1);
    // The smallest 64-bit number has no positive counterpart, so negating it, or adding it to the
    // count in a narrower type, would go wrong. The count has to end at 0.
    lives.refillXLives(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(lives.CurrentLives(), 0);
    lives.refillXLives(0);
    EXPECT_EQ(lives.CurrentLives(), 0);
    lives.refillXLives(2);
    EXPECT_EQ(lives.CurrentLives(), 2);
    // The next life is a full period away and no longer at the 600 s stored at the start, so the
    // timer was started afresh along the way.
    EXPECT_DOUBLE_EQ(StoredTime(Logic::ID_REGENERATION_TIMESTAMP), Now() + 1800);
}

TEST_F(LivesTest, ExtraLifeSlot_RaisesTheCapacityAndFillsUp) {
    auto& lives = Registered();
    ASSERT_TRUE(lives.canGetExtraLifeSlot());
    // Each slot raises the capacity by one and fills the player up: 3 + 2 = 5. After the second
    // slot no further one is offered.
    lives.getExtraLifeSlot();
    lives.getExtraLifeSlot();
    EXPECT_FALSE(lives.canGetExtraLifeSlot());
    EXPECT_EQ(lives.getMaxNumberOfLives(), 5);
    EXPECT_EQ(lives.CurrentLives(), 5);
    EXPECT_EQ(PlayerPrefs::GetInt(Logic::ID_EXTRA_LIVE_SLOTS, -1), 2);
}

TEST_F(LivesTest, Reset_DeletesEveryPreferenceAndStartsAgain) {
    // A key that has nothing to do with lives shows how far the reset reaches: it empties the
    // whole preference store, so values other code keeps there are lost with it.
    PlayerPrefs::SetInt("some_other_key", 4);
    Returning(1, 1, TimeText(Now() + 600));
    auto& lives = Registered();
    lives.reset();
    EXPECT_FALSE(PlayerPrefs::HasKey("some_other_key"));
    EXPECT_EQ(lives.CurrentLives(), 3);
    EXPECT_EQ(lives.ExtraLives(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(Logic::ID_FIRST_TIME, 0), 1);
}

TEST_F(LivesTest, CurrentLivesChanged_IsRaisedForEveryAssignment) {
    int changes = 0;
    // Subscribed before the logic exists, so the assignments during its initialisation are counted
    // too. Their number is not fixed, hence the later check compares with afterInit.
    auto subscription = Logic::CurrentLivesChanged().Subscribe([&changes] { ++changes; });
    Returning(1, 0, TimeText(Now() + 600));
    auto& lives = Registered();
    const int afterInit = changes;
    EXPECT_GE(afterInit, 1);
    lives.refillOneLife(true, false);
    // One refill assigns the count once and so raises the event exactly once.
    EXPECT_EQ(changes, afterInit + 1);
}

} // namespace
} // namespace Assets::Heartwell::Scripts::Testing
