/*
 * Runs the design points bar through whole showings, from opening and marker placement to
 * milestone rewards and the start of a new period. The milestone placement, the bar-completed
 * message, the fake feature and the reward popup all write into one journal, so a test can compare
 * the order of events across them. A typical test sets the maximum and points on the feature,
 * opens the bar, waits out the fill delay and empties the journal. It then changes the feature's
 * points, tells the bar and steps frames by hand before it reads the journal and the views. The
 * feature has to be changed before the bar is told, since the two share that state.
 */
#include "tasks/choices/ChoicesPopupDesignPoints.h"
#include "tasks/choices/DesignPointsLayouts.h"
#include "tasks/choices/ImageStateSwitcher.h"

#include "rewards/DesignMasterInfoView.h"

#include "tasks/choices/DesignPointsFakes.h"
#include "ui/effects/EffectTestSupport.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "platform/animation/engine/AnimatorComponent.h"
#include "platform/ui/Button.h"
#include "player/tools/ProductMessages.h"
#include "support/BuildPaths.h"
#include "ui/popups/framework/PopupLayouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using Engine::GameObject;
using Testing::FakeDesignPointsFeature;

class BarCompletedProbe final : public IRecipient<DesignPointsBarCompletedMessage> {
public:
    explicit BarCompletedProbe(std::vector<std::string>& journal) : journal_(journal) {}
    void Receive(DesignPointsBarCompletedMessage&) override { journal_.push_back("bar completed"); }

private:
    // Refers to the fixture's journal, so its line falls in sequence with those of the feature and
    // the popup; the journal must outlive the probe.
    std::vector<std::string>& journal_;
};

// The game's design points bar (the "DesignPointsBar" of resources/layouts/choices_popup.json) on a canvas, with a fake
// feature, a placement collection whose milestone placement writes into the journal, a messenger and the reward popup.
class DesignPointsBarTest : public Effects::Testing::EffectTest {
protected:
    DesignPointsBarTest() {
        Testing::AppCatalog();
        auto loader = Popups::PopupLayouts::CreateLoader();
        DesignPointsLayouts::Register(*loader);
        templateObject_ = loader->BuildTemplate(ShippedBarLayout());
        // The tests work on a copy; the template itself stays with the fixture until the
        // destructor.
        GameObject* live = GameObject::Instantiate(*templateObject_, canvasObject);
        live->SetActive(true);
        // The layout is resolved before a bar is opened, because marker positions derive from the
        // bar's width: 20 % of 560 is 112 and 50 % is 280.
        ui->UpdateLayout();
        bar = live->GetComponent<ChoicesPopupDesignPoints>();
        placements->AddPlacement(ChoicesPopupDesignPoints::MilestoneReachedPlacement)
            ->AddListener([this](IUiActionQueue&, PlacementArgs&) { journal.push_back("milestone"); });
        // The game's start raises "AppLoaded" first; until a first placement the queues are not stepped.
        placements->AddPlacement("AppLoaded");
        placements->Invoke("AppLoaded");
        messenger = std::make_shared<StrongReferenceMessenger>();
        MessengerExtensions::Register<DesignPointsBarCompletedMessage>(*messenger, completed);
        bar->SetServices({feature, placements, messenger});
    }
    ~DesignPointsBarTest() override { Engine::Object::DestroyImmediate(templateObject_); }

    // Finds the bar by name among the children of the root's first child, the window. A missing
    // key or child makes at() throw, while a child without a name is passed over. If no bar is
    // found the test is marked as failed and an empty object is returned, because a fatal
    // assertion cannot be used in a function that returns a value.
    static nlohmann::json ShippedBarLayout() {
        const nlohmann::json popup = Engine::UI::UILayoutLoader::ReadLayout(
            std::filesystem::path(TILLORA_RESOURCES_DIR) / "layouts" / "choices_popup.json");
        for (const nlohmann::json& child : popup.at("children").at(0).at("children")) {
            if (child.value("name", "") == "DesignPointsBar") {
                return child;
            }
        }
        ADD_FAILURE() << "choices_popup.json has no DesignPointsBar under its window";
        return nlohmann::json::object();
    }

