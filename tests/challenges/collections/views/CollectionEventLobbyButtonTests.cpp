// The lobby's collection event button on the headless UI over the real features and a manual clock: hidden in each
// state without a showable event, the timer or "Collect" with the rewards waiting, the last-chance ribbon and the
// offline look, a won level's items held back until the return to the lobby flies them in and fills the bar
// milestone by milestone, and what a press opens.

#include "challenges/collections/views/CollectionEventLobbyButton.h"

#include "challenges/collections/CollectionsTestSupport.h"
#include "platform/engine/EngineTestSupport.h"

#include "framework/common/DateTimeUtility.h"
#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

using namespace std::chrono_literals;

// Swaps the first occurrence only. When `from` is missing, find gives npos and replace throws
// std::out_of_range, so a test config whose text has changed, even in its spaces or line breaks,
// stops the run instead of quietly leaving the config as it was.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// Milestones of 10 and 5 items.
const std::string TenAndFiveConfig =
    Replaced(EventsTestConfig,
             R"("m":[{"t":3,"r":{"skus":[1,50]},"ir":[1,1,2,1]},{"t":3,"r":{"skus":[1,100]},"ir":[3,1,4,1,6,1]},
        {"t":2,"r":{"skus":[46,1]},"ir":[5,1,6,1,1,1]}])",
             R"("m":[{"t":10,"r":{"skus":[1,50]},"ir":[1,1]},{"t":5,"r":{"skus":[1,100]},"ir":[2,1]}])");

// Builds the button by hand in the constructor, so that it serves both as a gtest fixture and as
// the base of local structs that give each table case its own engine and world. gtest calls SetUp
// and TearDown only on fixtures it runs itself, so what a case needs has to be ready once the
// constructor returns.
class EventButtonFixture : public Engine::Testing::EngineTest {
public:
    explicit EventButtonFixture(const std::string& events = EventsTestConfig) : world(AlbumTestConfig, events.c_str()) {
        world.Start();
        Engine::GameObject* lobby = Engine::GameObject::Create("Lobby");
        Engine::GameObject* button = Engine::GameObject::Create("CollectionEventButton", lobby);
        view = button->AddComponent<CollectionEventLobbyButtonView>();
        const auto label = [button](const char* name) {
            return Engine::GameObject::Create(name, button)->AddComponent<Engine::UI::TextLabel>();
        };
        view->_button.Reset(button->AddComponent<Engine::UI::Button>());
        view->_icon.Reset(button->AddComponent<Engine::UI::Image>());
        view->_progressBar.Reset(Engine::GameObject::Create("Bar", button)->AddComponent<Engine::UI::Slider>());
        view->_titleText.Reset(label("Title"));
        view->_progressText.Reset(label("Progress"));
        view->_timerText.Reset(label("Timer"));
        Engine::GameObject* badge = Engine::GameObject::Create("Badge", button);
        view->_rewardBadge.Reset(badge);
        // The count hangs under the badge, as the fly text does under the fly object, so switching
        // the parent off hides both.
        view->_rewardsCount.Reset(Engine::GameObject::Create("Count", badge)->AddComponent<Engine::UI::TextLabel>());
        Engine::GameObject* fly = Engine::GameObject::Create("Fly", button);
        view->_flyObject.Reset(fly);
        view->_flyText.Reset(Engine::GameObject::Create("Text", fly)->AddComponent<Engine::UI::TextLabel>());
        // Starts hidden, so that a later active fly object can only come from a showing that has
        // begun.
        fly->SetActive(false);
        view->_lastChanceBadge.Reset(Engine::GameObject::Create("LastChance", button));
        view->_offlineView.Reset(Engine::GameObject::Create("Offline", button));
        controller = lobby->AddComponent<CollectionEventLobbyButtonController>();
        controller->view.Reset(view);
        CollectionEventLobbyButtonServices services;
        services.Feature = world.events;
        services.Messenger = world.messenger;
        // Plain seconds in place of a formatted time, which lets a test compare the exact time
        // left.
        services.TimerText = [](std::chrono::seconds left) { return "left " + std::to_string(left.count()); };
        // Reads the flag at the moment of the press, so a test can change `busy` after the
        // binding.
        services.IsBusy = [this] { return busy; };
        services.ShowNoConnection = [this] { opened.push_back("no connection"); };
        // Records the funnel's trigger, which shows that the press handed its own funnel on to the
        // reward chain.
        services.OpenMilestoneRewards = [this](std::shared_ptr<CollectionEventsCampaign>, FunnelPtr funnel) {
            opened.push_back("rewards " + funnel->Trigger().value_or(""));
        };
        services.OpenCollection = [this](std::shared_ptr<CollectionsCampaign> collection, FunnelPtr) {
            opened.push_back("collection " + collection->LocalizedName());
        };
        // Comes last, once the world runs and the view's references are set: binding already fills
        // the view, and the first tests read its texts without calling UpdateState.
        controller->Bind(std::move(services));
    }
    // The bound callbacks capture this fixture, and the services hold the world's feature and
    // messenger. The members are destroyed before the EngineTest base, so the controller has to
    // let go of them here.
    ~EventButtonFixture() override { controller->Bind({}); }

