// The daily chase's reward popup over its shipped layout: the reward's items on the grid its count picks, one
// piggy credit per showing, the medium-rectangle ad hidden while another popup covers it and back when the popup
// is on top again, and "Collect" back to the farm once.

#include "wordgame/dailychase/DailyChaseLayouts.h"
#include "wordgame/dailychase/DailyChaseRewardPopup.h"

#include "ui/popups/framework/PopupTestSupport.h"

#include "platform/ui/TextLabel.h"
#include "player/skus/SkuId.h"

#include "player/skus/SkuCatalog.h"
#include "player/skus/SkusExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {
namespace {

// Makes a reward of the given number of different SKUs, numbered upward from Coins, with amounts
// growing by ten. RewardOf(3) holds 10 coins, then 20 and 30 of the next two SKUs; zero would give
// an empty bundle.
SkuBundle RewardOf(std::int32_t items) {
    SkuBundle reward;
    for (std::int32_t i = 0; i < items; ++i) {
        // Items of one SKU add up: every item is of its own.
        reward.Add(SkuItem(static_cast<std::uint16_t>(static_cast<std::uint16_t>(SkuId::Coins) + i), 10 * (i + 1)));
    }
    return reward;
}

// The end-of-level piggy button: what the popup asks of it.
class ChaseRewardPiggyButton final : public IPiggyBankButton {
public:
    // Writes into the fixture's own log, so that the button's steps are ordered against the
    // popup's credit and ad calls.
    explicit ChaseRewardPiggyButton(std::vector<std::string>& acts) : acts_(acts) {}
    void LockStateBeforeAddCoinsSequence() override { acts_.push_back("piggy locked"); }
    // Has nothing to wait for, so the popup goes on to its next step without a real count-up.
    Task<> ShowAddCoinsToPiggy(CancellationToken) override {
        acts_.push_back("piggy counts");
        co_return;
    }

private:
    std::vector<std::string>& acts_;
};

// Opens the reward popup with its outside effects (piggy, ad, farm) turned into entries of acts,
// while the popup manager is the real one. The members at the end steer what the services answer.
class DailyChaseRewardPopupTest : public Popups::Testing::PopupTest {
protected:
    DailyChaseRewardPopupTest() {
        auto rewards = std::make_shared<DailyChaseRewardPopupServices>();
        rewards->CreditPiggy = [this] { acts.push_back("piggy"); };
        // A fresh button on each request, or null when piggyButtonOn is false; null stands for a
        // level that ended without the piggy button.
        rewards->PiggyButton = [this](Engine::GameObject&) -> std::shared_ptr<IPiggyBankButton> {
            return piggyButtonOn ? std::make_shared<ChaseRewardPiggyButton>(acts) : nullptr;
        };
        // Logs the request whatever the answer: "mrec" in acts means that an ad was asked for, and
        // fill says whether one came.
        rewards->ShowMRec = [this] {
            acts.push_back("mrec");
            return fill;
        };
        rewards->HideMRec = [this] { acts.push_back("mrec hidden"); };
        rewards->ShowMRecAgain = [this] { acts.push_back("mrec again"); };
        // Zero stands for a height not known yet; the popup's buttons keep their place until this
        // is above zero.
        rewards->MRecHeight = [this] { return mrecHeight; };
        // Asks the real manager, so covering the popup with another one in a test changes the
        // answer without further setup.
        rewards->TopPopup = [this]() -> std::optional<Popups::PopupID> {
            Popups::APopup* top = manager->ActivePopup();
            return top ? std::optional(top->ID()) : std::nullopt;
        };
        rewards->BackToFarm = [this] { acts.push_back("farm"); };
        rewards->Coins = [this] { return coins; };
        rewards->Shovels = [this] { return shovels; };
        // The game's catalog, whose countable SKUs the items' views count.
        if (!SkuCatalog::Default()) {
            // Reached only while there is no default catalog, so a test that follows in the same
            // process keeps using the one already made.
            SkusExtensions::CreateCatalog(true);
        }
        auto loader = Popups::PopupLayouts::CreateLoader();
        // The lobby's services stay default-made, since no lobby popup is opened by this fixture.
        DailyChaseLayouts::Register(*loader, std::make_shared<DailyChaseLobbyServices>(), rewards);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::daily_chase_reward, std::string(DailyChaseLayouts::RewardLayout) + ".json");
        gameManager->mode = GameMode::Word;
    }
    // The services registered above capture this fixture, so the scene goes while acts and the
    // other members still exist.
    ~DailyChaseRewardPopupTest() override { ReleaseScene(); }

