// The daily chase's popups queued at the lobby: which one a return to the farm queues (the tutorial first, the
// tooltip once per UTC day as "dc_last_time_shown" keeps it, nothing off the farm or without the campaign's
// level), that it goes after everything else, and how long a late level is waited for.

#include "wordgame/dailychase/DailyChaseLobbyPopupQueue.h"

#include "placements/PlacementActionQueue.h"
#include "placements/PlacementArgs.h"
#include "placements/PlacementCollection.h"
#include "wordgame/game/LevelPopupData.h"

#include "framework/core/TimerQueue.h"
#include "framework/logging/NullLogger.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {
namespace {

using namespace std::chrono_literals;

// 2024-03-10 20:00 UTC.
constexpr std::int64_t QueueNow = 1710100800;

// Keeps preferences in a map that tests can read and fill directly, so they can plant text the
// queue would not write itself. A missing key gives nullopt, which stands for a tooltip that was
// never shown. One instance can serve two queues, which is how a restart is played out.
class QueuePreferences final : public IDailyChasePreferences {
public:
    std::optional<std::string> GetString(const std::string& key) const override {
        const auto found = values.find(key);
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
    void DeleteKey(const std::string& key) override { values.erase(key); }
    std::map<std::string, std::string> values;
};

// Stands still until a test changes `now`. Monotonic time stays at its default value, so the waits
// in these tests are moved by the manual timer queue and not by this clock.
class QueueClock final : public IClock {
public:
    UtcTime UtcNow() const override { return UtcTime(std::chrono::seconds(now)); }
    MonotonicTime Monotonic() const override { return {}; }
    std::int64_t now = QueueNow;
};

// Sets up one popup queue over a campaign, mode, clock and preferences that tests change between
// calls. With these defaults the tutorial has been watched and the tooltip is due. Popups chosen
// at once go to the queue the placement is invoked with, while those that had to wait go to
// `late`.
class DailyChaseLobbyPopupQueueTest : public ::testing::Test {
protected:
    DailyChaseLobbyPopupQueueTest() {
        auto services = std::make_shared<DailyChaseLobbyServices>();
        services->Campaign = [this] { return campaign; };
        services->CurrentMode = [this] { return mode; };
        // Compares names, so `watched` stands for one finished tutorial and an empty name for
        // none.
        services->DidWatchTutorial = [this](const std::string& name) { return watched == name; };
        services->Clock = clock;
        services->Preferences = preferences;
        // Read when called, so a test can point `late` at another queue after the services are
        // built.
        services->LateQueue = [this] { return late; };
        queue = std::make_shared<DailyChaseLobbyPopupQueue>(services);
    }

    // The chase's popups waiting in `actions`, in run order.
    static std::vector<std::string> Waiting(const IUiActionQueue& actions) {
        std::vector<std::string> ids;
        for (const auto& action : actions.ToArray()) {
            // An action of another type is listed as "other" and not skipped, so it still shows up
            // in size and order checks.
            const auto* chase = dynamic_cast<const DailyChasePopupAction*>(action.get());
            ids.push_back(chase ? Popups::PopupIDs::ToString(chase->PopupId()) : "other");
        }
        return ids;
    }
    // Has an effect only after RegisterPlacements(placements), which subscribes the popup queue to
    // this placement.
    void BackToLobby() {
        PlacementArgs args;
        Logging::NullLogger logger;
        placements["BackToLobby"]->Invoke(*placements.DefaultQueue(), args, logger);
    }