    // Items a won level commits.
    void WinLevelWith(std::int32_t items) {
        // Unlike AddItemsCounted, which the next refresh shows, items committed through a level's
        // transaction leave the button's updates paused until ShowChangedProgressAsync has run.
        const auto event = world.Event();
        const auto level = event->Transactions().BeginTransaction("Level", world.MakeFunnel());
        event->AddItems(items, "Level", world.MakeFunnel());
        level->Commit();
    }
    bool Shown() const { return view->GetGameObject()->ActiveSelf(); }
    float Bar() const { return view->_progressBar->Value(); }
    std::string Timer() const { return view->_timerText->Text(); }

    CollectionsWorld world;
    CollectionEventLobbyButtonView* view = nullptr;
    CollectionEventLobbyButtonController* controller = nullptr;
    bool busy = false;
    std::vector<std::string> opened;
};

class CollectionEventButtonTest : public EventButtonFixture {};

// One way to have nothing to show. `setUp` is null when the config alone brings the state about;
// otherwise it changes the world after the button is bound.
struct HiddenCase {
    const char* name;
    std::string events;
    std::function<void(CollectionsWorld&)> setUp;
};

// (An event without milestones never starts: the button's own check of a missing milestone is not reachable here.)
TEST(CollectionEventButton, IsHiddenInEachStateWithoutAShowableEvent) {
    // The pause has to be in the config before the case's world exists, so the time comes from a
    // throwaway world, which relies on each world's clock starting at the same moment.
    const std::int64_t now = DateTimeUtility::ToUnixTimestamp(CollectionsWorld().clock->UtcNow());
    // Puts the pause, from a minute ago to an hour ahead, in front of an existing key and repeats
    // that key at the end, so its value still follows it.
    const std::string pausedNow = "\"pause_intervals\",\"" + std::to_string(now - 60) + "," +
                                  std::to_string(now + 3600) + "\",\"items_in_level_count\"";
    const std::vector<HiddenCase> cases = {
        {"no event", R"({"sg":1,"s":[0],"c":[]})", nullptr},
        {"collected", EventsTestConfig,
         [](CollectionsWorld& w) {
             // 8 items fill the three milestones of 3, 3 and 2, so after the collection no
             // milestone is left to show.
             w.Event()->AddItemsCounted(8, {}, w.MakeFunnel());
             std::vector<CollectionEventsReward> rewards;
             w.Event()->TryCollectReward(w.MakeFunnel(), rewards);
         }},
        {"expired", EventsTestConfig, [](CollectionsWorld& w) { w.clock->Advance(8 * 24h); }},
        {"paused by interval", Replaced(EventsTestConfig, "\"items_in_level_count\"", pausedNow), nullptr},
    };
    for (const auto& c : cases) {
        struct Case : EventButtonFixture {
            explicit Case(const std::string& events) : EventButtonFixture(events) {}
            void TestBody() override {}
        } fixture(c.events);
        if (c.setUp) {
            c.setUp(fixture.world);
        }
        fixture.controller->UpdateState();
        EXPECT_FALSE(fixture.Shown()) << c.name;
        // A campaign that is still active proves that its state hides the button, not a config
        // that failed to produce an event.
        if (std::string(c.name) != "no event") {
            EXPECT_NE(fixture.world.events->ActiveCampaign(), nullptr) << "the state is the campaign's: " << c.name;
        }
    }
}