    // Shows the popup with RewardOf(items) and runs half a second, enough for the entries of the
    // opening to be in acts. Null if the popup is gone by then.
    DailyChaseRewardPopup* Open(std::int32_t items) {
        EXPECT_TRUE(manager->Show(Popups::PopupID::daily_chase_reward,
                                  std::make_shared<DailyChaseInGameRewardInData>(RewardOf(items))));
        Run(0.5);
        return dynamic_cast<DailyChaseRewardPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::daily_chase_reward));
    }
    // Reads the grid cell by cell, in order, as the first line of each item's SKU view. A cell
    // without a usable item gives "(no item)" and a view without text an empty string, so the
    // result has one entry per cell and a missing item shows up as a failed comparison.
    static std::vector<std::string> Items(const DailyChaseRewardPopup& popup) {
        std::vector<std::string> texts;
        Engine::GameObject* grid = popup._grid->GetGameObject();
        for (std::size_t i = 0; i < grid->ChildCount(); ++i) {
            // Each cell holds the item that flew there.
            const DCRewardFlyItem* item = FlyItemIn(*grid->GetChild(i));
            // Its SKU view reads "<SKU> +<amount>".
            const std::vector<std::string> lines =
                item != nullptr && item->Sku ? item->Sku->PresentText() : std::vector<std::string>{"(no item)"};
            texts.push_back(lines.empty() ? std::string() : lines.front());
        }
        return texts;
    }

    static const DCRewardFlyItem* FlyItemIn(Engine::GameObject& cell) {
        // Exactly one child is accepted: an empty cell and a cell holding two objects both give
        // null.
        return cell.ChildCount() == 1 ? cell.GetChild(0)->GetComponent<DCRewardFlyItem>() : nullptr;
    }
    // The reward items of the popup, wherever they are.
    static std::size_t FlyItemCount(const DailyChaseRewardPopup& popup) {
        std::size_t count = 0;
        // Walks the popup's whole tree, inactive branches included. It is a std::function because
        // the walk calls itself.
        const std::function<void(const Engine::GameObject&)> visit = [&](const Engine::GameObject& object) {
            // Component, name and active state must all match, so an item that is switched off,
            // such as a template, is not counted.
            count += object.GetComponent<DCRewardFlyItem>() != nullptr && object.Name() == "DCRewardFlyItem" &&
                             object.ActiveSelf()
                         ? 1
                         : 0;
            for (std::size_t i = 0; i < object.ChildCount(); ++i) {
                visit(*object.GetChild(i));
            }
        };
        visit(*popup.GetGameObject());
        return count;
    }

    bool fill = true;
    std::int64_t coins = 0;
    std::int64_t shovels = 0;
    bool piggyButtonOn = false;
    float mrecHeight = 0;
    std::vector<std::string> acts;
};

