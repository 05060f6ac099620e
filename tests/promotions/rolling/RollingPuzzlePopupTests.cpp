// The rolling puzzle popup from its shipped template over the real feature: the row as the player reads it, a take
// rolling it, the time left, the out-of-coins event giving the buttons back, and a campaign without offers; an
// item's pictures, reward widgets and button looks, and the row's animator timing the roll.

#include "promotions/rolling/RollingWorld.h"
#include "support/AnsweredImages.h"

#include "promotions/popups/RollingPuzzleLobbyButtonView.h"
#include "promotions/popups/RollingPuzzlePopup.h"
#include "promotions/popups/ThreePartedPromotionPanelView.h"

#include "ui/popups/framework/PopupTestSupport.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace Corvella::Tillora::Rolling::Testing {
namespace {

using T = MultiPromotionOfferType;

// The world comes before the popup scene and goes after it: its main-thread queue is made the current context before
// the scene's runtime makes its own current, so each restores the one before it as it goes. Made the other way round,
// the queue's scope would put back the runtime's context after the runtime had gone, and the next test on this thread
// (a kill test's child among them) would post to it.
struct RollingWorldFirst {
    RollingWorld world;
};

class RollingPuzzlePopupTest : public RollingWorldFirst, public Popups::Testing::PopupTest {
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
        ThreePartedPromotionPanelView::Pictures() = nullptr;
        ReleaseScene();
    }

    RollingPuzzlePopup* Open(std::vector<RollingOfferDef> offers) {
        return OpenCampaign(RollingWorld::PuzzleCampaign(7, std::move(offers)));
    }