TEST_F(CollectionEventButtonTest, ShowsTheTimeUntilThePauseThenCollectWithTheRewardsWaiting) {
    EXPECT_TRUE(Shown());
    EXPECT_EQ(view->_titleText->Text(), "Garden");
    EXPECT_EQ(Timer(), "left 604800") << "the event's seven days, without a pause";
    EXPECT_TRUE(view->IconUrl().ends_with("collections/garden/token.png")) << view->IconUrl();
    EXPECT_FALSE(view->_rewardBadge->ActiveSelf());
    EXPECT_EQ(view->_progressText->Text(), "0/3");
    // An empty bar stands at 0.1 and a full one at 0.9, so the slider's value is not the plain
    // share of items.
    EXPECT_NEAR(Bar(), 0.1f, 1e-5f);

    // 6 items fill the first two milestones of 3 each, hence the count of 2 on the badge.
    world.Event()->AddItemsCounted(6, {}, world.MakeFunnel());
    controller->UpdateState();
    EXPECT_EQ(Timer(), "Collect");
    EXPECT_TRUE(view->_rewardBadge->ActiveSelf());
    EXPECT_EQ(view->_rewardsCount->Text(), "2") << "two milestones wait";
    EXPECT_EQ(world.Event()->LastSeenProgress(), world.Event()->Progress()) << "a refresh marks the gain seen";
}

TEST(CollectionEventButton, TheLastChanceRibbonShowsOnlineOnly) {
    struct Case : EventButtonFixture {
        Case()
            : EventButtonFixture(Replaced(EventsTestConfig, "\"items_in_level_count\"",
                                          "\"last_chance\",\"1\",\"items_in_level_count\"")) {}
        void TestBody() override {}
    } fixture;
    // The second online round checks that the ribbon comes back and the offline look goes away
    // again.
    for (const bool offline : {false, true, false}) {
        fixture.world.events->SetPaused(offline);
        fixture.controller->UpdateState();
        EXPECT_EQ(fixture.view->_lastChanceBadge->ActiveSelf(), !offline) << offline;
        EXPECT_EQ(fixture.view->_offlineView->ActiveSelf(), offline) << offline;
    }
}

class TenAndFiveButtonTest : public EventButtonFixture {
protected:
    TenAndFiveButtonTest() : EventButtonFixture(TenAndFiveConfig) {}
};

// 8 of milestone 0's 10 seen, then a won level brings 3: the refresh leaves the bar at 8/10 until the return to
// the lobby, where "+3" flies in, the bar fills milestone 0 to its end, jumps to 0 and fills milestone 1 to 1/5.
TEST_F(TenAndFiveButtonTest, AWonLevelsItemsFlyInAndFillTheBarMilestoneByMilestone) {
    world.Event()->AddItemsCounted(8, {}, world.MakeFunnel());
    controller->UpdateState();
    ASSERT_EQ(view->_progressText->Text(), "8/10");
    WinLevelWith(3);
    EXPECT_TRUE(controller->IsUpdatePaused());
    // Lets frames pass, so that a refresh running with them would show up as a changed text.
    Frames(15);
    EXPECT_EQ(view->_progressText->Text(), "8/10") << "held back until the return to the lobby";
    EXPECT_LT(world.Event()->LastSeenProgress().Value(), world.Event()->Progress().Value());

    auto shown = controller->ShowChangedProgressAsync();
    EXPECT_FALSE(shown.IsCompleted());
    EXPECT_TRUE(view->_flyObject->ActiveSelf());
    EXPECT_EQ(view->_flyText->Text(), "+3");
    // The flight starts from the progress last seen, not from the new total of 11.
    EXPECT_NEAR(Bar(), CollectionEventLobbyButtonView::BarValue(8, 10), 1e-5f);

    std::vector<float> bars;
    // Gives the animation at most 40 × 0.05 = 2 s, so one that never ends fails the assertion
    // below instead of hanging the test.
    for (int frame = 0; frame < 40 && !shown.IsCompleted(); ++frame) {
        Frame(0.05f);
        bars.push_back(Bar());
    }
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_NEAR(*std::max_element(bars.begin(), bars.end()), 0.9f, 1e-5f) << "milestone 0 filled to its end";
    // Looks for a drop of more than 0.5 between two neighbouring frames. Only the restart from 0.9
    // to near 0.1 is that large; a bar that slid back slowly would not pass.
    EXPECT_NE(std::adjacent_find(bars.begin(), bars.end(), [](float a, float b) { return b < a - 0.5f; }), bars.end())
        << "the bar jumps back from the full milestone 0";
    EXPECT_NEAR(Bar(), CollectionEventLobbyButtonView::BarValue(1, 5), 1e-5f);
    EXPECT_EQ(view->_progressText->Text(), "1/5");
    EXPECT_FALSE(controller->IsUpdatePaused());
    EXPECT_EQ(world.Event()->LastSeenProgress(), world.Event()->Progress());
    EXPECT_EQ(controller->MilestoneSteps(*world.Event()), (std::vector<CollectionEventBarStep>{{1, 5}}))
        << "seen: the next showing starts at the current milestone";
}