// The cases stand on both sides of each step: 3 is still Small and 4 is Medium, 8 is still Medium
// and 9 is Big. The popup opened afterwards checks that a real reward of three goes by the same
// rule.
TEST_F(DailyChaseRewardPopupTest, TheItemsFillTheGridTheirCountPicks) {
    struct Case {
        std::int32_t items;
        DailyChaseRewardGrid grid;
    };
    for (const Case c : {Case{1, DailyChaseRewardGrid::Small}, Case{3, DailyChaseRewardGrid::Small},
                         Case{4, DailyChaseRewardGrid::Medium}, Case{8, DailyChaseRewardGrid::Medium},
                         Case{9, DailyChaseRewardGrid::Big}, Case{12, DailyChaseRewardGrid::Big}}) {
        SCOPED_TRACE(c.items);
        EXPECT_EQ(DailyChaseRewardPopup::GridFor(c.items), c.grid);
    }
    DailyChaseRewardPopup* popup = Open(3);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Grid(), DailyChaseRewardGrid::Small);
    const auto items = Items(*popup);
    // Stops the test on a wrong count, so that the first entry can be read below.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], "Coins +10");
    // The SKU view's counter keeps the popup's dark ink (the view's own default is white, unreadable on the paper)
    // and the small grid's size.
    const DCRewardFlyItem* first = FlyItemIn(*popup->_grid->GetGameObject()->GetChild(0));
    ASSERT_TRUE(first != nullptr && first->Sku && first->Sku->textPro);
    const Engine::Color ink = first->Sku->textPro->GetColor();
    // The three channels add up to 3 for white and 0 for black; under 1.5 means darker than the
    // middle.
    EXPECT_LT(ink.r + ink.g + ink.b, 1.5f);
    EXPECT_EQ(first->Sku->textPro->FontSize(), 52);
    EXPECT_FALSE(popup->_currencyCountersPanel->ActiveSelf());
}

TEST_F(DailyChaseRewardPopupTest, ShowingCreditsThePiggyOnceAndCollectGoesBackToTheFarmOnce) {
    DailyChaseRewardPopup* popup = Open(2);
    ASSERT_NE(popup, nullptr);
    // The two entries are read by index next, so a shorter log has to end the test here.
    ASSERT_GE(acts.size(), 2u);
    EXPECT_EQ(acts[0], "piggy");
    EXPECT_EQ(acts[1], "mrec");
    EXPECT_EQ(std::count(acts.begin(), acts.end(), "piggy"), 1);
    const Engine::ObjectPtr<Engine::AnimatorComponent> animator(popup->_mainAnimator.Get());
    ASSERT_TRUE(animator);
    EXPECT_FALSE(animator->GetAnimator().IsInState("out"));
    // From here the log holds what collecting does, without the entries of the opening.
    acts.clear();
    popup->_collectButton->OnClick().Invoke();
    // A second collect right behind the press, before any frame: it must not add another "farm".
    popup->OnCollect();
    // The hidden popup may be released: its animator is read while it is there.
    bool out = false;
    // Twelve steps of 0.05 s cover 0.6 s. The state is sampled after each one and remembered,
    // because "out" can be over, or the animator released, by the end.
    for (int frame = 0; frame < 12; ++frame) {
        Run(0.05);
        out = out || (animator && animator->GetAnimator().IsInState("out"));
    }
    // The order counts too: the way back to the farm starts before the ad is taken down.
    EXPECT_EQ(acts, (std::vector<std::string>{"farm", "mrec hidden"}));
    EXPECT_TRUE(out) << "its \"out\" as it hides";
    EXPECT_FALSE(manager->HasActivePopup(Popups::PopupID::daily_chase_reward));
}

// With the piggy button there, its lock comes after the credit and its count-up before the ad is
// asked for, and the pending overflow is cleared. Without it the log is just credit and ad, and
// the overflow stays pending.
TEST_F(DailyChaseRewardPopupTest, TheEndOfLevelPiggyButtonFreezesCountsUpAndClearsTheLobbysOverflowStep) {
    struct Case {
        const char* name;
        bool buttonOn;
        std::vector<std::string> acts;
        bool overflowLeftToTheLobby;
    };
    // No ad comes, yet "mrec" remains in the expected logs, because the request is logged before
    // the answer.
    fill = false;
    for (const Case& c : {Case{"button on", true, {"piggy", "piggy locked", "piggy counts", "mrec"}, false},
                          Case{"button off", false, {"piggy", "mrec"}, true}}) {
        SCOPED_TRACE(c.name);
        piggyButtonOn = c.buttonOn;
        acts.clear();
        // A full piggy seen full leaves the overflow to the lobby.
        PiggyBank2Action::SetPending(true);
        DailyChaseRewardPopup* popup = Open(1);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(acts, c.acts);
        EXPECT_EQ(PiggyBank2Action::IsPending(), c.overflowLeftToTheLobby);
        // Closed before the next case, which shows the same popup again and needs it to go through
        // its opening.
        popup->Hide(false);
        Run(0.5);
    }
    // This flag is static and outlives the fixture, so it is put back for the tests that follow.
    PiggyBank2Action::SetPending(false);
}