    // Choice id 2 is fixed here and comes back in the journal as "choice 2". The first cost counts
    // in the Initial mode, the second in Change.
    ChoiceInfo Choice(std::int32_t initialCost, std::int32_t changeCost = 0) const {
        ChoiceInfo choice;
        choice.choiceID = 2;
        choice.initialCoinCost = initialCost;
        choice.changeCoinCost = changeCost;
        return choice;
    }
    // Takes an index into the campaign's items, not an item id: index 0 is journaled as item 10
    // and index 1 as item 11. The feature must hold a campaign, and an index past its end throws.
    std::shared_ptr<DesignPointsInfo> Info(std::size_t item, bool active) const {
        auto info = std::make_shared<DesignPointsInfo>(feature->campaign->Items.at(item));
        info->IsActive = active;
        return info;
    }
    // Opens the bar and waits until its markers are placed.
    void OpenAndFill() {
        bar->Open(feature->campaign, Funnel::CreateDefault());
        // The extra 0.05 s is five frames past the delay, so the markers stand when this returns.
        Run(ChoicesPopupDesignPoints::FillDelay + 0.05);
    }
    // Writes a marker as percent, points text, x position cut to a whole number, and the number of
    // its state. "20%:50@112:1" is the 20 % marker that needs 50 points, at x 112, in state 1; the
    // tables below show state 3 once a marker is reached. Renumbering ProgressGiftState therefore
    // changes the expected strings.
    std::vector<std::string> Markers() const {
        std::vector<std::string> out;
        for (const auto& [percents, marker] : bar->_pointsGift->Gifts()) {
            out.push_back(std::to_string(percents) + "%:" + marker->PointsText() + "@" +
                          std::to_string(static_cast<int>(marker->PositionX())) + ":" +
                          std::to_string(static_cast<int>(marker->State())));
        }
        return out;
    }
    // Counts the marker views in the scene rather than the entries of Gifts(), which has one
    // marker per percent. This is how duplicates and leftovers of an earlier showing are noticed.
    std::size_t MarkerObjects() const {
        return bar->_pointsGift->_parent->GetGameObject()->GetComponentsInChildren<DesignPointsGiftView>().size();
    }
    // Lists the objects whose target image carries a named material; an empty material name counts
    // as the normal look. The names are sorted so that two lists can be compared whatever the
    // order of the search.
    std::vector<std::string> Greyed() const {
        std::vector<std::string> out;
        for (ImageStateSwitcher* s : bar->GetGameObject()->GetComponentsInChildren<ImageStateSwitcher>(true)) {
            if (s->Target() != nullptr && !s->Target()->MaterialName().empty()) {
                out.push_back(s->GetGameObject()->Name());
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // Hands over the lines so far and leaves the journal empty, so the next expectation sees just
    // what happened since. The vector itself stays in place, which keeps the references held by
    // the probe and the fakes valid.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    // Frames of 10 ms for `seconds`, stepping the placement queues before each frame as the game does.
    void Run(double seconds) {
        // The small slack absorbs rounding in the summed frame times. Without it, a clock a hair
        // short of the end after the fifth frame of Run(0.05) would add a sixth.
        const double end = Now() + seconds - 1e-6;
        while (Now() < end) {
            placements->Update();
            Frame(0.01f);
        }
    }

    // Shared with the bar through SetServices: a test changes the points or the campaign here, and
    // the bar works with the changed values.
    std::shared_ptr<FakeDesignPointsFeature> feature = std::make_shared<FakeDesignPointsFeature>(journal);
    std::shared_ptr<PlacementCollection> placements = std::make_shared<PlacementCollection>();
    Testing::RewardPopupScene rewardPopups{canvasObject, journal};
    std::shared_ptr<IMessenger> messenger;
    BarCompletedProbe completed{journal};
    ChoicesPopupDesignPoints* bar = nullptr;

private:
    GameObject* templateObject_ = nullptr;
};

// The bar's markers sit at their percent of the 560-wide bar and need percent x maximum / 100 points, rounded
// up once: 20 % of 250 is 50 (not 20 x (250 / 100) = 40), 50 % of 80 is 40 (not 0), and 20 % of 99 is 20 (19.8
// points are not there at 19).
TEST_F(DesignPointsBarTest, MarkersNeedTheirPercentOfTheMaximumRoundedUpOnce) {
    struct Case {
        std::int32_t maxPoints;
        std::int32_t points;
        std::vector<std::string> markers;
        // Expected result of IsFinalGiftClaimed(), which is true while the maximum is not yet
        // reached: true at 249 of 250, false at 250.
        bool finalOpen;
    };
    const std::vector<Case> cases = {
        {250, 0, {"20%:50@112:1", "50%:125@280:2"}, true},   {250, 50, {"20%:50@112:3", "50%:125@280:2"}, true},
        {250, 249, {"20%:50@112:3", "50%:125@280:3"}, true}, {250, 250, {"20%:50@112:3", "50%:125@280:3"}, false},
        {80, 39, {"20%:16@112:3", "50%:40@280:2"}, true},    {99, 0, {"20%:20@112:1", "50%:50@280:2"}, true},
        {99, 19, {"20%:20@112:1", "50%:50@280:2"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.maxPoints) + " max, " + std::to_string(c.points) + " points");
        feature->campaign->MaxPoints = c.maxPoints;
        feature->points = c.points;
        // The same bar is opened again for the next case without a Close in between, so opening
        // has to replace the old markers by itself.
        OpenAndFill();
        EXPECT_EQ(Markers(), c.markers);
        EXPECT_EQ(bar->IsFinalGiftClaimed(), c.finalOpen);
        EXPECT_EQ(MarkerObjects(), 2u) << "a new showing keeps no marker of the one before";
    }
}

// A marker and its grant follow one rule: with a maximum of 99, 19 points leave the 20 % marker open and grant
// nothing; 20 points claim it and grant its reward, once.
TEST_F(DesignPointsBarTest, AMilestoneIsGrantedExactlyWhenItsMarkerShowsItReached) {
    feature->campaign->MaxPoints = 99;
    feature->points = 19;
    OpenAndFill();
    EXPECT_NE(bar->_pointsGift->Gifts().at(20)->State(), ProgressGiftState::Claimed) << "19.8 points are not there";
    Take();
    // The steps run in sequence on one showing and their order matters: 21 points grant nothing
    // because the step at 20 has already paid the milestone.
    for (const auto& [points, granted] : std::vector<std::pair<std::int32_t, std::vector<std::string>>>{
             {19, {}}, {20, {"milestone", "grant 20%", "shown 1=100"}}, {21, {}}}) {
        SCOPED_TRACE(points);
        feature->points = points;
        // The returned coroutine is dropped on purpose; the run goes on without a handle, as the
        // expected journal lines show.
        bar->UpdateProgress(points);
        Run(3.0);
        EXPECT_EQ(Take(), granted);
        EXPECT_EQ(bar->_pointsGift->Gifts().at(20)->State() == ProgressGiftState::Claimed, points >= 20);
    }
}

// With the feature's record of paid milestones, a marker and its grant follow the one integer rule: 82 of 250 are
// 32.8 % (the 33 % marker stays open, nothing is paid, as single precision would also say), 530 of 1000 are 53 %
// exactly (paid, where single precision says 52.999996), 299 of 1200 stay below 25 %.
TEST_F(DesignPointsBarTest, EachThresholdDecidesTheMarkerAndTheGrantTogether) {
    struct Case {
        std::int32_t maxPoints;
        std::int32_t percent;
        std::int32_t points;
        bool reached;
    };
    // The points needed are the exact product rounded up: 33 % of 250 is 82.5, so 83; 53 % of 1000
    // is 530; 25 % of 1200 is 300. The rows for 250 and 1200 stand directly on both sides of their
    // threshold.
    const Case cases[] = {
        {250, 33, 81, false},  {250, 33, 82, false},   {250, 33, 83, true},
        {1000, 53, 530, true}, {1200, 25, 299, false}, {1200, 25, 300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + " of " + std::to_string(c.maxPoints) + " at " +
                     std::to_string(c.percent) + " %");
        feature->campaign->MaxPoints = c.maxPoints;
        // One marker under test plus the final reward at 100 %, which none of the cases reaches,
        // so the bar is never completed here.
        feature->campaign->Rewards = {
            {1, c.percent, DesignPointsRewardGiftType::Blue, "", Testing::Bundle(SkuId::Coins, 100)},
            {2, 100, DesignPointsRewardGiftType::Final, "", Testing::Bundle(SkuId::Coins, 1000)},
        };
        // Gives the feature an existing but empty record, which differs from having no record at
        // all. It also wipes what the previous case paid; otherwise a milestone of the same
        // percent would count as settled.
        feature->granted.emplace();
        feature->points = 0;
        OpenAndFill();
        Take();
        feature->points = c.points;
        bar->UpdateProgress(c.points);
        Run(3.0);
        const auto journal = Take();
        // Counts the grant line alone, since a reached milestone also journals its placement and
        // its reward popup.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "grant " + std::to_string(c.percent) + "%"),
                  c.reached ? 1 : 0);
        EXPECT_EQ(bar->_pointsGift->Gifts().at(c.percent)->State() == ProgressGiftState::Claimed, c.reached);
        // The next opening draws the marker from the record: claimed exactly when paid, never paid again.
        OpenAndFill();
        Run(3.0);
        EXPECT_EQ(bar->_pointsGift->Gifts().at(c.percent)->State() == ProgressGiftState::Claimed, c.reached);
        const auto reopened = Take();
        EXPECT_EQ(std::count(reopened.begin(), reopened.end(), "grant " + std::to_string(c.percent) + "%"), 0);
        bar->Close();
    }
}

// Points saved without their gift (the game killed between the award and the grant): the next opening finds the
// milestone reached and not in the feature's record, leaves its marker open and pays it once.
TEST_F(DesignPointsBarTest, AMilestoneReachedButNotPaidIsPaidOnceAtTheNextOpening) {
    // An empty record says that nothing was paid, while 60 points lie above the 50 that the 20 %
    // milestone needs.
    feature->granted = std::vector<std::int32_t>{};
    feature->points = 60;
    bar->Open(feature->campaign, Funnel::CreateDefault());
    // Stops 0.02 s after the delay instead of the 0.05 s of OpenAndFill, to look at the bar when
    // the marker is placed but its payment has not yet claimed it.
    Run(ChoicesPopupDesignPoints::FillDelay + 0.02);
    EXPECT_NE(bar->_pointsGift->Gifts().at(20)->State(), ProgressGiftState::Claimed) << "reached, not yet paid";
    Run(3.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"milestone", "grant 20%", "shown 1=100"}));
    EXPECT_EQ(bar->_pointsGift->Gifts().at(20)->State(), ProgressGiftState::Claimed);
    bar->Close();
    // The points are unchanged at 60; the difference from the first opening is that the milestone
    // now stands in the record.
    OpenAndFill();
    Run(3.0);
    EXPECT_EQ(Take(), std::vector<std::string>{}) << "paid once";
    EXPECT_EQ(bar->_pointsGift->Gifts().at(20)->State(), ProgressGiftState::Claimed);
}

