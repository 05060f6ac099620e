/*
 * Checks that the offer's text and its analytics event quote the same tier price, and how the
 * offer behaves when it has no advertising service.
 */
#include "wordgame/moves/MovesFixture.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

TEST_F(MovesTest, TheOfferTextShowsTheColouredFiveAndThePriceOfTheLevelsTier) {
    struct Case {
        std::int32_t counter;
        std::int64_t price;
    };
    // Counters 0, 1 and 2 select 100, 150 and 200 coins; 5 lies past the last tier and still costs
    // 200.
    for (const Case& c : {Case{0, 100}, Case{1, 150}, Case{2, 200}, Case{5, 200}}) {
        screens->screen.outOfMovesCounter = c.counter;
        OpenOffer();
        EXPECT_EQ(popup->descriptionText->Text(),
                  "Add <color=#cd3449>5</color> moves and instant help for " + std::to_string(c.price) + " coins")
            << c.counter;
        const std::string event = Events("out_of_moves_dialog").back();
        EXPECT_NE(event.find("sku_amount=5, sku_cost=" + std::to_string(c.price)), std::string::npos) << event;
        // Closed and run to the end, so that the next pass opens a fresh offer with the new
        // counter.
        popup->Hide(true);
        Run(0.5);
    }
}

TEST_F(MovesTest, WithoutAdvertisingTheVideoButtonIsHiddenAndTheGapLogged) {
    // The null takes the place of the videos service.
    popup->SetServices({offer, nullptr, screens, navigation});
    OpenOffer();
    EXPECT_FALSE(video->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(log->Contains(Engine::LogType::Error, "AdsController = null"));
    video->OnClick().Invoke();
    EXPECT_TRUE(popup->IsShowing()) << "no video, nothing given";
    EXPECT_TRUE(screens->screen.addedMoves.empty());
}

} // namespace
} // namespace Corvella::Tillora::Testing