// Follows the ad through three stages: on top, covered by the support popup, on top again. The log
// is emptied at each stage, so an entry cannot be taken for one of an earlier stage.
TEST_F(DailyChaseRewardPopupTest, TheAdHidesUnderAnotherPopupAndReturnsOnTop) {
    ScenePopup(Popups::PopupID::support);
    DailyChaseRewardPopup* popup = Open(2);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsMRecVisible());
    acts.clear();
    // Long enough for one look at the top popup and too short for two: the log must hold a single
    // entry.
    Run(1.1);
    EXPECT_EQ(acts, std::vector<std::string>{"mrec again"}) << "on top";
    acts.clear();
    ASSERT_TRUE(manager->Show(Popups::PopupID::support, std::make_shared<Popups::Testing::TestInData>()));
    Run(1.1);
    ASSERT_FALSE(acts.empty());
    // Just the last entry is compared, so one logged before the cover was noticed does not matter.
    EXPECT_EQ(acts.back(), "mrec hidden") << "covered";
    manager->GetPopupByIdIfLoaded(Popups::PopupID::support)->Hide(false);
    acts.clear();
    // Longer than the other waits, since the support popup has to finish hiding before this one is
    // on top again.
    Run(1.5);
    ASSERT_FALSE(acts.empty());
    EXPECT_EQ(acts.back(), "mrec again") << "on top again";
}

// Takes the buttons' place while the reported height is 0 and sees it unchanged after another half
// second, then reports 250 and sees both the buttons and the piggy's place move.
TEST_F(DailyChaseRewardPopupTest, TheButtonsMoveOnlyOnceTheAdsHeightIsKnown) {
    DailyChaseRewardPopup* popup = Open(2);
    ASSERT_NE(popup, nullptr);
    const float before = popup->_buttonLayout->AnchoredPosition().y;
    Run(0.5);
    EXPECT_EQ(popup->_buttonLayout->AnchoredPosition().y, before);
    mrecHeight = 250;
    Run(0.3);
    // The new place is the popup's own constant, not the 250 reported: the report tells when to
    // move, the constant where to.
    EXPECT_EQ(popup->_buttonLayout->AnchoredPosition().y, DailyChaseRewardPopup::MRecHeightDefault);
    ASSERT_NE(popup->_piggyBankButton, nullptr);
    EXPECT_EQ(popup->_piggyBankButton->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition().y,
              DailyChaseRewardPopup::MRecHeightDefault)
        << "the piggy's place moves with the buttons";
}

// Without an ad, a known height alone does not move the buttons. The layout has to be asked for by
// SetMRECBannerLayout, after which the same 250 moves them.
TEST_F(DailyChaseRewardPopupTest, ALayoutAskedForLaterMovesTheButtonsOnceTheAdsHeightIsKnown) {
    fill = false;
    DailyChaseRewardPopup* popup = Open(2);
    ASSERT_NE(popup, nullptr);
    const float before = popup->_buttonLayout->AnchoredPosition().y;
    mrecHeight = 250;
    Run(0.3);
    EXPECT_EQ(popup->_buttonLayout->AnchoredPosition().y, before) << "no ad shown, no height check";
    EXPECT_FALSE(popup->IsMRecVisible());
    popup->SetMRECBannerLayout();
    Run(0.3);
    EXPECT_EQ(popup->_buttonLayout->AnchoredPosition().y, DailyChaseRewardPopup::MRecHeightDefault);
    EXPECT_TRUE(popup->IsMRecVisible()) << "the ad's rectangle has its height";
}