    RollingPuzzlePopup* OpenCampaign(RollingPuzzleOfferCampaignDto campaign) {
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

// The parts of an item beyond the shipped template's, made on the item's object as a layout gives them: the one-SKU
// widget, the single reward with a cell, the bundle's grid of three cells, the tooltip and its button, the express-pay
// handler and the button's two sprites.
bool RollingUrlEndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

struct RollingItemWidgets {
    GenericUISkuItem* one = nullptr;
    GenericUISkuItem* rewardCell = nullptr;
    std::vector<GenericUISkuItem*> gridCells;
    GenericPrizeTooltip* tooltip = nullptr;
    Engine::UI::Button* tooltipButton = nullptr;
    Engine::GameObject* expressPay = nullptr;
};

Engine::GameObject* RollingItemPart(Engine::GameObject& parent, const std::string& name) {
    Engine::GameObject* part = Engine::GameObject::Create(name);
    part->GetTransform()->SetParent(parent.GetTransform(), false);
    return part;
}

RollingItemWidgets GiveRollingItemWidgets(RollingPuzzlePopupItemView& item) {
    RollingItemWidgets parts;
    Engine::GameObject& go = *item.GetGameObject();
    parts.one = RollingItemPart(go, "OneSku")->AddComponent<GenericUISkuItem>();
    item._genericUISku.Reset(parts.one);
    auto* reward = RollingItemPart(go, "OneReward")->AddComponent<RewardSkuItem>();
    parts.rewardCell = RollingItemPart(*reward->GetGameObject(), "Cell")->AddComponent<GenericUISkuItem>();
    reward->_genericUISkuItemStatic.Reset(parts.rewardCell);
    item._oneItemReward.Reset(reward);
    auto* grid = RollingItemPart(go, "BundleReward")->AddComponent<RewardChestGrid>();
    for (int i = 0; i < 3; ++i) {
        parts.gridCells.push_back(
            RollingItemPart(*grid->GetGameObject(), "Cell" + std::to_string(i))->AddComponent<GenericUISkuItem>());
        grid->_genericUISkuItems.emplace_back(parts.gridCells.back());
    }
    item._bundleReward.Reset(grid);
    parts.tooltip = RollingItemPart(go, "Tooltip")->AddComponent<GenericPrizeTooltip>();
    item._genericPrizeTooltip.Reset(parts.tooltip);
    parts.tooltipButton = RollingItemPart(go, "TooltipButton")->AddComponent<Engine::UI::Button>();
    item._bundleTooltipButton.Reset(parts.tooltipButton);
    parts.expressPay = RollingItemPart(go, "ExpressPay");
    item._applePayButtonHandler.Reset(parts.expressPay);
    item._normalButtonSprite = "button_green";
    item._rvButtonSprite = "button_video";
    item._chestSprite = "chest";
    return parts;
}

// Each item loads its offer's background, and the bundle's picture from its icon address or, without one, shows the
// chest; the popup loads the campaign's header. A one-item reward fills the one-SKU widget and the single reward and
// hides the bundle's picture, whose tooltip button then opens nothing; a bundle of several shows its picture and its
// grid, hides the one-SKU widget, and its tooltip button opens the tooltip. The buy button wears the video sprite only
// for a video; the express-pay handler stays hidden.
TEST_F(RollingPuzzlePopupTest, AnItemShowsItsOffersPicturesRewardAndTheButtonOfItsWay) {
    auto images =
        std::make_shared<Tillora::Testing::AnsweredImages>(Tillora::Testing::AnsweredImages::EndsWhenCancelled::Yes);
    ThreePartedPromotionPanelView::Pictures() = [images] { return images; };
    RollingPuzzlePopupServices::Current().CanShowVideo = [] { return true; };
    auto campaign = RollingWorld::PuzzleCampaign(7, {{.id = 1, .coins = 50},
                                                     {.id = 2, .t = T::Soft, .cp = 200, .coins = 60},
                                                     {.id = 3, .t = T::VideoReward, .ft = T::Soft, .cp = 30}});
    campaign.h = "rolling/header.png";
    campaign.offers->at(1).biUrl = "rolling/chest2.png";
    campaign.offers->at(1).r.skus = std::vector<std::int64_t>{static_cast<std::int64_t>(SkuId::Coins), 60,
                                                              static_cast<std::int64_t>(SkuId::Hammer), 2};
    RollingPuzzlePopup* popup = OpenCampaign(std::move(campaign));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->_headerImage.Get(), nullptr) << "the shipped template's header picture";
    EXPECT_EQ(popup->_headerImage->ImageUrl(), world.ActivePuzzle()->HeaderUrl());
    EXPECT_TRUE(RollingUrlEndsWith(popup->_headerImage->ImageUrl(), "rolling/header.png"))
        << popup->_headerImage->ImageUrl();

    struct Case {
        std::size_t place;
        std::string background;
        std::string bundleUrl;
        std::string bundleSprite;
        bool bundleShown;
        std::vector<std::pair<SkuId, std::int32_t>> cells;
        std::string buttonSprite;
    };
    const std::vector<Case> cases = {
        {0, "rolling/back1.png", "", "chest", false, {{SkuId::Coins, 50}}, "button_green"},
        {1,
         "rolling/back2.png",
         "rolling/chest2.png",
         "",
         true,
         {{SkuId::Coins, 60}, {SkuId::Hammer, 2}},
         "button_green"},
        {2, "rolling/back3.png", "", "chest", false, {{SkuId::Coins, 10}}, "button_video"},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE("place " + std::to_string(expected.place));
        auto* item = dynamic_cast<RollingPuzzlePopupItemView*>(popup->Row()->Items().at(expected.place));
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->_backgroundImage.Get(), nullptr);
        ASSERT_NE(item->_bundleImage.Get(), nullptr);
        const RollingItemWidgets parts = GiveRollingItemWidgets(*item);
        const Rolling::RollingPuzzleOffer* offer = popup->Row()->OfferAt(expected.place);
        ASSERT_NE(offer, nullptr);
        item->Setup(*offer, false);

        EXPECT_EQ(item->_backgroundImage->ImageUrl(), offer->BackgroundImageUrl());
        EXPECT_TRUE(RollingUrlEndsWith(item->_backgroundImage->ImageUrl(), expected.background))
            << item->_backgroundImage->ImageUrl();
        EXPECT_EQ(item->_bundleImage->ImageUrl(), offer->BundleIconUrl());
        EXPECT_TRUE(RollingUrlEndsWith(item->_bundleImage->ImageUrl(), expected.bundleUrl))
            << item->_bundleImage->ImageUrl();
        EXPECT_EQ(item->_bundleImage->ImageUrl().empty(), expected.bundleUrl.empty());
        if (!expected.bundleSprite.empty()) {
            ASSERT_NE(item->_bundleImage->Image(), nullptr);
            EXPECT_EQ(item->_bundleImage->Image()->Sprite(), expected.bundleSprite);
        }
        EXPECT_EQ(item->_bundleImage->GetGameObject()->ActiveSelf(), expected.bundleShown);
        EXPECT_EQ(parts.one->GetGameObject()->ActiveSelf(), !expected.bundleShown);
        if (expected.bundleShown) {
            for (std::size_t i = 0; i < expected.cells.size(); ++i) {
                EXPECT_EQ(parts.gridCells[i]->Sku(), expected.cells[i].first);
                EXPECT_EQ(parts.gridCells[i]->Amount(), expected.cells[i].second);
            }
        } else {
            EXPECT_EQ(parts.one->Sku(), expected.cells[0].first);
            EXPECT_EQ(parts.one->Amount(), expected.cells[0].second);
            EXPECT_EQ(parts.rewardCell->Sku(), expected.cells[0].first);
            EXPECT_EQ(parts.rewardCell->Amount(), expected.cells[0].second);
        }
        parts.tooltipButton->OnClick().Invoke();
        EXPECT_EQ(parts.tooltip->IsAutoClosePending(), expected.bundleShown) << "the tooltip opened by its button";
        EXPECT_EQ(item->ButtonSprite(), expected.buttonSprite);
        EXPECT_FALSE(parts.expressPay->ActiveSelf());
        EXPECT_TRUE(item->_buyButton->GetGameObject()->ActiveSelf());
        // While a take runs the button in use is hidden, and it comes back with the buttons.
        item->SetButtonActive(false);
        EXPECT_FALSE(item->_buyButton->GetGameObject()->ActiveSelf());
        item->SetButtonActive(true);
        EXPECT_TRUE(item->_buyButton->GetGameObject()->ActiveSelf());
    }
}

