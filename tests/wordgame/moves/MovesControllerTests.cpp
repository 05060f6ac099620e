/*
 * Drives the moves counter from two sides: directly, by setting its number, and through the
 * player's inventory, whose changes it follows. A gain of moves has to reach the running level,
 * which the fake screen records as added turns, while a loss must not. The rest covers missing
 * parts, a destroyed counter and the pool of flying objects.
 */
#include "wordgame/moves/MovesFixture.h"

#include "platform/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

TEST_F(MovesTest, TheCounterShowsTheMovesLeftBelowTheLimitAndNeverANegativeCount) {
    struct Case {
        std::int32_t moves;
        bool shown;
        const char* text;
    };
    // The limit is 200: 199 is shown and 200 is hidden, but the label gets its text in both cases.
    // -2 is raised to 0 in the label and in the stored number.
    for (const Case& c : {Case{199, true, "199"}, Case{200, false, "200"}, Case{-2, true, "0"}, Case{0, true, "0"}}) {
        moves->SetMovesText(c.moves);
        EXPECT_EQ(CounterShown(), c.shown) << c.moves;
        EXPECT_EQ(movesLabel->Text(), c.text) << c.moves;
        EXPECT_EQ(moves->StoreMoves(), std::max(c.moves, 0));
    }
    // The last case left the counter visible at 0, so this call is what hides it.
    moves->DisableMoves();
    EXPECT_FALSE(CounterShown());
}

// Removing the counter effect costs the text, not the visibility: 250 still hides and 12 still
// shows. Each of the two calls logs one error.
TEST_F(MovesTest, WithoutItsLabelTheCounterLogsAndStillShowsOrHides) {
    auto log = std::make_shared<Engine::Testing::CapturingLogHandler>();
    Engine::LogHandlerScope scope(log);
    moves->_moveBalance.Reset(nullptr);
    moves->SetMovesText(250);
    EXPECT_FALSE(CounterShown());
    moves->SetMovesText(12);
    EXPECT_TRUE(CounterShown());
    ASSERT_EQ(log->Count(Engine::LogType::Error), 2u);
    EXPECT_EQ(log->Lines().back().text, MovesController::MissingLabelLog);
}

TEST_F(MovesTest, AnAwardOfMovesGoesToTheRunningLevelAndRaisesTheCounter) {
    // Screen and counter start from the same 2, so the award of 4 must end at 6 in the label.
    screens->screen.turnsLeft = 2;
    moves->SetMovesText(2);
    ASSERT_TRUE(player->Inventory().Add(SkusExtensions::WithAmount(SkuId::Moves, 4), "Test", "Tests", nullptr,
                                        SkuTransactionFlags::None, 0));
    EXPECT_EQ(screens->screen.addedMoves, std::vector<std::int32_t>{4});
    EXPECT_EQ(movesLabel->Text(), "6");
    // Other SKUs are not moves.
    SetCoins(500);
    EXPECT_EQ(screens->screen.addedMoves.size(), 1u);
}

TEST_F(MovesTest, SpendingOrResettingMovesAddsNoTurns) {
    // From an empty balance this is a gain of 10. It is recorded and then cleared, so the list
    // below shows only what the losses do.
    SetBalance(*player, SkuId::Moves, 10);
    ASSERT_EQ(screens->screen.addedMoves, std::vector<std::int32_t>{10});
    screens->screen.addedMoves.clear();

    ASSERT_TRUE(player->Inventory().Consume(SkusExtensions::WithAmount(SkuId::Moves, 3), "Test", "Tests", nullptr,
                                            SkuTransactionFlags::None));
    player->Inventory().Reset(SkuId::Moves, "Test", "Tests", nullptr, SkuTransactionFlags::None);
    EXPECT_TRUE(screens->screen.addedMoves.empty());

    // A gain after a loss still counts.
    SetBalance(*player, SkuId::Moves, 2);
    EXPECT_EQ(screens->screen.addedMoves, std::vector<std::int32_t>{2});
}