TEST_F(DesignPointsBarTest, ASecondMilestoneOfTheSamePercentIsGrantedOnceAndItsMarkerGoesWithTheShowing) {
    // Placed right behind the first 20 % reward, with 7 coins instead of 100, so the journal tells
    // which of the two was paid.
    feature->campaign->Rewards.insert(feature->campaign->Rewards.begin() + 1,
                                      {9, 20, DesignPointsRewardGiftType::Red, "", Testing::Bundle(SkuId::Coins, 7)});
    OpenAndFill();
    EXPECT_EQ(Markers(), (std::vector<std::string>{"20%:50@112:1", "50%:125@280:2"}));
    // Three views for two listed markers: the duplicate gets an object of its own but no entry in
    // Gifts(). Close must remove that one too, which a clean-up through Gifts() alone would miss.
    EXPECT_EQ(MarkerObjects(), 3u);
    Take();
    feature->points = 60;
    bar->UpdateProgress(60);
    Run(3.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"milestone", "grant 20%", "shown 1=100"}));
    bar->Close();
    EXPECT_EQ(MarkerObjects(), 0u);
}

TEST_F(DesignPointsBarTest, OpeningFillsTheBarFromThePointsBeforeTheUnseenOfferPoints) {
    // The 100 points already include the 25 from offers. The label shows the full 100 at once,
    // while the slider and the bar's own count start at 100 - 25 = 75, or 0.3 of 250.
    feature->points = 100;
    feature->fromOffers = 25;
    bar->Open(feature->campaign, Funnel::CreateDefault());
    DesignPointsProgressView& progress = *bar->_progressView;
    EXPECT_TRUE(progress._viewContainer->ActiveSelf());
    EXPECT_EQ(progress._currentPointsTMP->Text(), "100");
    EXPECT_EQ(progress._maxPointsTMP->Text(), "/250");
    EXPECT_FLOAT_EQ(progress.Progress(), 75.0f / 250.0f);
    EXPECT_EQ(bar->DesignPointsCount(), 75);
    EXPECT_EQ(bar->_timerView->TimerText(), "1:00:00");
    EXPECT_EQ(progress._rewardImageLoader.Get(), nullptr);
    EXPECT_NE(Greyed(), std::vector<std::string>{}) << "the bar starts greyed until a paid choice is tapped";

    // After the markers the offer points are animated and counted in.
    Run(ChoicesPopupDesignPoints::FillDelay + 0.4);
    EXPECT_FLOAT_EQ(progress.Progress(), 100.0f / 250.0f);
    EXPECT_EQ(bar->DesignPointsCount(), 100);
    // The offer points are used up once they have been animated, so they are not counted in a
    // second time.
    EXPECT_EQ(feature->fromOffers, 0);
}

