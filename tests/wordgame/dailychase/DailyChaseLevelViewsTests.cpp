// The chase level's views the plugin drives: the bar's updates that wait for its view, its milestones and their
// claimed look, the bees flying onto the bar from a pool that grows, the next bee shown 0.5 s after a collect
// (only the last of several), the hive or the piggy's place, the free bees' timing, and the campaign's bee
// picture.

#include "wordgame/dailychase/DailyChaseController.h"
#include "wordgame/dailychase/DailyChaseLevelButton.h"
#include "wordgame/dailychase/DailyChaseLevelProgress.h"

#include "wordgame/screen/CellItemViews.h"
#include "wordgame/screen/WordBoardCell.h"

#include "platform/engine/Transform.h"
#include "platform/ui/TextLabel.h"

#include "platform/frontend/ScreenReader.h"

#include "framework/core/SynchronizationContext.h"
#include "support/AnsweredImages.h"
#include "ui/popups/framework/PopupTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {
namespace {

constexpr std::uint16_t ChaseCoinsSku = 1;
constexpr std::uint16_t ChaseBombSku = 7;

// The two milestones differ on purpose: the first has one SKU and the second has two, which makes
// it a chest. With 7 bees the first lies at 3.5, so 3 bees miss it and 4 pass it.
std::vector<DailyChaseBarMilestone> ChaseMilestones() {
    return {{.percentage = 50, .reward = {SkuItem(ChaseCoinsSku, 50)}},
            {.percentage = 100, .reward = {SkuItem(ChaseCoinsSku, 150), SkuItem(ChaseBombSku, 1)}}};
}

// The campaign as the level flow hands it over; the bar reads its milestones through the services.
class ChaseViewsCampaign final : public IDailyChaseCampaign {
public:
    bool IsLevelDataLoaded() const override { return true; }
    std::int32_t CollectedItemsCount() const override { return 0; }
    // The same 7 that the tests pass to the bar as its maximum.
    std::int32_t MaxItemsToCollect() const override { return 7; }
    // Nothing to do here: the tests hand the counts straight to the controller and the bar.
    void ResetCollectedItems(std::int32_t, std::int32_t) override {}
    void CollectItem() override {}
    std::int32_t FreeBeesAmount() const override { return 3; }
    std::string LevelFileName() const override { return "0"; }
    void UnlockMilestonesExtraReward() override {}
};

// Fixture that builds board cells by hand and controllers over fake services, and counts how often
// the free bees are offered.
class DailyChaseLevelViewsTest : public Popups::Testing::PopupTest {
protected:
    // A board cell with its bee view, hidden as the cell template has it.
    WordBoardCell* Cell(const char* name) {
        // The private references are filled in directly, standing in for the bindings a cell
        // template would bring.
        Engine::GameObject* go = Engine::GameObject::Create(name, canvasObject);
        go->AddComponent<Engine::UI::RectTransform>();
        auto* cell = go->AddComponent<WordBoardCell>();
        Engine::GameObject* bee = Engine::GameObject::Create("DailyChaseItem", go);
        bee->AddComponent<Engine::UI::RectTransform>();
        auto* item = bee->AddComponent<DailyChaseItemController>();
        item->_itemImage.Reset(bee->AddComponent<Engine::UI::Image>());
        // Starts hidden, so a bee that shows later was shown by the code under test.
        bee->SetActive(false);
        cell->_dailyChaseItemController.Reset(item);
        return cell;
    }
    static bool BeeShown(const WordBoardCell* cell) {
        return cell->GetDailyChaseItemController()->GetGameObject()->ActiveSelf();
    }

    // The two flags are fixed for the life of the controller, while the offer callback counts into
    // the fixture, which has to outlive it.
    DailyChaseController MakeController(bool canOffer = true, bool freeBees = true) {
        DailyChaseLevelViewServices views;
        views.Milestones = [](const IDailyChaseCampaign&) { return ChaseMilestones(); };
        views.hive.CanOffer = [canOffer] { return canOffer; };
        views.hive.FreeBeesAvailable = [freeBees] { return freeBees; };
        views.hive.OfferFreeBees = [this] { ++offers; };
        return DailyChaseController({}, std::move(views));
    }