TEST_F(DailyChaseRewardPopupTest, WithoutAnAdNothingIsHiddenOrShownAgain) {
    fill = false;
    DailyChaseRewardPopup* popup = Open(1);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsMRecVisible());
    acts.clear();
    // Twice the wait in which a shown ad logs "mrec again" once, so a repeat without an ad would
    // have shown up in the log.
    Run(2.2);
    popup->OnCollect();
    Run(0.6);
    // Unlike a collect with an ad on screen, no "mrec hidden" follows "farm".
    EXPECT_EQ(acts, std::vector<std::string>{"farm"});
}

// Shows the popup three times, with 3, then 5, then 2 items, so that its pool has to grow and then
// shrink: items left over from the showing of 5 would make the count of 2 wrong.
TEST_F(DailyChaseRewardPopupTest, EachItemFliesFromThePoolsRootIntoItsCellAndTheCountersShowTheBalances) {
    coins = 1234;
    shovels = 56;
    for (const std::int32_t items : {3, 5, 2}) {
        SCOPED_TRACE(items);
        // Shown by hand instead of through Open, whose half second would use up most of the flight
        // that is checked first.
        ASSERT_TRUE(manager->Show(Popups::PopupID::daily_chase_reward,
                                  std::make_shared<DailyChaseInGameRewardInData>(RewardOf(items))));
        Run(0.05);
        auto* popup =
            dynamic_cast<DailyChaseRewardPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::daily_chase_reward));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(FlyItemCount(*popup), static_cast<std::size_t>(items)) << "the pool rebuilt: one item per SKU";
        Engine::GameObject* grid = popup->_grid->GetGameObject();
        ASSERT_EQ(grid->ChildCount(), static_cast<std::size_t>(items));
        Engine::GameObject* lastCell = grid->GetChild(grid->ChildCount() - 1);
        const DCRewardFlyItem* last = FlyItemIn(*lastCell);
        ASSERT_NE(last, nullptr);
        // Measured in the plane of the screen; a difference in depth is left out.
        const auto distance = [](Engine::Vector3 a, Engine::Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); };
        ASSERT_NE(last->FX, nullptr);
        EXPECT_EQ(last->FX->StartAnchor(), popup->_skusPoolRoot.Get());
        EXPECT_EQ(last->FX->EndAnchor(), lastCell->GetTransform());
        EXPECT_TRUE(last->FX->TweenMove().IsActive()) << "on its way";
        // After 0.05 s the item must still be more than one unit from its cell, which proves it
        // did not start there.
        EXPECT_GT(distance(last->GetGameObject()->GetTransform()->Position(), lastCell->GetTransform()->Position()), 1)
            << "not there yet";
        // Brings the time since the show to 0.65 s, by which the items have landed.
        Run(0.6);
        for (std::size_t i = 0; i < grid->ChildCount(); ++i) {
            Engine::GameObject* cell = grid->GetChild(i);
            const DCRewardFlyItem* item = FlyItemIn(*cell);
            ASSERT_NE(item, nullptr);
            EXPECT_LT(distance(item->GetGameObject()->GetTransform()->Position(), cell->GetTransform()->Position()),
                      0.5f)
                << "landed in cell " << i;
            EXPECT_EQ(item->GetGameObject()->GetTransform()->LocalScale().x, 1);
        }
        EXPECT_EQ(Items(*popup)[0], "Coins +10");
        // The counters show the player's balances, not the reward: 1234 coins on the first
        // showing, although the reward holds 10.
        EXPECT_EQ(popup->_coinsCounter->labelText->Text(), std::to_string(coins));
        EXPECT_EQ(popup->_shovelsCounter->Text(), "56");
        EXPECT_FALSE(popup->_currencyCountersPanel->ActiveSelf());
        popup->Hide(false);
        Run(0.5);
        // Moves the balance to 1235 and then 1236, so a counter still showing the previous
        // showing's number fails.
        ++coins;
    }
}

} // namespace
} // namespace Corvella::Tillora::Presentation