TEST_F(DesignPointsBarTest, WithoutACampaignOrAnInitialisedFeatureTheBarStaysHidden) {
    // The first pass has a campaign but a feature that is not initialised; the second has an
    // initialised feature without a campaign. Open receives a valid campaign both times, so what
    // hides the bar is the feature's own state.
    for (const bool initialised : {false, true}) {
        SCOPED_TRACE(initialised ? "no campaign" : "feature not initialised");
        feature->initialized = initialised;
        feature->campaign = initialised ? nullptr : Testing::Campaign250();
        bar->Open(Testing::Campaign250(), Funnel::CreateDefault());
        Run(1.0);
        EXPECT_FALSE(bar->_progressView->_viewContainer->ActiveSelf());
        EXPECT_FALSE(bar->_timerView->_timerContainer->ActiveSelf());
        EXPECT_TRUE(bar->_pointsGift->Gifts().empty());
        EXPECT_TRUE(Take().empty());
    }
}

// 30 -> 120 of 250 (48 %): only the 20 % milestone fires, in order: slider to 0.2, tick, placement, reward;
// then the slider goes to 0.48.
TEST_F(DesignPointsBarTest, PointsFrom30To120Of250FireOnlyTheTwentyPercentMilestone) {
    feature->points = 30;
    OpenAndFill();
    Take();
    ChoiceInfo choice = Choice(200);
    // Item 0 brings 90 points, which takes the bar from 30 to 120. That is past the 50 of the
    // first milestone and short of the 125 of the second.
    Engine::Coroutine award = bar->AddDesignPoints(Info(0, true), choice, ChoiceSelectionMode::Initial);
    // No frame has run yet: the award is committed to the feature at the call, ahead of the
    // animation.
    EXPECT_EQ(Take(), std::vector<std::string>{"commit item 10 choice 2 price 200"});
    // Stops 0.05 s before the first leg ends, with the slider between 30 / 250 = 0.12 and the
    // milestone at 0.2. The next run of 0.1 s crosses that end.
    Run(DesignPointsProgressView::ANIMATION_TIME - 0.05);
    EXPECT_GT(bar->_progressView->Progress(), 30.0f / 250.0f);
    EXPECT_LT(bar->_progressView->Progress(), 0.2f);
    EXPECT_NE(bar->_pointsGift->Gifts().at(20)->State(), ProgressGiftState::Claimed);
    Run(0.1);
    EXPECT_NEAR(bar->_progressView->Progress(), 0.2f, 1e-4);
    EXPECT_EQ(bar->_pointsGift->Gifts().at(20)->State(), ProgressGiftState::Claimed);
    // The placement fires as the marker is claimed, but the grant is not there yet: it follows
    // after the claim animation, which the next run waits out.
    EXPECT_EQ(Take(), std::vector<std::string>{"milestone"});
    Run(DesignPointsGiftView::CLAIM_ANIMATION_TIME);
    EXPECT_EQ(Take(), (std::vector<std::string>{"grant 20%", "shown 1=100"}));
    // The second leg, from 0.2 to 120 / 250 = 0.48, starts after the reward has been shown.
    Run(DesignPointsProgressView::ANIMATION_TIME + 0.1);
    EXPECT_FALSE(award.IsRunning());
    EXPECT_NEAR(bar->_progressView->Progress(), 0.48f, 1e-4);
    EXPECT_EQ(bar->_pointsGift->Gifts().at(50)->State(), ProgressGiftState::Red);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(bar->DesignPointsCount(), 120);

    // A later run over the same milestone does not grant it again.
    Engine::Coroutine again = bar->UpdateProgress(120);
    Run(1.0);
    EXPECT_FALSE(again.IsRunning());
    EXPECT_TRUE(Take().empty());
}