// The row's animator plays "rolling" while the items move on and the roll waits the length of its clip, then
// "rolling_idle"; the taken item plays its states through its own animator: "claimed", "hide", then "show".
TEST_F(RollingPuzzlePopupTest, TheRollWaitsTheLengthOfTheRowsRollingStateAndTheItemsPlayTheirStates) {
    std::vector<std::chrono::milliseconds> waits;
    RollingPuzzlePopupServices::Current().Delay = [&waits](std::chrono::milliseconds wait, CancellationToken) {
        waits.push_back(wait);
        return Task<>::CompletedTask();
    };
    RollingPuzzlePopup* popup = Open({{.id = 1, .coins = 50}, {.id = 2, .coins = 60}, {.id = 3, .coins = 70}});
    ASSERT_NE(popup, nullptr);
    Engine::AnimatorComponent* row = popup->_rollingPuzzlesAnimator.Get();
    ASSERT_NE(row, nullptr) << "the shipped template's row animator";
    ASSERT_TRUE(row->GetAnimator().HasState(RollingPuzzlePopup::RollingState));
    ASSERT_TRUE(row->GetAnimator().Play(RollingPuzzlePopup::RollingState));
    const auto rolling = RollingPuzzleRow::ClipWait(row->GetAnimator().CurrentClipLength());
    ASSERT_GT(rolling.count(), 0);
    auto* taken = dynamic_cast<RollingPuzzlePopupItemView*>(popup->Row()->Items().at(0));
    ASSERT_NE(taken, nullptr);
    Engine::AnimatorComponent* main = taken->_mainItemAnimator.Get();
    ASSERT_NE(main, nullptr);

    popup->Press(0);
    Run(0.2);
    EXPECT_NE(std::find(waits.begin(), waits.end(), rolling), waits.end())
        << "the roll waits the rolling state's " << rolling.count() << " ms";
    EXPECT_EQ(row->GetAnimator().CurrentStateName(), RollingPuzzlePopup::RollingIdleState);
    EXPECT_EQ(main->GetAnimator().CurrentStateName(), RollingPuzzlePopupItemView::ShowState);
    const auto& clips = taken->Clips();
    const auto claimed = std::find(clips.begin(), clips.end(), RollingPuzzlePopupItemView::ClaimedState);
    const auto hide = std::find(claimed, clips.end(), RollingPuzzlePopupItemView::HideState);
    EXPECT_NE(std::find(hide, clips.end(), RollingPuzzlePopupItemView::ShowState), clips.end())
        << ::testing::PrintToString(clips);
    EXPECT_EQ(popup->ItemText(0), "Coins x60 [free]");
}

// The lobby button's icon loads into its "Icon" image through the promotions' picture source; a button without
// one keeps the address and loads nothing.
TEST_F(RollingPuzzlePopupTest, TheLobbyButtonsIconLoadsIntoItsIconImage) {
    auto images =
        std::make_shared<Tillora::Testing::AnsweredImages>(Tillora::Testing::AnsweredImages::EndsWhenCancelled::Yes);
    ThreePartedPromotionPanelView::Pictures() = [images] { return images; };
    Engine::GameObject* button = Engine::GameObject::Create("RollingPuzzleButton");
    RollingItemPart(*button, "Icon")->AddComponent<Engine::UI::Image>();
    Engine::GameObject* bare = Engine::GameObject::Create("BareButton");
    {
        RollingPuzzleLobbyButtonSceneView view(*button);
        ASSERT_NE(view._iconImageLoader.Get(), nullptr);
        view.SetIconUrl("rolling/icon.png");
        EXPECT_EQ(view._iconImageLoader->ImageUrl(), "rolling/icon.png");
        EXPECT_EQ(view.IconUrl(), "rolling/icon.png");
        EXPECT_EQ(images->Names().size(), 1u);

        RollingPuzzleLobbyButtonSceneView plain(*bare);
        EXPECT_EQ(plain._iconImageLoader.Get(), nullptr);
        plain.SetIconUrl("rolling/icon.png");
        EXPECT_EQ(plain.IconUrl(), "rolling/icon.png");
        EXPECT_EQ(images->Names().size(), 1u) << "nothing to load into";
    }
    Engine::Object::DestroyImmediate(button);
    Engine::Object::DestroyImmediate(bare);
}

} // namespace
} // namespace Corvella::Tillora::Rolling::Testing