    std::optional<DailyChaseLobbyCampaign> campaign = DailyChaseLobbyCampaign{true, false, false, true, true, 3600s};
    GameMode mode = GameMode::Vistara;
    std::string watched = DailyChaseLobbyPopupQueue::LobbyTutorial;
    std::shared_ptr<QueueClock> clock = std::make_shared<QueueClock>();
    std::shared_ptr<QueuePreferences> preferences = std::make_shared<QueuePreferences>();
    PlacementCollection placements;
    // Where a late level's popup goes.
    PlacementCollection lateOwner;
    // Has to be declared after `lateOwner`, because members are initialized in declaration order
    // and this one reads it.
    std::shared_ptr<IUiActionQueue> late = lateOwner.DefaultQueue();
    std::shared_ptr<DailyChaseLobbyPopupQueue> queue;
};

TEST_F(DailyChaseLobbyPopupQueueTest, TheTutorialComesFirstAndTheTooltipOncePerUtcDay) {
    constexpr auto none = std::nullopt;
    constexpr auto tutorial = Popups::PopupID::daily_chase_lobby_tutorial_popup;
    constexpr auto tooltip = Popups::PopupID::daily_chase_lobby_tooltip_popup;
    struct Case {
        const char* name;
        std::optional<DailyChaseLobbyCampaign> campaign;
        GameMode mode;
        bool tutorialWatched;
        std::optional<std::string> stored;
        std::optional<Popups::PopupID> popup;
    };
    const DailyChaseLobbyCampaign open{true, false, false, true, true, 3600s};
    DailyChaseLobbyCampaign notLoaded = open;
    notLoaded.LevelDataLoaded = false;
    DailyChaseLobbyCampaign noTooltip = open;
    noTooltip.NeedToShowTooltip = false;
    // 19:00 UTC on the same day.
    const std::string earlierToday = std::to_string(QueueNow - 3600);
    // 20:00 UTC on 9 March, exactly 24 hours back.
    const std::string yesterday = std::to_string(QueueNow - 86400);
    // 2024-03-10 00:00 UTC: the same UTC day as now, an earlier local day east of Greenwich.
    const std::string utcMidnight = std::to_string(QueueNow - 20 * 3600);
    // The rows follow the order of the decision. The first five choose nothing because of the
    // campaign or the mode, and the next two show that a tooltip already shown today does not hold
    // back the tutorial. The rest settle the tooltip. Stored text that is not wholly a number
    // counts as never shown: "1710097200x" would mean 19:00 today if its leading digits were
    // accepted, and would wrongly suppress the tooltip.
    for (const Case& c : {
             Case{"no campaign", std::nullopt, GameMode::Vistara, false, std::nullopt, none},
             Case{"level not there", notLoaded, GameMode::Vistara, false, std::nullopt, none},
             Case{"in a level", open, GameMode::Word, false, std::nullopt, none},
             Case{"in a seasonal room", open, GameMode::SeasonRoom, true, std::nullopt, none},
             Case{"no game manager", open, GameMode::None, false, std::nullopt, none},
             Case{"tutorial not watched, tooltip due", open, GameMode::Vistara, false, std::nullopt, tutorial},
             Case{"tutorial not watched, tooltip shown today", open, GameMode::Vistara, false, earlierToday, tutorial},
             Case{"never shown", open, GameMode::Vistara, true, std::nullopt, tooltip},
             Case{"stored 0", open, GameMode::Vistara, true, "0", tooltip},
             Case{"stored not a number", open, GameMode::Vistara, true, "x", tooltip},
             Case{"stored with trailing text", open, GameMode::Vistara, true, earlierToday + "x", tooltip},
             Case{"shown yesterday", open, GameMode::Vistara, true, yesterday, tooltip},
             Case{"shown earlier today", open, GameMode::Vistara, true, earlierToday, none},
             Case{"shown at the UTC day's start", open, GameMode::Vistara, true, utcMidnight, none},
             Case{"the campaign wants no tooltip", noTooltip, GameMode::Vistara, true, std::nullopt, none},
         }) {
        SCOPED_TRACE(c.name);
        campaign = c.campaign;
        mode = c.mode;
        watched = c.tutorialWatched ? DailyChaseLobbyPopupQueue::LobbyTutorial : "";
        // Without this a row with nothing stored would inherit the time planted by an earlier row.
        preferences->values.clear();
        if (c.stored) {
            preferences->values[DailyChaseLobbyPopupQueue::TooltipTimeKey] = *c.stored;
        }
        // One queue object serves the whole table, so the stored time is read again for each row
        // before the choice is made.
        queue->ReadTooltipTime();
        EXPECT_EQ(queue->ChoosePopup(), c.popup);
    }
}

TEST_F(DailyChaseLobbyPopupQueueTest, AShownTooltipWaitsForTheNextUtcDayAlsoAfterARestart) {
    queue->RegisterPlacements(placements);
    EXPECT_EQ(queue->ChoosePopup(), Popups::PopupID::daily_chase_lobby_tooltip_popup);
    queue->ShowTooltip();
    // The time is stored as decimal UTC seconds, the same form the table above plants.
    EXPECT_EQ(preferences->values[DailyChaseLobbyPopupQueue::TooltipTimeKey], std::to_string(QueueNow));
    EXPECT_EQ(queue->ChoosePopup(), std::nullopt);

    // The restarted queue shares just the clock and the preferences with the first one. What it
    // knows about the earlier showing can therefore come only from the stored value.
    PlacementCollection restarted;
    auto services = std::make_shared<DailyChaseLobbyServices>();
    services->Campaign = [this] { return campaign; };
    services->CurrentMode = [this] { return mode; };
    services->DidWatchTutorial = [](const std::string&) { return true; };
    services->Clock = clock;
    services->Preferences = preferences;
    auto again = std::make_shared<DailyChaseLobbyPopupQueue>(std::move(services));
    again->RegisterPlacements(restarted);
    // 20:00 plus three hours.
    clock->now += 3 * 3600;
    EXPECT_EQ(again->ChoosePopup(), std::nullopt) << "23:00 UTC, the same day";
    // Now 00:00 UTC on 11 March, four hours after the tooltip was shown. The change of UTC day
    // decides, not 24 hours having passed.
    clock->now += 3600;
    EXPECT_EQ(again->ChoosePopup(), Popups::PopupID::daily_chase_lobby_tooltip_popup) << "the next UTC day";
}

TEST_F(DailyChaseLobbyPopupQueueTest, TheLobbyPopupRunsAfterEveryOtherQueuedAction) {
    queue->RegisterPlacements(placements);
    // No tutorial counts as watched now, so the tutorial popup is the one queued.
    watched.clear();
    BackToLobby();
    // Added after the lobby popup and with a priority of -1000, yet it is listed ahead of it, so
    // neither arriving first nor such a priority puts the chase's popup in front. The actions are
    // listed and not run, so this one can do without its last three arguments.
    placements.DefaultQueue()->Add(
        std::make_shared<DailyChasePopupAction>(Popups::PopupID::are_you_sure_popup, nullptr, nullptr, nullptr), -1000);
    const auto waiting = Waiting(*placements.DefaultQueue());
    EXPECT_EQ(waiting, (std::vector<std::string>{"are_you_sure_popup", "daily_chase_lobby_tutorial_popup"}));
}

TEST_F(DailyChaseLobbyPopupQueueTest, ALateLevelIsWaitedForThreeSecondsAndNoLonger) {
    struct Case {
        const char* name;
        std::chrono::milliseconds arrives;
        bool queued;
    };
    // The arrival times lie on both sides of the three-second limit, half a second away at the
    // nearest, so the result does not hang on the exact moment of a check.
    for (const Case& c : {Case{"after 0.5 s", 500ms, true}, Case{"after 2.5 s", 2500ms, true},
                          Case{"after 3.5 s", 3500ms, false}, Case{"after 4 s", 4000ms, false}}) {
        SCOPED_TRACE(c.name);
        ManualTimerQueue timers;
        // Installed before the placement is invoked, so the wait's timers land in this row's queue
        // and move only with Advance.
        TimerQueueScope scope(timers);
        PlacementCollection lobby;
        PlacementCollection lateLobby;
        // Each row gets an empty late queue, otherwise a popup queued by an earlier row would be
        // counted again.
        late = lateLobby.DefaultQueue();
        auto services = std::make_shared<DailyChaseLobbyServices>();
        services->Campaign = [this] { return campaign; };
        services->CurrentMode = [this] { return mode; };
        services->DidWatchTutorial = [](const std::string&) { return false; };
        services->LateQueue = [this] { return late; };
        services->Clock = clock;
        services->Preferences = preferences;
        queue = std::make_shared<DailyChaseLobbyPopupQueue>(std::move(services));
        queue->RegisterPlacements(lobby);
        // Set in each row, since the row before left the level loaded.
        campaign->LevelDataLoaded = false;
        PlacementArgs args;
        Logging::NullLogger logger;
        lobby["AppLoaded"]->Invoke(*lobby.DefaultQueue(), args, logger);
        EXPECT_TRUE(Waiting(*lobby.DefaultQueue()).empty());
        // With 2.5 seconds, the wait still has half a second left when the level appears and the
        // popup is queued. With 3.5 seconds it has already given up, and the level's arrival
        // changes nothing.
        timers.Advance(c.arrives);
        campaign->LevelDataLoaded = true;
        timers.Advance(5s);
        // The late popup is looked for in `late`, not in the queue the placement was invoked with,
        // which was found empty above.
        EXPECT_EQ(Waiting(*late).size(), c.queued ? 1u : 0u);
        EXPECT_EQ(timers.PendingCount(), 0u) << "the wait has ended";
    }
}

TEST_F(DailyChaseLobbyPopupQueueTest, AWaitEndsQuietlyWhenTheQueueGoes) {
    ManualTimerQueue timers;
    TimerQueueScope scope(timers);
    queue->RegisterPlacements(placements);
    campaign->LevelDataLoaded = false;
    BackToLobby();
    queue.reset();
    // The level turns up after the queue is gone, so a wait that had outlived it would now add the
    // tooltip.
    campaign->LevelDataLoaded = true;
    timers.Advance(5s);
    EXPECT_TRUE(Waiting(*late).empty());
    EXPECT_EQ(timers.PendingCount(), 0u);
}

// A farm script or story running as the lobby is entered (the farm's first story at the first start) holds the
// tutorial and the tooltip back: they join the queue once the story has ended, never over it, and not at all once
// the player has left the farm.
TEST_F(DailyChaseLobbyPopupQueueTest, AStoryHoldsTheLobbyPopupBackUntilItEnds) {
    struct Case {
        const char* name;
        std::chrono::milliseconds storyEnds;
        GameMode modeWhenItEnds;
        bool queued;
    };
    // The 30-second story runs far past the three seconds allowed for a late level, so waiting for
    // a story is not bound by that limit. In the last row the story ends too, but the mode is
    // checked again at that moment and keeps the popup out.
    for (const Case& c :
         {Case{"a short story", 500ms, GameMode::Vistara, true}, Case{"a long story", 30s, GameMode::Vistara, true},
          Case{"the player went into a level", 2s, GameMode::Word, false}}) {
        SCOPED_TRACE(c.name);
        ManualTimerQueue timers;
        TimerQueueScope scope(timers);
        PlacementCollection lobby;
        PlacementCollection lateLobby;
        late = lateLobby.DefaultQueue();
        // The mode is changed when a row's story ends, so each row starts back on the farm.
        mode = GameMode::Vistara;
        bool story = true;
        auto services = std::make_shared<DailyChaseLobbyServices>();
        services->Campaign = [this] { return campaign; };
        services->CurrentMode = [this] { return mode; };
        services->DidWatchTutorial = [](const std::string&) { return false; };
        services->LateQueue = [this] { return late; };
        // Captures a local of this loop pass by reference, so the queue must be dropped before the
        // pass ends.
        services->StoryRunning = [&story] { return story; };
        services->Clock = clock;
        services->Preferences = preferences;
        queue = std::make_shared<DailyChaseLobbyPopupQueue>(std::move(services));
        queue->RegisterPlacements(lobby);
        PlacementArgs args;
        Logging::NullLogger logger;
        lobby["AppLoaded"]->Invoke(*lobby.DefaultQueue(), args, logger);
        EXPECT_TRUE(Waiting(*lobby.DefaultQueue()).empty()) << "not over the story";
        // Stops 100 ms short of the story's end: 400 ms for the short story, 29.9 seconds for the
        // long one.
        timers.Advance(c.storyEnds - 100ms);
        EXPECT_TRUE(Waiting(*late).empty()) << "the story still runs";
        story = false;
        mode = c.modeWhenItEnds;
        // Covers the missing 100 ms and one second more, so the popup has to join within about a
        // second of the story's end.
        timers.Advance(1100ms);
        EXPECT_EQ(Waiting(*late),
                  c.queued ? std::vector<std::string>{"daily_chase_lobby_tutorial_popup"} : std::vector<std::string>{});
        // Gives a wait that had not stopped time to add the popup a second time.
        timers.Advance(5s);
        EXPECT_EQ(Waiting(*late).size(), c.queued ? 1u : 0u) << "queued once";
        EXPECT_EQ(timers.PendingCount(), 0u) << "the wait has ended";
        // Releases the callback that refers to `story` while that variable still exists.
        queue.reset();
    }
}

TEST_F(DailyChaseLobbyPopupQueueTest, AStoryWaitEndsQuietlyWhenTheQueueGoes) {
    ManualTimerQueue timers;
    TimerQueueScope scope(timers);
    bool story = true;
    auto services = std::make_shared<DailyChaseLobbyServices>();
    services->Campaign = [this] { return campaign; };
    services->CurrentMode = [this] { return mode; };
    services->DidWatchTutorial = [](const std::string&) { return false; };
    services->LateQueue = [this] { return late; };
    services->StoryRunning = [&story] { return story; };
    // Replaces the fixture's queue, which was not registered in this test, so the new one alone
    // answers the placement.
    queue = std::make_shared<DailyChaseLobbyPopupQueue>(std::move(services));
    queue->RegisterPlacements(placements);
    BackToLobby();
    // Dropped while the story still runs. Had the story ended first, a popup in `late` could have
    // come from a wait that finished normally.
    queue.reset();
    story = false;
    timers.Advance(5s);
    EXPECT_TRUE(Waiting(*late).empty());
    EXPECT_EQ(timers.PendingCount(), 0u);
}

} // namespace
} // namespace Corvella::Tillora::Presentation