TEST_F(DesignPointsBarTest, TheItemsGiftIsShownBeforeTheBarMovesAndWaitsForItsClose) {
    // Keeps the reward popup open until the test closes it, which makes the waiting visible.
    rewardPopups.popup->closeAtOnce = false;
    OpenAndFill();
    Take();
    bool done = false;
    // The Change mode charges the second cost, 150, and adds "rechoice" to the commit line. Item 1
    // brings 40 points and a gift; 40 stays below the first milestone at 50, so no other reward
    // mixes into the journal. The callback captures done by reference, so the flag has to outlive
    // the run.
    bar->AddDesignPointsThen(Info(1, true), Choice(0, 150), ChoiceSelectionMode::Change, [&done] { done = true; });
    Run(0.2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"commit item 11 choice 2 price 150 rechoice", "shown 14=5"}));
    Run(1.0);
    EXPECT_NEAR(bar->_progressView->Progress(), 0.0f, 1e-4) << "the bar waits for the gift to close";
    EXPECT_FALSE(done);
    rewardPopups.popup->Close();
    Run(0.5);
    EXPECT_TRUE(done);
    EXPECT_NEAR(bar->_progressView->Progress(), 40.0f / 250.0f, 1e-4);
}

TEST_F(DesignPointsBarTest, AFreeChoiceGreysTheBarAndEarnsNothing) {
    feature->points = 30;
    OpenAndFill();
    // The look right after opening serves as the reference for the free choice below, so the test
    // does not depend on the object names in the layout.
    const std::vector<std::string> allGreyed = Greyed();
    ASSERT_FALSE(allGreyed.empty());

    // A paid choice: the normal look, the highlight of its points and its gift.
    ChoiceInfo paid = Choice(120);
    bar->ApplyDesignPoints(*Info(1, true), paid, ChoiceSelectionMode::Initial);
    EXPECT_TRUE(Greyed().empty());
    // The highlight reaches to where the points would stand after the choice: 30 held plus 40 from
    // item 1 is 70 of 250.
    EXPECT_NEAR(bar->_progressView->Highlight(), 70.0f / 250.0f, 1e-4);
    EXPECT_TRUE(bar->_infoView->IsGiftRowShown());

    // A free one: greyed again, no highlight, no gift, and no award at commit.
    ChoiceInfo free = Choice(0, 0);
    // The same item as in the paid choice, with points and a gift of its own, so a missing
    // highlight and gift row are not due to an empty item.
    DesignPointsInfo info(feature->campaign->Items.at(1));
    bar->ApplyDesignPoints(info, free, ChoiceSelectionMode::Initial);
    EXPECT_EQ(Greyed(), allGreyed);
    EXPECT_FLOAT_EQ(bar->_progressView->Highlight(), 0.0f);
    EXPECT_FALSE(bar->_infoView->IsGiftRowShown());
    Take();
    // With nothing to award the call returns an empty coroutine, which converts to false. Callers
    // must be ready for a handle without a run behind it.
    EXPECT_FALSE(bar->AddDesignPoints(std::make_shared<DesignPointsInfo>(info), free, ChoiceSelectionMode::Initial));
    bool done = false;
    bar->AddDesignPointsThen(std::make_shared<DesignPointsInfo>(info), free, ChoiceSelectionMode::Initial,
                             [&done] { done = true; });
    EXPECT_TRUE(done) << "nothing to award ends at once";
    Run(1.0);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(feature->points, 30);
}

