/*
 * Sets up a trial that has just ended and checks what the lock screen model shows and when it
 * closes. The fixture saves the state, sets the player's level and the record, then starts the
 * feature the model reads. A test calls Show once, moves the shared clock with Wait and passes the
 * same texts to Tick, which rewrites the timer line and returns null for as long as the screen
 * stays.
 */
#include "events/saga/SagaTestSupport.h"

#include "events/saga/actions/SagaLockScreenModel.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::SagaTesting {
namespace {

class SagaLockScreenTest : public ::testing::Test, public SagaWorld {
protected:
    // The trial of 3 levels ended now, the next one opens in two hours (the record's entry for trial 4 on).
    std::shared_ptr<SagaFeature> TrialJustEnded(std::int32_t unlockLevel, std::int32_t playerLevel) {
        // ted takes the clock's present time, so the full two hours are still ahead when a test
        // calls Show.
        const std::int64_t now = DateTimeUtility::ToUnixTimestamp(clock->UtcNow());
        Saved(WriteSagaState(SagaState{.lvl = 9, .ted = now, .tpc = 3, .lsto = 3}));
        player->SetLevel(playerLevel);
        Configure(TrialRecord(3, unlockLevel));
        return Start();
    }
    SagaLockScreenModel Model(std::int32_t lastWon) {
        return SagaLockScreenModel(
            feature, [lastWon] { return lastWon; }, nullptr);
    }
};

TEST_F(SagaLockScreenTest, BelowTheUnlockLevelItNamesTheLevelAndShowsNoTimer) {
    TrialJustEnded(30, 20);
    auto model = Model(20);
    auto texts = model.Show();
    EXPECT_TRUE(texts.TrialVisible);
    EXPECT_EQ(texts.TrialText, "NEW TRIAL PUZZLES UNLOCK IN 30");
    EXPECT_FALSE(texts.TimerVisible);
    EXPECT_EQ(texts.Description,
              "<color=\"yellow\">SUBSCRIBE</color> to unlock\n30+ VIP levels,\nexclusive rewards and more!");
    // Three hours is an hour past the opening, so what still holds the screen is level 20 against
    // the required 30.
    Wait(std::chrono::hours(3));
    EXPECT_EQ(model.Tick(texts), nullptr) << "it waits for the player's level, not the clock";
}

TEST_F(SagaLockScreenTest, ItCountsTheTwoHoursDownAndClosesIntoTheLevelPopupWhenTheTrialOpens) {
    TrialJustEnded(3, 10);
    auto model = Model(10);
    auto texts = model.Show();
    EXPECT_EQ(texts.TrialText, "NEW TRIAL PUZZLES UNLOCK IN");
    EXPECT_TRUE(texts.TimerVisible);
    EXPECT_EQ(texts.TimerText, "2h");
    // 7199 s are left, which is 1 h 59 m 59 s; the line keeps two units and drops the seconds.
    Wait(std::chrono::seconds(1));
    EXPECT_EQ(model.Tick(texts), nullptr);
    EXPECT_EQ(texts.TimerText, "1h 59m");
    // 1 + 7140 = 7141 s have passed, leaving 59 of the 7200.
    Wait(std::chrono::seconds(7199 - 59));
    EXPECT_EQ(model.Tick(texts), nullptr);
    EXPECT_EQ(texts.TimerText, "59s");
    // This reaches 7200 s exactly: the screen closes at zero, not a second later.
    Wait(std::chrono::seconds(59));
    const auto out = model.Tick(texts);
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->OpenSagaMainPopup);
    EXPECT_FALSE(out->OpenVipOfferPopup);
    const auto next = SagaLockScreenModel::Continue();
    EXPECT_FALSE(next->OpenSagaMainPopup);
    EXPECT_TRUE(next->OpenVipOfferPopup);
}

TEST_F(SagaLockScreenTest, WithoutAClosedTrialNeitherLabelShows) {
    struct Case {
        const char* name;
        std::string record;
        std::int32_t maxLevels;
    };
    for (const auto& c : std::vector<Case>{{"whole track", R"({"c": [{"id": 2, "ml": 45}]})", 45},
                                           {"no campaign", R"({"c": []})", 0}}) {
        player->SetLevel(10);
        Configure(c.record);
        Start();
        // Model passes on the feature as it stands, so it has to follow Start.
        auto model = Model(10);
        auto texts = model.Show();
        EXPECT_FALSE(texts.TrialVisible) << c.name;
        EXPECT_FALSE(texts.TimerVisible) << c.name;
        EXPECT_NE(texts.Description.find(std::to_string(c.maxLevels) + "+ VIP levels"), std::string::npos) << c.name;
        EXPECT_EQ(model.Tick(texts), nullptr) << c.name;
    }
}

} // namespace
} // namespace Corvella::Tillora::SagaTesting
