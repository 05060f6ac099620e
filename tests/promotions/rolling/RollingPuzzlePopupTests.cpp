// The rolling puzzle popup from its shipped template over the real feature: the row as the player reads it, a take
// rolling it, the time left, the out-of-coins event giving the buttons back, and a campaign without offers.

#include "promotions/rolling/RollingWorld.h"

#include "promotions/popups/RollingPuzzlePopup.h"

#include "ui/popups/framework/PopupTestSupport.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

#include <string>

namespace Corvella::Tillora::Rolling::Testing {
namespace {

using T = MultiPromotionOfferType;

class RollingPuzzlePopupTest : public Popups::Testing::PopupTest {
protected:
    RollingPuzzlePopupTest() {
        auto loader = Popups::PopupLayouts::CreateLoader();
        RollingPuzzlePopup::RegisterLayout(*loader);
        Popups::PopupLayouts::Register<Popups::Testing::JournalPopup>(*loader, "JournalPopup");
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::rolling_puzzle_popup, "rolling_puzzle_popup.json");
        auto& services = RollingPuzzlePopupServices::Current();
        services.Feature = [this] { return world.puzzle; };
        services.CanShowVideo = [] { return false; };
        services.TimerText = [](std::chrono::seconds left) { return std::to_string(left.count()) + "s"; };
        services.SubscribeOutOfCoins = [this](std::function<void()> handler) {
            return world.player->Inventory().OutOfCoins().Subscribe(
                [handler](PlayerInventory&, const OutOfCoinsEventArgs&) { handler(); });
        };
        services.Delay = [](std::chrono::milliseconds, CancellationToken) { return Task<>::CompletedTask(); };
    }
    ~RollingPuzzlePopupTest() override {
        RollingPuzzlePopupServices::Current() = RollingPuzzlePopupServices();
        ReleaseScene();
    }

    RollingPuzzlePopup* Open(std::vector<RollingOfferDef> offers) {
        auto campaign = RollingWorld::PuzzleCampaign(7, std::move(offers));
        campaign.et = DateTimeUtility::ToUnixTimestamp(world.clock->UtcNow()) + 90;
        world.ConfigurePuzzle({campaign});
        world.StartPuzzle();
        EXPECT_TRUE(manager->Show(Popups::PopupID::rolling_puzzle_popup,
                                  std::make_shared<RollingPuzzlePopupInData>(world.ActivePuzzle(), true, nullptr)));
        Run(0.5);
        return dynamic_cast<RollingPuzzlePopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::rolling_puzzle_popup));
    }

    // The items under the row's places, in place order ("Item1 Item2 Item0").
    static std::string PlacedItems(const RollingPuzzlePopup& popup) {
        std::string names;
        for (const auto& place : popup._itemPlacements) {
            const Engine::Transform* anchor = place ? place->GetTransform() : nullptr;
            for (std::size_t i = 0; anchor != nullptr && i < anchor->ChildCount(); ++i) {
                names += (names.empty() ? "" : " ") + anchor->GetChild(i)->GetGameObject()->Name();
            }
        }
        return names;
    }

    RollingWorld world;
};

TEST_F(RollingPuzzlePopupTest, ShowsTheChainFromTheCurrentStepAndRollsAfterAFreeTake) {
    RollingPuzzlePopup* popup = Open({{.id = 1, .coins = 50},
                                      {.id = 2, .t = T::Soft, .cp = 200, .coins = 60},
                                      {.id = 3, .t = T::VideoReward, .ft = T::Soft, .cp = 30, .coins = 70},
                                      {.id = 4, .coins = 80}});
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsShowing());
    EXPECT_EQ(popup->ItemText(0), "Coins x50 [free]");
    EXPECT_EQ(popup->ItemText(1), "Coins x60 locked [200]");
    EXPECT_EQ(popup->ItemText(2), "Coins x70 locked [30]") << "no video: the fallback way's price";
    EXPECT_EQ(popup->TimerText(), "90s");
    EXPECT_EQ(world.EventsNamed("rolling_puzzle_shown").size(), 1u);
    EXPECT_EQ(PlacedItems(*popup), "Item0 Item1 Item2");

    const std::int64_t coins = world.Amount(SkuId::Coins);
    popup->Press(1);
    EXPECT_EQ(world.Amount(SkuId::Coins), coins) << "a locked item takes nothing";
    popup->Press(0);
    Run(0.2);
    EXPECT_EQ(world.Amount(SkuId::Coins), coins + 50);
    EXPECT_EQ(popup->ItemText(0), "Coins x60 [200]");
    EXPECT_EQ(popup->ItemText(1), "Coins x70 locked [30]");
    EXPECT_EQ(popup->ItemText(2), "Coins x80 locked [free]");
    // The scene follows the row: the taken item left the first place for the last.
    EXPECT_EQ(PlacedItems(*popup), "Item1 Item2 Item0");
}