TEST_F(DesignPointsBarTest, CompletingTheBarGrantsTheFinalRewardOnceAndStartsANewPeriod) {
    // At 200 of 250 the milestones at 50 and 125 points count as claimed from the opening on,
    // which leaves the final gift as the one still to be earned.
    feature->points = 200;
    OpenAndFill();
    ASSERT_TRUE(bar->IsFinalGiftClaimed());
    Take();
    feature->points = 250;
    Engine::Coroutine run = bar->UpdateProgress(250);
    Run(3.0);
    EXPECT_FALSE(run.IsRunning());
    // The order is the point of this check: the final grant must precede "new period", since the
    // new period sets the bar back to 0 points, and the popup shows the reward last.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"milestone", "bar completed", "grant 100%", "new period", "shown 1=1000"}))
        << "the final gift is paid before the bar empties";
    // The bar opens again for the new period: its markers from 0 points.
    Run(ChoicesPopupDesignPoints::FillDelay + 0.1);
    EXPECT_EQ(Markers(), (std::vector<std::string>{"20%:50@112:1", "50%:125@280:2"}));
    EXPECT_EQ(bar->_progressView->_currentPointsTMP->Text(), "0");

    // Completed again before the markers were placed: no second final reward.
    feature->points = 250;
    bar->Close();
    bar->UpdateProgress(250);
    Run(3.0);
    // Just the final grant is counted; other lines may appear without failing the test.
    const auto after = Take();
    EXPECT_EQ(std::count(after.begin(), after.end(), "grant 100%"), 0);
}

