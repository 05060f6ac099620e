// The level screen's booster services: what one booster use costs and reports, the next word, the skip and
// coin animation of the moves counter, the plugins' delayed completion and the debug hooks.

#include "WordGameTestSupport.h"

#include "analytics/RecordingAnalyticsProvider.h"

namespace Corvella::Tillora::Testing {
namespace {

// Each case starts with 500 coins, and the `After` fields are final balances, not differences.
struct ChargeCase {
    const char* name;
    SkuId sku;
    std::int64_t owned;
    // The campaign's instant-buy price of the booster (0: not in the campaign).
    std::int32_t instantPrice;
    std::int64_t ownedAfter;
    std::int64_t coinsAfter;
    bool boosterUsedMessage;
};

class WordGameCharge : public WordGameTest, public ::testing::WithParamInterface<ChargeCase> {};

// An owned unit is used before any coins: the "Owned" case has an instant price of 120 too, yet
// keeps its 500 coins.
TEST_P(WordGameCharge, ChargesTheUnitOrTheInstantPriceAndCountsEveryUse) {
    const ChargeCase& c = GetParam();
    Start();
    Give(SkuId::Coins, 500);
    if (c.owned > 0) {
        Give(c.sku, c.owned);
    }
    // A price of 0 leaves the booster out of the active campaign altogether, which differs from an
    // entry that costs nothing.
    if (c.instantPrice > 0) {
        InGameBoosterType type{};
        ASSERT_TRUE(InGameBoosterTypes::TryFromSku(c.sku, type) || c.sku == SkuId::Beetle);
        inGameBoosters->active[c.sku] = InGameBooster(type, 1, 100, 0, c.instantPrice, false);
    }
    // Starting from 4 tells the running total from the size of one use: the event must report 5,
    // not 1.
    profile.profile->SetUsedBoosters(4);
    // The gifts above come before this snapshot, so the checks below judge just what the charge
    // itself records and sends.
    const auto eventsBefore = analytics->Events().size();
    messages->sent.clear();

    game->ChargePlayerUnsafe(c.sku);
    Step();

    EXPECT_EQ(Balance(c.sku), c.ownedAfter);
    EXPECT_EQ(Balance(SkuId::Coins), c.coinsAfter);
    EXPECT_EQ(profile.profile->UsedBoosters(), 5);
    EXPECT_EQ(Raised("BoosterUsed").size(), 1u);
    const auto events = analytics->Events();
    // Exactly one new event is required before `back()` is read, so the text compared is the
    // charge's own event.
    ASSERT_EQ(events.size(), eventsBefore + 1);
    EXPECT_EQ(events.back().ToString(), "booster_used(amount=5)");
    // Comparing with the expected flag checks both directions: the message must be there for a
    // hammer or bomb and absent for the beetle.
    EXPECT_EQ(Contains(messages->sent, "BoosterUsedMessage(" + ToString(c.sku) + ")"), c.boosterUsedMessage);
}

// With none owned and a price of 120, the coins go from 500 to 380. With neither a unit nor a
// price the use is free, and the balance stays at 0 instead of going negative.
INSTANTIATE_TEST_SUITE_P(Cases, WordGameCharge,
                         ::testing::Values(ChargeCase{"Owned", SkuId::Hammer, 1, 120, 0, 500, true},
                                           ChargeCase{"InstantBuyWithNoneOwned", SkuId::Hammer, 0, 120, 0, 380, true},
                                           ChargeCase{"NeitherIsFree", SkuId::Bomb, 0, 0, 0, 500, true},
                                           ChargeCase{"BeetleSendsNoMessage", SkuId::Beetle, 2, 0, 1, 500, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The board holds "cat" and "top", and GetNextWord follows that order. An empty optional, not an
// empty string, marks a finished board.
TEST_F(WordGameTest, NextWordIsTheFirstUnfoundWordAndNoneOnceAllAreFound) {
    Start();
    EXPECT_EQ(game->GetNextWord(), std::optional<std::string>("cat"));
    game->PlayWord("cat");
    EXPECT_EQ(game->GetNextWord(), std::optional<std::string>("top"));
    game->PlayWord("top");
    EXPECT_EQ(game->GetNextWord(), std::nullopt);
}

TEST_F(WordGameTest, SkipAndCoinAnimationReachTheHudAndTheMovesCounter) {
    Start();
    game->CompleteLevelSkip();
    EXPECT_TRUE(Contains(*journal, "hud skip"));
    EXPECT_EQ(moves->skips, 1);
    game->CoinCounterAnimate();
    // The two waits bracket the delay: no conversion after 0.7 s, one by 0.9 s.
    StepFor(0.7f);
    EXPECT_EQ(moves->conversions, 0);
    StepFor(0.2f);
    EXPECT_EQ(moves->conversions, 1);
}

TEST_F(WordGameTest, ThePluginsDelayedCompletionDoesNothingOnceTheScreenIsGone) {
    Start();
    // "top" stays unfound, so the board cannot complete by itself and the delayed call is the one
    // possible source of a completion.
    game->PlayWord("cat");
    IWordGame& plugins = *game;
    plugins.CompleteLevel(false, std::chrono::duration<float>(0.5f), false);
    Engine::Object::Destroy(screenObject);
    // The wait runs past the 0.5 s delay. The check afterwards reads the recorded placements and
    // no longer touches the destroyed screen.
    StepFor(1.0f);
    EXPECT_EQ(Last("LevelCompleted"), nullptr);
}

TEST_F(WordGameTest, WinCheatFindsEveryWordAndNextWordCheatFindsOne) {
    Start();
    game->CheatNextWord();
    // One of the two words is left after the first cheat, so the win cheat has a word to find.
    EXPECT_EQ(game->GetWordPuzzleGame()->Words().GetUnrevealedWords().size(), 1u);
    game->WinGameCheat();
    EXPECT_TRUE(game->GetWordPuzzleGame()->IsCompleted());
    EXPECT_TRUE(Contains(Logged(Logging::LogLevel::Information), "WinGameCheat"));
}

TEST_F(WordGameTest, StartWithXLettersSearchesFromLevelOneAndStopsAfterOnePassWithAnError) {
    Start();
    flow->games.push_back(MakeGame({.configId = 1}));
    flow->games.push_back(MakeGame({.configId = 2}));
    // Clearing the journal drops the level requests made by Start, so the indexes below belong to
    // the search.
    journal->clear();

    Task<> search = game->StartLevelWithXLetters(7);
    // At most 20 frames of 0.05 s, one second in all, are allowed, so a search that never ends
    // fails the assertion below instead of hanging the test.
    for (int i = 0; i < 20 && !search.IsCompleted(); ++i) {
        Step(0.05f);
    }

    ASSERT_TRUE(search.IsCompleted());
    // Finding no level is reported in the log; the task itself ends normally.
    EXPECT_FALSE(search.IsFaulted());
    EXPECT_FALSE(Contains(*journal, "GetLevelData 0 0"));
    EXPECT_LT(IndexOf(*journal, "GetLevelData 0 1"), IndexOf(*journal, "GetLevelData 0 2"));
    EXPECT_LT(IndexOf(*journal, "GetLevelData 0 2"), IndexOf(*journal, "GetLevelData 0 3"));
    EXPECT_FALSE(Contains(*journal, "GetLevelData 0 4"));
    EXPECT_TRUE(Contains(Logged(Logging::LogLevel::Error), "No Main level has 7 letters on its wheel."));
}

TEST_F(WordGameTest, StartWithXLettersRefusesADailyChase) {
    Start({.type = LevelType::DailyChase});
    // The refusal does not escape from the call. It is stored in the returned task, and Result()
    // throws it.
    Task<> search = game->StartLevelWithXLetters(5);
    ASSERT_TRUE(search.IsFaulted());
    EXPECT_THROW(search.Result(), InvalidOperationException);
}

} // namespace
} // namespace Corvella::Tillora::Testing