    int offers = 0;
};

// Two updates reach the bar before it has a view, 0 to 2 and then 1 to 4. Starting at 1 and ending
// at 4 proves that the second replaced the first and was not queued behind it.
TEST_F(DailyChaseLevelViewsTest, UpdatesBeforeTheViewWaitAndOnlyTheLastIsApplied) {
    DailyChaseLevelProgressController bar;
    bar.InitProgressBar(ChaseMilestones());
    bar.UpdateProgress(7, 0, 2, false, 0.2f);
    bar.UpdateProgress(7, 1, 4, true, 0.2f);
    // Kept apart from the waiting progress, with a pending flag of its own, so a progress update
    // does not overwrite it.
    bar.UnlockAdditionalReward();
    EXPECT_TRUE(bar.HasPendingState());
    EXPECT_TRUE(bar.HasPendingFreeBeesUnlock());

    DailyChaseLevelProgressView* view = DailyChaseLevelProgressView::Create(*canvasObject);
    // Giving the bar its view applies both waiting states and clears both flags.
    bar.SetView(view);
    EXPECT_FALSE(bar.HasPendingState());
    EXPECT_FALSE(bar.HasPendingFreeBeesUnlock());
    EXPECT_EQ(view->SliderMax(), 7.0f);
    EXPECT_EQ(view->SliderValue(), 1.0f) << "the last update's start";
    ASSERT_EQ(view->IconCount(), 2u) << "milestones placed once the view is there";

    // Still inside the 0.2 s delay that the update asked for.
    Run(0.1);
    EXPECT_EQ(view->SliderValue(), 1.0f) << "the 0.2 s delay";
    EXPECT_EQ(view->CoinPilesShown(), 1u) << "the first coin pile at once, the next 0.2 s later";
    // 1.4 s in all covers the delay and the move after it.
    Run(1.3);
    EXPECT_FLOAT_EQ(view->SliderValue(), 4.0f);
    EXPECT_FLOAT_EQ(view->FilledShare(), 4.0f / 7.0f) << "the fill as wide as the value";
    EXPECT_EQ(view->CoinPilesShown(), 2u);
    // 4 of 7 passes 50 %, not 100 %.
    EXPECT_TRUE(view->Icon(0)->IsClaimed());
    EXPECT_FALSE(view->Icon(1)->IsClaimed());
    EXPECT_TRUE(view->Icon(0)->vSign->ActiveSelf());
    EXPECT_FALSE(view->Icon(1)->vSign->ActiveSelf());
    EXPECT_EQ(view->Icon(0)->icon->GetColor().r, 1.0f) << "claimed white";
    EXPECT_EQ(view->Icon(1)->icon->GetColor().r, 0.5f) << "not claimed grey";
}

// A milestone's check mark scales in once, when the icon turns claimed: from nothing, after 0.2 s, to full size
// 0.33 s later, fading in meanwhile; a later move of the bar leaves a claimed icon's check as it is.
TEST_F(DailyChaseLevelViewsTest, TheCheckMarkScalesInOnceWhenItsMilestoneIsClaimed) {
    DailyChaseLevelProgressView* view = DailyChaseLevelProgressView::Create(*canvasObject);
    view->PlaceMilestones(ChaseMilestones());
    // Both helpers look the icon up on each call, so they read its state at that moment.
    const auto checkScale = [view](std::size_t icon) {
        return view->Icon(icon)->vSign->GetTransform()->LocalScale().x;
    };
    const auto checkAlpha = [view](std::size_t icon) {
        return view->Icon(icon)->vSign->GetComponent<Engine::UI::TextLabel>()->GetColor().a;
    };
    // No delay this time, so the times below count from the start of the move.
    view->SetupProgressStateAnimated(7, 0, 4, 0);
    // The icon is claimed by now, but its check is still in its 0.2 s wait. If the claim falls at
    // about 1.0 s, the check grows from 1.2 s to 1.53 s; the samples at 1.3 s and 1.7 s then fall
    // in the middle of the growth and after it.
    Run(1.05);
    ASSERT_TRUE(view->Icon(0)->IsClaimed());
    EXPECT_TRUE(view->Icon(0)->vSign->ActiveSelf());
    EXPECT_EQ(checkScale(0), 0.0f) << "0.2 s before it grows";
    EXPECT_LT(checkAlpha(0), 1.0f) << "fading in";
    Run(0.25);
    EXPECT_GT(checkScale(0), 0.0f);
    EXPECT_LT(checkScale(0), 1.0f);
    Run(0.4);
    EXPECT_EQ(checkScale(0), 1.0f);
    EXPECT_EQ(checkAlpha(0), 1.0f) << "opaque";

    // The second move reaches only the 100 % milestone anew. The first check must stay at full
    // size, where a replay would set it back to zero.
    view->SetupProgressStateAnimated(7, 4, 7, 0);
    Run(1.05);
    ASSERT_TRUE(view->Icon(1)->IsClaimed());
    EXPECT_EQ(checkScale(0), 1.0f) << "claimed before: not again";
    EXPECT_EQ(checkScale(1), 0.0f) << "the newly claimed one scales in";
    Run(0.6);
    EXPECT_EQ(checkScale(1), 1.0f);
    EXPECT_EQ(checkAlpha(1), 1.0f);
}

TEST_F(DailyChaseLevelViewsTest, AnInstantStateSetsTheBarAtOnceAndClaimsWhatItReaches) {
    DailyChaseLevelProgressView* view = DailyChaseLevelProgressView::Create(*canvasObject);
    view->PlaceMilestones(ChaseMilestones());
    // A move under way is dropped.
    view->SetupProgressStateAnimated(7, 0, 7, 0);
    struct Case {
        std::int32_t current;
        bool first;
        bool last;
    };
    // The counts go up and then down, so claims must also be taken back: 7 claims both, 2 claims
    // none, and 3 of 7 is about 43 %, still short of 50 %.
    for (const Case& c : {Case{4, true, false}, Case{7, true, true}, Case{2, false, false}, Case{3, false, false}}) {
        SCOPED_TRACE(c.current);
        view->SetupProgressStateInstantly(7, c.current, false);
        EXPECT_EQ(view->SliderValue(), static_cast<float>(c.current));
        EXPECT_EQ(view->Icon(0)->IsClaimed(), c.first);
        EXPECT_EQ(view->Icon(1)->IsClaimed(), c.last);
    }
    // Longer than the dropped move would have taken, so a survivor would show in the value.
    Run(1.5);
    EXPECT_EQ(view->SliderValue(), 3.0f) << "the animated move was dropped";
    EXPECT_FALSE(view->Icon(0)->IsClaimed());
}

// The number of SKUs in the reward decides the look: one SKU shows itself with its amount, more
// than one shows a chest. The position is the percentage as a share of the bar, so 50 gives 0.5.
TEST_F(DailyChaseLevelViewsTest, AOneSkuMilestoneShowsItsSkuAndALargerOneAChest) {
    DailyChaseLevelProgressView* view = DailyChaseLevelProgressView::Create(*canvasObject);
    view->PlaceMilestones(ChaseMilestones());
    ASSERT_EQ(view->IconCount(), 2u);
    EXPECT_FALSE(view->Icon(0)->IsChest());
    ASSERT_TRUE(view->Icon(0)->Sku().has_value());
    EXPECT_EQ(view->Icon(0)->Sku()->Sku, ChaseCoinsSku);
    EXPECT_EQ(view->Icon(0)->amount->Text(), "50");
    EXPECT_FLOAT_EQ(view->IconPosition(0), 0.5f);
    EXPECT_TRUE(view->Icon(1)->IsChest());
    EXPECT_FLOAT_EQ(view->IconPosition(1), 1.0f);

    // Only the chest takes a press: it shows its reward's tooltip over it, which stays until pressed itself.
    EXPECT_EQ(view->Icon(0)->GetGameObject()->GetComponent<Engine::UI::Button>(), nullptr);
    auto* chest = view->Icon(1)->GetGameObject()->GetComponent<Engine::UI::Button>();
    ASSERT_NE(chest, nullptr);
    EXPECT_FALSE(view->IsChestTooltipShown());
    chest->OnClick().Invoke();
    ASSERT_TRUE(view->IsChestTooltipShown());
    // One line per item, in the order of the reward.
    EXPECT_EQ(view->ChestTooltipText(), "+150 Coins\n+1 BombH");
    // The tooltip takes the chest's own position, compared here in x and y.
    const Engine::Vector3 at = view->ChestTooltip()->GetTransform()->Position();
    const Engine::Vector3 over = view->Icon(1)->GetGameObject()->GetTransform()->Position();
    EXPECT_FLOAT_EQ(at.x, over.x);
    EXPECT_FLOAT_EQ(at.y, over.y);
    Run(5.0);
    EXPECT_TRUE(view->IsChestTooltipShown()) << "no auto-close";
    // The tooltip carries its own button, and pressing that is what closes it.
    view->ChestTooltip()->GetComponent<Engine::UI::Button>()->OnClick().Invoke();
    EXPECT_FALSE(view->IsChestTooltipShown());
}

// A text screen reads the bar as the player sees it, one line of the count and each milestone's share and reward
// with its check once passed, and lists nothing to press on it (it is no slider a player moves).
TEST_F(DailyChaseLevelViewsTest, ATextScreenReadsTheBarAsItsCountAndMilestones) {
    // Both rewards are plain coins, so these rows test the count and the check marks apart from
    // the listing of a chest's items.
    const std::vector<DailyChaseBarMilestone> coinsOnly = {
        {.percentage = 50, .reward = {SkuItem(ChaseCoinsSku, 50)}},
        {.percentage = 100, .reward = {SkuItem(ChaseCoinsSku, 150)}}};
    struct Case {
        const char* what;
        std::vector<DailyChaseBarMilestone> milestones;
        std::int32_t from;
        std::int32_t to;
        const char* line;
    };
    // 3 of 7 is about 43 % and earns no check, 4 of 7 is about 57 % and earns the first, and 7 of
    // 7 earns both.
    const std::vector<Case> cases = {
        {"a new level", coinsOnly, 0, 0, "Bees 0/7 \u00b7 50% 50 coins \u00b7 100% 150 coins"},
        {"short of the first milestone", coinsOnly, 0, 3, "Bees 3/7 \u00b7 50% 50 coins \u00b7 100% 150 coins"},
        {"the first passed", coinsOnly, 3, 4, "Bees 4/7 \u00b7 50% 50 coins \u2713 \u00b7 100% 150 coins"},
        {"both passed", coinsOnly, 4, 7, "Bees 7/7 \u00b7 50% 50 coins \u2713 \u00b7 100% 150 coins \u2713"},
        {"a chest lists its items", ChaseMilestones(), 0, 0,
         "Bees 0/7 \u00b7 50% 50 coins \u00b7 100% 150 coins, 1 bombh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row has an owner of its own, destroyed at the end of the row. The reader goes over
        // the whole UI, so a bar left behind would add a second line with "Bees".
        Engine::GameObject* owner = Rect("ChaseBarOwner", nullptr, {0, 0}, {1000, 2000})->GetGameObject();
        DailyChaseLevelProgressView* view = DailyChaseLevelProgressView::Create(*owner);
        view->PlaceMilestones(c.milestones);
        view->SetupProgressStateAnimated(7, c.from, c.to, 0);
        // Lets the move finish, so the text is read from the bar at rest.
        Run(1.1);
        const Engine::Frontend::ScreenView screen = Engine::Frontend::ScreenReader::Read(*ui);
        std::vector<std::string> bars;
        for (const std::string& line : screen.lines) {
            if (line.find("Bees") != std::string::npos) {
                bars.push_back(line);
            }
        }
        // Exactly one line: the bar must be neither missing nor split into its labels.
        ASSERT_EQ(bars.size(), 1u) << ::testing::PrintToString(screen.lines);
        // The screen's line may hold more around the bar's text, so it is searched here; the
        // view's own text is compared exactly below.
        EXPECT_NE(bars.front().find(c.line), std::string::npos) << bars.front();
        EXPECT_EQ(bars.front().find('['), std::string::npos) << "nothing to press: " << bars.front();
        EXPECT_EQ(view->BarText(), c.line);
        // The bar must also be missing from the list of actions, not just look unpressable in its
        // line.
        for (const auto& action : screen.actions) {
            EXPECT_EQ(action.text.find("Bees"), std::string::npos) << action.text;
        }
        Engine::Object::DestroyImmediate(owner);
    }
}

// Checks the order of a collect: the bee is hidden at once, a copy flies to the bar and hits it,
// and the bar moves after that.
TEST_F(DailyChaseLevelViewsTest, CollectingHidesTheBeeFliesItToTheBarAndMovesTheBarASecondLater) {
    WordBoardCell* first = Cell("First");
    WordBoardCell* second = Cell("Second");
    WordBoardCell* third = Cell("Third");
    DailyChaseController chase = MakeController();
    chase.Init(std::make_shared<ChaseViewsCampaign>());
    chase.CreateViews(*canvasObject);
    DailyChaseLevelProgressView* bar = chase.ProgressBar().View();
    ASSERT_NE(bar, nullptr);
    for (WordBoardCell* cell : {first, second, third}) {
        chase.ShowCurrentItem(cell);
        EXPECT_TRUE(BeeShown(cell));
        EXPECT_EQ(cell->GetDailyChaseItemController()->ItemSprite(), DailyChaseController::ItemSprite);
    }
    // Brings the bar to 1 before anything is collected, and the 1.3 s let that move end. A later
    // change in the value then comes from the collects.
    chase.ResetProgress(1, 7);
    Run(1.3);
    ASSERT_EQ(bar->SliderValue(), 1.0f);

    // Three bees at once, two ready: a third fly item is made and all three go back to the pool.
    chase.CollectItem(first, 7, 1, 2);
    chase.CollectItem(second, 7, 2, 3);
    chase.CollectItem(third, 7, 3, 4);
    for (WordBoardCell* cell : {first, second, third}) {
        EXPECT_FALSE(BeeShown(cell)) << "hidden at once";
    }
    // All three are in the air, so none is idle; once they land, the same three are counted as
    // idle again.
    EXPECT_EQ(bar->FlyItemCount(), 3u);
    EXPECT_EQ(bar->IdleFlyItems(), 0u);
    EXPECT_TRUE(bar->MainAnimator().IsInState("idle"));
    // Long enough for the flights, but still before the bar's own wait is over, so landing and bar
    // movement can be told apart.
    Run(0.8);
    EXPECT_TRUE(bar->MainAnimator().IsInState("hit")) << "the bar's hit as the bees land";
    EXPECT_EQ(bar->Hits(), 3);
    EXPECT_EQ(bar->IdleFlyItems(), 3u);
    EXPECT_EQ(bar->SliderValue(), 1.0f) << "the bar waits 1 s, then 0.2 s";
    // 3.3 s in all. The bar ends at 4, the last collect's count.
    Run(2.5);
    EXPECT_FLOAT_EQ(bar->SliderValue(), 4.0f);
    EXPECT_TRUE(bar->Icon(0)->IsClaimed());
}

TEST_F(DailyChaseLevelViewsTest, TheBeesShowTheCampaignsPictureOnceItArrives) {
    // No context: a load goes on inline as the test answers it.
    SynchronizationContextScope inline_{nullptr};
    auto images = std::make_shared<Testing::AnsweredImages>();
    WordBoardCell* early = Cell("Early");
    WordBoardCell* late = Cell("Late");
    {
        DailyChaseLevelViewServices views;
        views.Milestones = [](const IDailyChaseCampaign&) { return ChaseMilestones(); };
        views.Images = images;
        views.ItemImageUrl = [](const IDailyChaseCampaign&) { return std::string("https://content/chase/item.png"); };
        DailyChaseController chase({}, std::move(views));
        chase.Init(std::make_shared<ChaseViewsCampaign>());
        // Init sends exactly one request, before any bee is shown.
        ASSERT_EQ(images->requests.size(), 1u);
        EXPECT_EQ(images->requests[0]->id.Id(), DailyChaseController::ItemImageId);
        EXPECT_EQ(images->requests[0]->id.Url(), std::optional<std::string>("https://content/chase/item.png"));
        EXPECT_EQ(images->requests[0]->priority, AsyncActionPriority::Background);

        // Until it arrives a bee shows the built-in picture; on arrival the bee shown meanwhile gets it too.
        chase.ShowCurrentItem(early);
        EXPECT_EQ(early->GetDailyChaseItemController()->ItemSprite(), DailyChaseController::ItemSprite);
        // Answers the first request by hand, which lets the test look at the bee both before and
        // after the picture arrives.
        const auto reference = images->Answer(0, "campaign_bee");
        const std::string arrived = images->sprites.at(0)->CatalogName();
        EXPECT_EQ(early->GetDailyChaseItemController()->ItemSprite(), arrived);
        // A bee first shown after the arrival gets the picture directly, without another request.
        chase.ShowCurrentItem(late);
        EXPECT_EQ(late->GetDailyChaseItemController()->ItemSprite(), arrived);
        EXPECT_EQ(chase.ItemPicture(), arrived);
        // Releasing the image while the controller lives would take it away from bees still on the
        // board.
        EXPECT_EQ(reference->disposals, 0) << "held while the level screen lives";
    }

    // A campaign without a picture address asks for none.
    DailyChaseLevelViewServices views;
    views.Images = images;
    views.ItemImageUrl = [](const IDailyChaseCampaign&) { return std::string(); };
    DailyChaseController chase({}, std::move(views));
    chase.Init(std::make_shared<ChaseViewsCampaign>());
    // The count still stands at the first controller's single request, so this one sent none.
    EXPECT_EQ(images->requests.size(), 1u);
}

// The first bee would be due at 0.5 s. The second request, made at 0.2 s, replaces it and is due
// at 0.7 s: nothing shows at 0.6 s, and only the second bee shows at 0.8 s.
TEST_F(DailyChaseLevelViewsTest, OnlyTheLastPendingNextBeeShowsHalfASecondLater) {
    WordBoardCell* first = Cell("First");
    WordBoardCell* second = Cell("Second");
    DailyChaseController chase = MakeController();
    chase.CreateViews(*canvasObject);
    chase.ShowNextItem(first);
    Run(0.2);
    chase.ShowNextItem(second);
    Run(0.4);
    EXPECT_FALSE(BeeShown(second)) << "0.5 s after its own request";
    Run(0.2);
    EXPECT_TRUE(BeeShown(second));
    EXPECT_FALSE(BeeShown(first)) << "replaced before it was due";
}

// Three outcomes: free bees with an offer show the hive, no free bees show the piggy, and free
// bees that cannot be offered show neither. The second half covers hiding and bringing back a hive
// that may be offered.
TEST_F(DailyChaseLevelViewsTest, TheHiveShowsOnlyWithFreeBeesAndAnOffer) {
    struct Case {
        const char* name;
        bool canOffer;
        bool freeBees;
        bool hive;
        bool piggy;
    };
    for (const Case& c :
         {Case{"free bees and a video", true, true, true, false}, Case{"no free bees", true, false, false, true},
          Case{"no video", false, true, false, false}}) {
        SCOPED_TRACE(c.name);
        DailyChaseController chase = MakeController(c.canOffer, c.freeBees);
        chase.CreateViews(*canvasObject);
        EXPECT_EQ(chase.Hive()->IsHiveShown(), c.hive);
        EXPECT_EQ(chase.Hive()->IsPiggyShown(), c.piggy);
        // A later game's show keeps the place the set-up chose: never the hive over the piggy's place.
        chase.SetButtonViewActive(true);
        EXPECT_EQ(chase.Hive()->IsHiveShown(), c.hive);
        EXPECT_EQ(chase.Hive()->IsPiggyShown(), c.piggy);
    }
    DailyChaseController chase = MakeController();
    // Asked before there is a view, so the request has to be remembered and applied after
    // CreateViews.
    chase.SetButtonViewActive(false);
    chase.CreateViews(*canvasObject);
    Run(0.6);
    EXPECT_FALSE(chase.Hive()->IsHiveShown()) << "a hide asked before the view, 0.5 s after its view";
    EXPECT_TRUE(chase.Hive()->IsPiggyShown()) << "the piggy's place while the hive is hidden";
    chase.SetButtonViewActive(true);
    // Here the set-up had chosen the hive, so showing it again brings back the hive and not the
    // piggy.
    EXPECT_TRUE(chase.Hive()->IsHiveShown());
    EXPECT_FALSE(chase.Hive()->IsPiggyShown()) << "the hive takes its place back";
    // The press goes straight through to the offer service, once.
    chase.Hive()->OnPressed();
    EXPECT_EQ(offers, 1);
}

// A restored level with its free bees out hides the hive before its view is made; the level screen that holds the
// view is activated after it (its routines cut short), and the hive must not stay offered there.
TEST_F(DailyChaseLevelViewsTest, AHideAskedBeforeTheViewHoldsAcrossTheScreensActivation) {
    Engine::GameObject* screen = Engine::GameObject::Create("LevelScreen", canvasObject);
    screen->AddComponent<Engine::UI::RectTransform>();
    DailyChaseController chase = MakeController();
    chase.SetButtonViewActive(false);
    chase.CreateViews(*screen);
    // 0.2 s is less than the 0.5 s the hide waits for, so switching the screen off interrupts it
    // halfway. After the screen is back on, one second is more than enough for the hide to take
    // effect.
    Run(0.2);
    screen->SetActive(false);
    Run(0.2);
    screen->SetActive(true);
    Run(1);
    EXPECT_FALSE(chase.Hive()->IsHiveShown()) << "the hive offers the free bees a second time";
}

TEST_F(DailyChaseLevelViewsTest, FiveFreeBeesLeaveFrom0_4To2_0SecondsAndTheHiveHidesAt4Seconds) {
    std::vector<WordBoardCell*> cells;
    std::vector<IWordBoardCell*> targets;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        // Two lists of the same cells in the same order: the concrete ones for the checks, the
        // interface pointers for the call.
        cells.push_back(Cell(name));
        targets.push_back(cells.back());
    }
    DailyChaseController chase = MakeController();
    chase.CreateViews(*canvasObject);
    DailyChaseLevelButton* hive = chase.Hive();
    chase.ShowAdditionalItems(targets);
    // Locked at once, so the hive cannot be pressed again while its bees are out.
    EXPECT_FALSE(hive->IsInteractable());
    EXPECT_TRUE(hive->IsHiveActive());
    EXPECT_TRUE(hive->MainAnimator().IsInState("hive_active"));
    EXPECT_TRUE(hive->MainAnimator().GetBool("active"));

    // Bee i leaves at 0.4 (i + 1) s and lands 0.5 s later, showing its cell's bee.
    std::vector<double> landed(cells.size(), -1);
    double now = 0;
    while (now < 4.45) {
        Run(0.1);
        now += 0.1;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Keeps the first step at which the bee is seen; later steps leave the time alone.
            if (landed[i] < 0 && BeeShown(cells[i])) {
                landed[i] = now;
            }
        }
        // A window around 3.9 s, because adding 0.1 again and again does not give exact decimals.
        if (now > 3.85 && now < 3.95) {
            EXPECT_TRUE(hive->IsHiveActive()) << "until max(1.65, 2 x 0.4 x 5) = 4.0 s";
        }
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The loop looks once every 0.1 s, so a landing can be noticed up to one step late; the
        // remaining 0.01 allows for rounding.
        EXPECT_NEAR(landed[i], 0.4 * static_cast<double>(i + 1) + DailyChaseLevelButton::BeeFlySeconds, 0.11)
            << "bee " << i;
    }
    EXPECT_FALSE(hive->IsHiveActive());
    EXPECT_GE(hive->BeeCount(), 5u) << "three ready, two more made";
    EXPECT_FALSE(hive->MainAnimator().GetBool("active"));
    EXPECT_TRUE(hive->MainAnimator().IsInState("hide"));
    // Reaches about 5.1 s, past the 4.0 s at which the hive starts to hide plus the 0.5 s until it
    // is gone.
    Run(0.6);
    EXPECT_FALSE(hive->IsHiveShown()) << "hidden 0.5 s after its hide";
    EXPECT_EQ(hive->BeesFlying(), 0u) << "every bee back in the pool";
}

} // namespace
} // namespace Corvella::Tillora::Presentation
