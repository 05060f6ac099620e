/*
 * Exercises the out-of-moves offer from opening to each way out: buying, watching a video, closing
 * and pressing back. The offer and its controller act on the fake level screen, which stores the
 * purchase counter that selects the price and records added moves and failures. Tests set up
 * balance, counter or services first, then open the offer, press a button and compare what the
 * fakes recorded. Helpers such as OpenOffer, Coins and Peckers come from the fixture.
 */
#include "wordgame/moves/MovesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Corvella::Tillora::Testing {
namespace {

TEST_F(MovesTest, EachPurchaseInALevelPaysTheNextTierUpToTheThirdAndANewLevelStartsAgain) {
    SetCoins(2000);
    std::vector<std::int64_t> paid;
    for (int purchase = 0; purchase < 4; ++purchase) {
        OpenOffer();
        const std::int64_t before = Coins();
        buy->OnClick().Invoke();
        // The price is measured as the drop in the balance, so it shows what was really charged
        // and not what the text promised. Four purchases take 100 + 150 + 200 + 200 = 650 of the
        // 2000 coins.
        paid.push_back(before - Coins());
        Run(0.5);
    }
    EXPECT_EQ(paid, (std::vector<std::int64_t>{100, 150, 200, 200}));
    EXPECT_EQ(screens->screen.outOfMovesCounter, 4);

    // The level screen restarts its count with a new level.
    screens->screen.SetOutOfMovesCounter(0);
    // The price follows the screen's counter alone, so setting that to 0 is enough to return to
    // the first tier.
    EXPECT_EQ(offer->MovesPrice(), 100);
}

TEST_F(MovesTest, APurchaseGivesFiveMovesAndAWoodpeckerPlaysItAndClosesTheOffer) {
    SetCoins(500);
    OpenOffer();
    buy->OnClick().Invoke();
    Run(0.5);
    EXPECT_EQ(Coins(), 400);
    EXPECT_EQ(screens->screen.addedMoves, std::vector<std::int32_t>{5});
    // The fake screen starts with 0 turns, so adding 5 makes the counter read max(0, 0) + 5 = 5.
    EXPECT_EQ(movesLabel->Text(), "5");
    EXPECT_EQ(Peckers(), 1);
    EXPECT_EQ(woodpecker->played, 1);
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_FALSE(manager->HasActivePopups());
    EXPECT_EQ(screens->screen.fails, 0);
    EXPECT_EQ(sounds->Count(Audio::AudioIndex::level_loading), 1);
}

TEST_F(MovesTest, WithoutEnoughCoinsTheOfferStaysOpenAndNothingIsGiven) {
    // One coin short of the first tier's 100.
    SetCoins(99);
    OpenOffer();
    buy->OnClick().Invoke();
    Run(0.5);
    EXPECT_EQ(Coins(), 99);
    EXPECT_TRUE(screens->screen.addedMoves.empty());
    EXPECT_EQ(Peckers(), 0);
    EXPECT_EQ(woodpecker->played, 0);
    EXPECT_EQ(screens->screen.outOfMovesCounter, 0);
    EXPECT_TRUE(popup->IsShowing());
}

TEST_F(MovesTest, WithoutALevelScreenNothingCanBeBought) {
    SetCoins(500);
    OpenOffer();
    // Taken away only after the offer has opened, so the purchase itself meets the missing screen.
    // The price then reads 0, yet this must not turn into a free purchase: the coins stay and the
    // popup remains open.
    screens->hasScreen = false;
    EXPECT_EQ(offer->MovesPrice(), 0);
    buy->OnClick().Invoke();
    EXPECT_EQ(Coins(), 500);
    EXPECT_TRUE(popup->IsShowing());
}

TEST_F(MovesTest, WithoutAGameManagerAPurchaseStopsAfterTheMoves) {
    SetCoins(500);
    // The null stands in the game manager's place. Moves are added and the offer closes without
    // it, while the woodpecker and the raised purchase counter come later and are not reached, so
    // the counter stays at 0.
    offer->SetServices({player, costs, screens, nullptr, woodpecker});
    OpenOffer();
    buy->OnClick().Invoke();
    EXPECT_EQ(screens->screen.addedMoves, std::vector<std::int32_t>{5});
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_EQ(Peckers(), 0);
    EXPECT_EQ(woodpecker->played, 0);
    EXPECT_EQ(screens->screen.outOfMovesCounter, 0);
}

TEST_F(MovesTest, ARewardedVideoGivesThreeMovesAndClosesTheOffer) {
    OpenOffer();
    ASSERT_TRUE(video->GetGameObject()->ActiveSelf());
    video->OnClick().Invoke();
    ASSERT_EQ(videos->shown.size(), 1u);
    const FakeRewardedVideos::Request& request = videos->shown[0];
    EXPECT_EQ(request.placement, "OutOfMoves");
    EXPECT_EQ(request.source, "OutOfMovesPopup");
    ASSERT_NE(request.funnel, nullptr);
    EXPECT_EQ(request.funnel->Source(), "OutOfMovesPopup");
    EXPECT_EQ(request.funnel->Trigger(), "watch_button");
    // Nothing before the video pays out.
    EXPECT_TRUE(popup->IsShowing());
    // Runs the callback kept by the fake; the three moves and the closing hang on it, not on the
    // request for the video.
    videos->GrantReward();
    Run(0.5);
    EXPECT_EQ(screens->screen.addedMoves, std::vector<std::int32_t>{3});
    EXPECT_FALSE(popup->IsShowing());
    EXPECT_EQ(screens->screen.fails, 0);
}

TEST_F(MovesTest, TheVideoButtonShowsOnlyWhenAVideoCanBeShown) {
    videos->available = false;
    OpenOffer();
    // Comparing the whole list also proves that availability is asked exactly once per opening.
    EXPECT_EQ(videos->asked, std::vector<std::string>{"OutOfMoves"});
    EXPECT_FALSE(video->GetGameObject()->ActiveSelf());
}

TEST_F(MovesTest, ClosingTheOfferOrPressingBackFailsTheLevel) {
    OpenOffer();
    close->OnClick().Invoke();
    Run(0.5);
    EXPECT_EQ(screens->screen.fails, 1);
    EXPECT_FALSE(popup->IsShowing());
    // Closing by the button counts as cancelled, which the closed callback writes to the journal.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "closed(cancelled=1,onStack=1)"), journal.end());

    OpenOffer();
    ui->Events().BackPressed().Raise();
    Run(0.5);
    // Failures add up across both halves: one from the close button and one from the back key.
    EXPECT_EQ(screens->screen.fails, 2);
    EXPECT_FALSE(popup->IsShowing());
}

TEST_F(MovesTest, ClosePopupFailsTheLevelOnlyFromTheLevelScreenWithFail) {
    struct Case {
        ScreenSource source;
        bool fail;
        std::int32_t fails;
    };
    // Only the pair Game and true fails the level. Lobby and None leave it alone even with fail
    // set, and Game leaves it alone when fail is false.
    for (const Case& c : {Case{ScreenSource::Game, true, 1}, Case{ScreenSource::Lobby, true, 0},
                          Case{ScreenSource::None, true, 0}, Case{ScreenSource::Game, false, 0}}) {
        screens->screen.fails = 0;
        OpenOffer();
        offer->ClosePopup(c.source, c.fail);
        EXPECT_EQ(screens->screen.fails, c.fails) << static_cast<int>(c.source) << c.fail;
        // The popup closes in just the case that fails the level, so an expected count of 0 also
        // means that it is still showing.
        EXPECT_EQ(popup->IsShowing(), c.fails == 0) << static_cast<int>(c.source) << c.fail;
        // Three of the four cases leave the popup open, so it is hidden here before the next pass
        // opens it.
        popup->Hide(true);
        Run(0.5);
    }
}

TEST_F(MovesTest, TheOfferReportsItsPriceAndTheLevelOnTheLevelScreen) {
    // One earlier purchase puts the offer in the second tier, hence 150 in both the event and the
    // text.
    screens->screen.outOfMovesCounter = 1;
    OpenOffer();
    EXPECT_EQ(Events("out_of_moves_dialog"),
              std::vector<std::string>{"out_of_moves_dialog(sku_id=Moves, sku_amount=5, sku_cost=150, "
                                       "level_config_id=57, level_id=lvl-57, remaining_moves=0, "
                                       "game_funnel_id=game-funnel)"});
    EXPECT_EQ(popup->descriptionText->Text(), "Add <color=#cd3449>5</color> moves and instant help for 150 coins");
    EXPECT_EQ(sounds->Count(Audio::AudioIndex::negative_sound), 1);

    popup->Hide(true);
    Run(0.5);
    // The fake provider still has its level, so the missing level fields in the next event come
    // from the screen id alone.
    navigation->currentScreen = "main";
    OpenOffer();
    EXPECT_EQ(Events("out_of_moves_dialog").back(), "out_of_moves_dialog(sku_id=Moves, sku_amount=5, sku_cost=150)");
}

TEST(OutOfMovesPopupText, ALocalizedOfferThatIsNoUsablePatternFallsBackToTheDefault) {
    // Placeholder 0 is the coloured amount and 1 the price; a translation may use them in either
    // order.
    EXPECT_EQ(OutOfMovesPopup::Description("{1} coins: {0} moves", 100), "100 coins: <color=#cd3449>5</color> moves");
    // Three ways to be unusable: an index without an argument, a brace that is never closed, and a
    // placeholder that is not a number.
    for (const char* broken : {"{2} moves", "{0 moves", "{x}"}) {
        EXPECT_EQ(OutOfMovesPopup::Description(broken, 100),
                  "Add <color=#cd3449>5</color> moves and instant help for 100 coins")
            << broken;
    }
}

TEST_F(MovesTest, SetMovesTextWritesTheSceneNumbers) {
    offer->movesText.Reset(Engine::GameObject::Create("Text", canvasObject)->AddComponent<Engine::UI::TextLabel>());
    offer->movesToAdd = 5;
    // 900 matches none of the tier prices, so the text can only have come from these two fields.
    // Unlike the popup's description it carries no colour markup.
    offer->movesCost = 900;
    offer->SetMovesText();
    EXPECT_EQ(offer->movesText->Text(), "Add 5 moves for 900 coins");
}

} // namespace
} // namespace Corvella::Tillora::Testing