TEST_F(TenAndFiveButtonTest, TheStepsRunFromTheMilestoneLastSeen) {
    struct Step {
        std::int32_t seenItems;
        std::int32_t items;
        std::vector<CollectionEventBarStep> steps;
    };
    // With 8 seen and 11 now, the first milestone fills to 10 of 10 and the remaining 1 goes to
    // the second, 1 of 5. With exactly 10 seen the full milestone is not played again: 12 gives
    // just 2 of 5.
    for (const auto& c : {Step{0, 3, {{3, 10}}}, Step{8, 11, {{10, 10}, {1, 5}}}, Step{0, 12, {{10, 10}, {2, 5}}},
                          Step{10, 12, {{2, 5}}}}) {
        struct Case : EventButtonFixture {
            Case() : EventButtonFixture(TenAndFiveConfig) {}
            void TestBody() override {}
        } fixture;
        fixture.world.Event()->AddItemsCounted(c.seenItems, {}, fixture.world.MakeFunnel());
        // Draws the line between seen and new items; without it the steps would start from 0 in
        // each case.
        fixture.world.Event()->SetProgressViewed();
        fixture.world.Event()->AddItemsCounted(c.items - c.seenItems, {}, fixture.world.MakeFunnel());
        EXPECT_EQ(CollectionEventLobbyButtonController::MilestoneSteps(*fixture.world.Event()), c.steps)
            << c.seenItems << " seen, " << c.items << " now";
    }
}

TEST_F(CollectionEventButtonTest, DisablingTheButtonEndsAPendingAnimation) {
    WinLevelWith(2);
    auto shown = controller->ShowChangedProgressAsync();
    ASSERT_FALSE(shown.IsCompleted());
    // No frame runs between this and the checks, so switching the object off must itself complete
    // the task and lift the pause; otherwise whoever awaits the showing would wait on.
    controller->GetGameObject()->SetActive(false);
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_FALSE(controller->IsUpdatePaused());
}

TEST_F(CollectionEventButtonTest, NothingToShowCompletesAtOnce) {
    EXPECT_TRUE(controller->ShowChangedProgressAsync().IsCompleted());
    // Disabled before the level is won, so there are new items and only the hidden view can be the
    // reason for completing at once.
    view->SetEnabled(false);
    WinLevelWith(2);
    EXPECT_TRUE(controller->ShowChangedProgressAsync().IsCompleted()) << "a hidden button shows nothing";
}

// Offline a press shows the no-connection popup and nothing else; otherwise a waiting reward opens the reward
// chain, else the event's collection, each followed by the icon click; a press while the placements are busy does
// nothing.
TEST_F(CollectionEventButtonTest, APressOpensWhatTheEventOffers) {
    world.events->SetPaused(true);
    view->Pressed().Raise();
    EXPECT_EQ(opened, std::vector<std::string>{"no connection"});
    world.events->SetPaused(false);
    opened.clear();
    // Drops what was sent so far, so the count below covers only the presses made online.
    world.sent->sent.clear();

    view->Pressed().Raise();
    // Fills the first milestone, so the busy press has a reward to open and its silence is due to
    // `busy` alone.
    world.Event()->AddItemsCounted(3, {}, world.MakeFunnel());
    busy = true;
    view->Pressed().Raise();
    busy = false;
    view->Pressed().Raise();
    EXPECT_EQ(opened, (std::vector<std::string>{"collection Garden", "rewards button_clicked"}));
    std::size_t clicks = 0;
    for (const auto& line : world.sent->sent) {
        clicks += line.find("icon_clicked") != std::string::npos ? 1 : 0;
    }
    // Three presses were made online and two opened something; the busy one sends no click either.
    EXPECT_EQ(clicks, 2u);
}

} // namespace
} // namespace Corvella::Tillora::Testing