TEST_F(MovesTest, MovesAwardedOutsideALevelChangeNoLevel) {
    // The screen object is still there and can be checked, but the provider no longer offers it.
    screens->hasScreen = false;
    ASSERT_TRUE(player->Inventory().Add(SkusExtensions::WithAmount(SkuId::Moves, 5), "Test", "Tests", nullptr,
                                        SkuTransactionFlags::None, 0));
    EXPECT_TRUE(screens->screen.addedMoves.empty());
}

TEST_F(MovesTest, AHugeAwardAddsAtMostTheLargestTurnCount) {
    // 2^32 + 5 cut down to 32 bits would be 5. The expected value is the largest 32-bit number,
    // 2147483647, so the amount has to be limited before it is narrowed.
    ASSERT_TRUE(player->Inventory().Add(SkusExtensions::WithAmount(SkuId::Moves, (std::int64_t{1} << 32) + 5), "Test",
                                        "Tests", nullptr, SkuTransactionFlags::None, 0));
    EXPECT_EQ(screens->screen.addedMoves, std::vector<std::int32_t>{std::numeric_limits<std::int32_t>::max()});
}

TEST_F(MovesTest, TheCounterStopsFollowingTheInventoryWhenDestroyed) {
    Engine::Object::DestroyImmediate(moves->GetGameObject());
    // The fake screen still points at the destroyed counter, so the pointer is cleared before the
    // next inventory change.
    screens->screen.counter = nullptr;
    ASSERT_TRUE(player->Inventory().Add(SkusExtensions::WithAmount(SkuId::Moves, 5), "Test", "Tests", nullptr,
                                        SkuTransactionFlags::None, 0));
    EXPECT_TRUE(screens->screen.addedMoves.empty());
}

TEST_F(MovesTest, InitMakesThePoolOfFlyObjectsOnce) {
    Engine::GameObject* root = moves->GetGameObject();
    auto* container = Rect("Flights", root, {0, 0}, {100, 100});
    auto* prefab = Rect("Flight", root, {0, 0}, {40, 40});
    // Container and prefab are set before Init, which builds the pool from them. The pool starts
    // with one inactive copy.
    moves->animationContainer.Reset(container);
    moves->movesPrefab.Reset(prefab);
    moves->Init();
    ASSERT_TRUE(moves->IsInited());
    Lexiweave::ObjectPool* pool = moves->CoinPool();
    ASSERT_EQ(pool->InstantiatedObjects().size(), 1u);
    EXPECT_FALSE(pool->InstantiatedObjects()[0]->ActiveSelf());
    // A second Init keeps the same pool, so references to it stay valid. After Reinit the test
    // asks only for some pool, not for the same one.
    moves->Init();
    EXPECT_EQ(moves->CoinPool(), pool);
    moves->Reinit();
    EXPECT_TRUE(moves->IsInited());
    EXPECT_NE(moves->CoinPool(), nullptr);
}

TEST_F(MovesTest, TheExtraMovesAnimationOnlyAnnouncesItselfAndCoinsReadTheInventory) {
    int started = 0;
    // The subscription is kept in a variable so that it is still alive when the animation is
    // announced.
    auto subscription = moves->ExtraMovesToCoinsAnimationStarted().Subscribe([&] { ++started; });
    moves->AnimateConvertExtraMovesToCoins();
    EXPECT_EQ(started, 1);
    SetCoins(321);
    EXPECT_EQ(moves->CurrentPlayerCoins(), 321);
    // Without a player the coin count is 0, not an error.
    moves->SetPlayer(nullptr);
    EXPECT_EQ(moves->CurrentPlayerCoins(), 0);
    moves->SetMovesText(9);
    moves->CompleteLevelSkip();
    EXPECT_EQ(movesLabel->Text(), "0");
}

} // namespace
} // namespace Corvella::Tillora::Testing