TEST_F(DesignPointsBarTest, PointsBoughtWhileTheBarShowsAnimateItAndFireTheirMilestones) {
    feature->points = 10;
    OpenAndFill();
    Take();
    // All 130 new points come from offers and lift the total from 10 to 140, past both 50 and 125,
    // so one run has two milestones to serve.
    feature->points = 140;
    feature->fromOffers = 130;
    bar->OnItemAwarded(SkuId::Coins);
    Run(0.5);
    EXPECT_TRUE(Take().empty()) << "only design points move the bar";
    bar->OnItemAwarded(SkuId::DesignPoint);
    // The label takes the new total at once, before a frame has run; the slider follows in the
    // frames below.
    EXPECT_EQ(bar->_progressView->_currentPointsTMP->Text(), "140");
    // Long enough for three slider legs, to 0.2, 0.5 and 0.56, with a claim animation after each
    // of the first two.
    Run(4.0);
    // The milestones are served one after the other: the first reward is on show before the
    // placement of the second fires.
    EXPECT_EQ(Take(), (std::vector<std::string>{"milestone", "grant 20%", "shown 1=100", "milestone", "grant 50%",
                                                "shown 1=300"}));
    EXPECT_NEAR(bar->_progressView->Progress(), 140.0f / 250.0f, 1e-4);
    EXPECT_EQ(feature->fromOffers, 0);
}

// The explanation panel's back button plays its "out" clip and deactivates the panel when the clip has played;
// a panel without that clip closes at once.
TEST_F(DesignPointsBarTest, TheExplanationsBackButtonClosesItWhenItsOutClipHasPlayed) {
    struct Case {
        const char* name;
        float outLength;
        bool openAfterAThirdOfASecond;
    };
    for (const Case& c : {Case{"with a half-second out clip", 0.5f, true}, Case{"without an out clip", 0.0f, false}}) {
        SCOPED_TRACE(c.name);
        GameObject* panel = GameObject::Create("Explanation", canvasObject);
        // The second case gets no animator at all, so there is no clip to wait for.
        if (c.outLength > 0.0f) {
            auto* animator = panel->AddComponent<Engine::AnimatorComponent>();
            animator->GetAnimator().AddState({"idle", 30, 1, true});
            animator->GetAnimator().AddState({DesignMasterInfoView::OutState, 30, c.outLength, false});
            animator->GetAnimator().Play("idle");
        }
        auto* back = GameObject::Create("Back", panel)->AddComponent<Engine::UI::Button>();
        // The panel is inactive while the view is added and its button assigned, so the view finds
        // the button in place when the panel is activated. The frame after that lets it start
        // before the press.
        panel->SetActive(false);
        auto* view = panel->AddComponent<DesignMasterInfoView>();
        view->_backButton.Reset(back);
        panel->SetActive(true);
        Frame(0.01f);
        back->Press();
        // At 0.3 s the half-second clip is still playing and the panel must be open; the second
        // run reaches 0.6 s, past its end. Without a clip the panel is already closed at the first
        // check.
        Run(0.3);
        EXPECT_EQ(panel->ActiveSelf(), c.openAfterAThirdOfASecond);
        Run(0.3);
        EXPECT_FALSE(panel->ActiveSelf());
    }
}

} // namespace
} // namespace Corvella::Tillora