TEST_F(RollingPuzzlePopupTest, ACoinStepThePlayerCannotPayGivesTheButtonsBackAndTheTimerEnds) {
    RollingPuzzlePopup* popup = Open({{.id = 1, .t = T::Soft, .cp = 500}, {.id = 2}});
    ASSERT_NE(popup, nullptr);
    const std::int64_t coins = world.Amount(SkuId::Coins);
    popup->Press(0);
    Run(0.2);
    EXPECT_EQ(world.Amount(SkuId::Coins), coins);
    EXPECT_EQ(popup->ItemText(0), "Coins x10 [500]") << "the row unchanged, its button back";
    world.clock->Advance(std::chrono::seconds(91));
    Run(1.2);
    EXPECT_EQ(popup->TimerText(), "Finished");
}

// The popup stays open under what its steps open: the store for lack of coins, a purchase's message or reward. Those
// are laid out at lower orders than the popup's (a message at 500): shown over it they are drawn over it.
TEST_F(RollingPuzzlePopupTest, APopupItsStepsOpenIsDrawnOverIt) {
    RollingPuzzlePopup* popup = Open({{.id = 1, .t = T::Soft, .cp = 500}, {.id = 2}});
    ASSERT_NE(popup, nullptr);
    TemplatePopup(Popups::PopupID::message, "rolling_message_like",
                  R"({"name": "rolling_message_like", "active": false,
                      "components": [{"type": "Canvas", "overrideSorting": true, "sortingOrder": 500},
                                     {"type": "CanvasGroup"},
                                     {"type": "JournalPopup", "animType": "Fade", "animDuration": 0.1}]})");
    ASSERT_TRUE(manager->Show(Popups::PopupID::message));
    Run(0.3);
    const auto* rolling = popup->GetComponent<Engine::UI::Canvas>();
    Popups::APopup* message = manager->GetPopupByIdIfLoaded(Popups::PopupID::message);
    ASSERT_NE(rolling, nullptr);
    ASSERT_NE(message, nullptr);
    const auto* over = message->GetComponent<Engine::UI::Canvas>();
    ASSERT_NE(over, nullptr);
    EXPECT_GT(over->SortingOrder(), rolling->SortingOrder()) << "the message under the popup could not be read";
}

TEST_F(RollingPuzzlePopupTest, ACampaignWithoutOffersHidesThePopupAtOnce) {
    world.ConfigurePuzzle({RollingWorld::PuzzleCampaign(7, {{.id = 1}})});
    world.StartPuzzle();
    auto campaign = world.ActivePuzzle();
    ASSERT_NE(campaign, nullptr);
    auto empty = std::make_shared<RollingPuzzlePopupInData>(campaign, false, nullptr);
    // Three items over a one-offer chain repeat it; a template without items shows nothing and hides.
    WriteLayoutFile("rolling_puzzle_popup", R"({"name": "RollingPuzzlePopup", "active": false,
        "components": [{"type": "CanvasGroup"}, {"type": "RollingPuzzlePopup", "animType": "Fade", "animDuration": 0.1,
                        "_items": []}]})");
    EXPECT_TRUE(manager->Show(Popups::PopupID::rolling_puzzle_popup, empty));
    Run(0.5);
    auto* popup =
        dynamic_cast<RollingPuzzlePopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::rolling_puzzle_popup));
    EXPECT_TRUE(popup == nullptr || !popup->IsShowing());
    EXPECT_TRUE(world.EventsNamed("rolling_puzzle_shown").empty());
}

} // namespace
} // namespace Corvella::Tillora::Rolling::Testing
