// The rolling in-app challenge's placement listeners over the challenge feature: which placements count what, and
// the campaign messages at "AppLoaded" and "BackToLobby", each shown once.

#include "promotions/rolling/RollingInappsChallengeFeature.h"

#include "features/framework/FrameworkTestSupport.h"

#include "account/InAppMessageAction.h"
#include "features/framework/product/FeatureContext.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/core/TimerQueue.h"
#include "placements/PlacementAction.h"
#include "placements/PlacementCollection.h"
#include "promotions/features/PromotionFeatures.h"
#include "store/actions/RollingInappsChallengeAction.h"
#include "ui/popups/actions/PopupAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora::Rolling::Testing {
namespace {

using Item = RollingInappItemType;
using Ids = std::vector<std::int32_t>;

// Runs the ids it knows; records every id asked for, with what it was asked with. With `holding`, a message run as a
// queue's step stays open until Close().
class RecordingInAppMessages final : public InAppMessageAction {
public:
    // Goes through CreateAndRun, so a queued message is recorded like a direct one. An id that
    // cannot run ends with false at once, even while holding; otherwise holding leaves the task
    // unfinished until Close().
    Task<bool> RunAsync(std::int32_t inAppId, std::shared_ptr<const Funnel> funnel, bool allowClosure,
                        CancellationToken) override {
        const bool ran = CreateAndRun(inAppId, std::move(funnel), allowClosure);
        if (!holding || !ran) {
            return Task<bool>::FromResult(ran);
        }
        open.emplace_back();
        return open.back().Task();
    }
    // Ends the messages in the order they were opened, one a call, so a test can look at the queue
    // between two of them.
    void Close() {
        ASSERT_FALSE(open.empty()) << "no message open";
        open.front().TrySetResult(true);
        open.erase(open.begin());
    }

    // The id is recorded before it is looked up in `missing`, so a test sees that a message was
    // asked for even when it could not run. onRun is called during the run, which lets a test read
    // the state saved by that moment.
    bool CreateAndRun(std::int32_t inAppId, std::shared_ptr<const Funnel> funnel, bool allowClosure) override {
        asked.push_back(inAppId);
        funnels.push_back(funnel);
        // Stays true once a single run allowed closure, so one check at the end of a test covers
        // all its messages.
        closable = closable || allowClosure;
        if (onRun) {
            onRun(inAppId);
        }
        return !missing.count(inAppId);
    }

    Ids asked;
    std::vector<std::shared_ptr<const Funnel>> funnels;
    bool closable = false;
    std::set<std::int32_t> missing;
    std::function<void(std::int32_t)> onRun;
    bool holding = false;
    std::vector<TaskCompletionSource<bool>> open;

    // Hands over the ids and leaves the list empty, so each check sees just the messages since the
    // last one.
    Ids Take() { return std::exchange(asked, {}); }
};

// A popup of the queue: shown when its turn comes, open until its task ends.
class ChallengeTestHeldPopup final : public PlacementAction {
public:
    // Keeps a reference to the caller's flag, which therefore has to live as long as the action
    // can still be invoked.
    ChallengeTestHeldPopup(Task<> open, bool& shown) : PlacementAction(nullptr, nullptr), open_(open), shown_(shown) {}
    Task<> InvokeAsync(CancellationToken) override {
        shown_ = true;
        return open_;
    }

private:
    Task<> open_;
    bool& shown_;
};

// One sub-challenge in short form: what it counts, the count that completes it, and pairs of a
// count and the id of the message shown on reaching it.
struct ChallengeStep {
    Item type = Item::LevelCompleted;
    std::int32_t target = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> items;
};

class RollingInappsChallengeActionTest : public Features::Testing::FrameworkFixture, public ::testing::Test {
protected:
    RollingInappsChallengeActionTest() {
        services->Add<Data::IDataProvider>(records);
        // Puts the player in segment 586, which Campaign() targets. Without it the feature counts
        // as disabled, as the start message test shows.
        segments->members = {{0, 0}, {586, 1}};
    }

    // Start message id*10+1, reward id*10+2, time-up id*10+3.
    static RollingInappsChallengeDto Campaign(std::int32_t id, std::vector<ChallengeStep> steps, std::int64_t end = 0) {
        // For campaign 5 the messages are 51, 52 and 53, so an id in an expectation tells both the
        // campaign and the kind of message.
        RollingInappsChallengeDto campaign;
        campaign.cid = id;
        campaign.segments = std::vector<std::int32_t>{586};
        campaign.sid = id * 10 + 1;
        campaign.rid = id * 10 + 2;
        campaign.tuid = id * 10 + 3;
        campaign.ed = end;
        campaign.rii.emplace();
        for (const ChallengeStep& step : steps) {
            RollingInappsSubChallengeDto sub;
            sub.type = step.type;
            sub.x = step.target;
            // The list exists even for a step without items, so such a step is an empty list and
            // not an absent one.
            sub.pi.emplace();
            for (const auto& [px, iid] : step.items) {
                sub.pi->push_back(RollingInappsProgressItem{px, iid});
            }
            campaign.rii->push_back(std::move(sub));
        }
        return campaign;
    }
    void Configure(std::vector<RollingInappsChallengeDto> campaigns) {
        RollingInappsChallengeConfig config;
        config.campaigns = std::move(campaigns);
        // The configuration's key starts with a small letter; the player's saved state is kept
        // under the same word with a capital one. Both spellings have to stay as they are for the
        // feature to find its data.
        records->Set("rollingInnapsChallenge", config);
    }
    // A start of the game: the feature made and fetched, the listeners registered on a new collection (after those
    // `before` adds).
    void Start(bool firstRun = false, const std::function<void(PlacementCollection&)>& before = nullptr) {
        // A new feature over the same services and player, so whatever the last one saved is read
        // back. Calling Start() twice in a test is therefore a restart, not a fresh player.
        feature = std::make_shared<RollingInappsChallengeFeature>(std::make_shared<FeatureContext>(services));
        Pump(feature->InitializeAsync({}));
        placements = std::make_unique<PlacementCollection>(loggerFactory->CreateLogger("Placements"));
        if (before) {
            // Runs ahead of the challenge's own registration, so these listeners queue their
            // popups before its messages.
            before(*placements);
        }
        RollingInappsChallengeAction::RegisterPlacements([firstRun] { return firstRun; }, *placements, feature,
                                                         messages, loggerFactory->CreateLogger("Challenge"),
                                                         [this] { return storyRunning; });
    }
    // The placement raised and its queue stepped as frames do; the messages it ran.
    Ids Raise(const std::string& placement, std::shared_ptr<PlacementArgs> args = nullptr) {
        // Returns what ran within one Step(). A message still held back is missing here and turns
        // up in a later Take().
        placements->Invoke(placement, std::move(args));
        Step();
        return messages->Take();
    }
    void Step() {
        // Several frames, so that one action can end and the next start within a single call: a
        // start message and a time-up message both come out of one Raise().
        for (int frame = 0; frame < 3; ++frame) {
            queue.Pump();
            placements->Update();
        }
    }
    // The raw saved text, empty when nothing has been saved yet.
    std::string Saved() const {
        std::string text;
        player->Features().TryGetValue("RollingInnapsChallenge", text);
        return text;
    }
    std::int64_t Now() const { return clock->UnixSecondsNow(); }

    std::shared_ptr<RecordingInAppMessages> messages = std::make_shared<RecordingInAppMessages>();
    std::shared_ptr<RollingInappsChallengeFeature> feature;
    std::unique_ptr<PlacementCollection> placements;
    // The game's story gate as the listeners see it.
    bool storyRunning = false;
};

TEST_F(RollingInappsChallengeActionTest, EachCountingPlacementFeedsItsOwnKindOfProgress) {
    // Each case counts towards a target of 3 with messages at 1 and 2. Two stamp cards move the
    // count from 0 to 2 and pass both marks, giving 701 and 702; counts of 0 and -3 move nothing,
    // and a choice counts only with true.
    struct Case {
        const char* placement;
        Item type;
        std::shared_ptr<PlacementArgs> args;
        Ids shown;
    } cases[] = {
        {"LevelCompleted", Item::LevelCompleted, nullptr, {701}},
        {"BoosterUsed", Item::BoosterUsed, nullptr, {701}},
        {"ChoiceSelected", Item::PremiumChoiceSelected, std::make_shared<PlacementArgs>(true), {701}},
        {"ChoiceSelected", Item::PremiumChoiceSelected, std::make_shared<PlacementArgs>(false), {}},
        {"QuestLevelCollected", Item::QuestMilestoneCompleted, nullptr, {701}},
        {"GaeBarCollected", Item::GaeMilestoneCompleted, nullptr, {701}},
        {"StampCardReceived", Item::StampCardReceived, std::make_shared<PlacementArgs>(1), {701}},
        {"StampCardReceived", Item::StampCardReceived, std::make_shared<PlacementArgs>(2), {701, 702}},
        {"StampCardReceived", Item::StampCardReceived, std::make_shared<PlacementArgs>(0), {}},
        {"StampCardReceived", Item::StampCardReceived, std::make_shared<PlacementArgs>(-3), {}},
        {"DesignPointsMilestoneReached", Item::DesignPointsReceived, nullptr, {701}},
        {"RewardedAdsCompleted", Item::RewardedVideosWatched, nullptr, {701}},
    };
    const char* counting[] = {"LevelCompleted",
                              "BoosterUsed",
                              "ChoiceSelected",
                              "QuestLevelCollected",
                              "GaeBarCollected",
                              "StampCardReceived",
                              "DesignPointsMilestoneReached",
                              "RewardedAdsCompleted"};
    for (const Case& c : cases) {
        // Clears the progress of the case before, which would otherwise carry over because the
        // player is shared by the whole loop.
        player->Features().SetValue("RollingInnapsChallenge", std::nullopt);
        Configure({Campaign(7, {{c.type, 3, {{1, 701}, {2, 702}}}})});
        Start();
        // Shows the start message, 7 * 10 + 1, and takes it out of the way so that the checks
        // below see progress messages alone.
        ASSERT_EQ(Raise("AppLoaded"), Ids{71}) << c.placement;
        // Every other counting placement leaves this kind alone.
        for (const char* other : counting) {
            if (std::string(other) != c.placement) {
                // A single wrong count would already show 701, as the first message sits at 1, so
                // an empty result proves that nothing was counted.
                EXPECT_EQ(Raise(other, std::make_shared<PlacementArgs>(1)), Ids{}) << c.placement << " by " << other;
            }
        }
        // Cases without a parameter of their own carry a funnel instead, which is then expected on
        // the message they ran.
        auto funnel = Funnel::Create("lobby", "tap", "challenge");
        auto args = c.args ? c.args : std::make_shared<PlacementArgs>(funnel);
        EXPECT_EQ(Raise(c.placement, args), c.shown) << c.placement << "(" << args->IntParam() << ")";
        if (!c.shown.empty() && !c.args) {
            EXPECT_EQ(messages->funnels.back(), funnel) << "the placement's funnel";
        }
    }
    // Covers every message of the loop, as the flag is never reset.
    EXPECT_FALSE(messages->closable);
}

TEST_F(RollingInappsChallengeActionTest, AProgressMessageComesOnItsCountAndTheNextSubChallengeFollows) {
    // Five levels finish this campaign: the first two show nothing, the third shows 303 and
    // completes the first part, the fourth shows 311 and the fifth completes the second part
    // silently.
    Configure({Campaign(3, {{Item::LevelCompleted, 3, {{3, 303}}}, {Item::LevelCompleted, 2, {{1, 311}}}})});
    Start();
    Raise("AppLoaded");
    EXPECT_EQ(Raise("LevelCompleted"), Ids{});
    EXPECT_EQ(Raise("LevelCompleted"), Ids{});
    EXPECT_EQ(Raise("LevelCompleted"), Ids{303});
    EXPECT_EQ(Raise("LevelCompleted"), Ids{311}) << "the fourth level counts for the next sub-challenge";
    // The progress is the feature's saved state: a restart goes on from it.
    Start();
    // The fifth level in all. It completes the campaign only if the count of one from before the
    // restart was kept.
    EXPECT_EQ(Raise("LevelCompleted"), Ids{});
    EXPECT_TRUE(feature->ValidCampaigns()[0]->IsCompleted());
}

TEST_F(RollingInappsChallengeActionTest, TheStartMessageWaitsForTheFirstLobbyOfTheFirstRunAndComesOnce) {
    // An empty atAppLoaded means the start message is expected at the first lobby instead; either
    // way it comes once.
    struct Case {
        const char* name;
        bool firstRun;
        bool inFeatureSegment;
        Ids atAppLoaded;
    } cases[] = {
        {"first run", true, true, {}},
        {"feature disabled", false, false, {}},
        {"a later run", false, true, {51}},
    };
    for (const Case& c : cases) {
        player->Features().SetValue("RollingInnapsChallenge", std::nullopt);
        // Leaving out 586 turns the feature off for the player while segment 0 still matches the
        // campaign below. The delay is then due to the feature's segment and not to the campaign's
        // own.
        segments->members = c.inFeatureSegment ? std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 0}, {586, 1}}
                                               : std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 0}};
        Configure({Campaign(5, {{Item::LevelCompleted, 3, {}}})});
        if (!c.inFeatureSegment) {
            // The campaign itself targets another segment the player is in.
            auto campaign = Campaign(5, {{Item::LevelCompleted, 3, {}}});
            campaign.segments = std::vector<std::int32_t>{0};
            Configure({campaign});
        }
        Start(c.firstRun);
        EXPECT_EQ(Raise("AppLoaded"), c.atAppLoaded) << c.name;
        EXPECT_EQ(Raise("BackToLobby"), c.atAppLoaded.empty() ? Ids{51} : Ids{}) << c.name;
        EXPECT_EQ(Raise("BackToLobby"), Ids{}) << c.name;
        // A restart as a later run, the case in which "AppLoaded" would show the start message if
        // its flag had been lost.
        Start();
        EXPECT_EQ(Raise("AppLoaded"), Ids{}) << c.name << ": the flag was saved";
    }
}

TEST_F(RollingInappsChallengeActionTest, AnEndedCampaignClosesOnceWithItsRewardOrTimeUpMessage) {
    // With a target of 2, two levels earn the reward message 52 and one level the time-up message
    // 53. The case that never started raises no "AppLoaded", so its start message is still due
    // when the campaign has ended.
    struct Case {
        const char* name;
        std::int32_t levels;
        bool startedBefore;
        Ids atLobby;
    } cases[] = {
        {"completed", 2, true, {52}},
        {"not completed", 1, true, {53}},
        // Both in one pass: the start message first.
        {"never started", 0, false, {51, 53}},
    };
    for (const Case& c : cases) {
        player->Features().SetValue("RollingInnapsChallenge", std::nullopt);
        Configure({Campaign(5, {{Item::LevelCompleted, 2, {}}}, Now() + 3600)});
        Start(!c.startedBefore);
        if (c.startedBefore) {
            ASSERT_EQ(Raise("AppLoaded"), Ids{51}) << c.name;
        }
        for (std::int32_t level = 0; level < c.levels; ++level) {
            Raise("LevelCompleted");
        }
        // The campaign ends after 3600 seconds, so two hours put the clock an hour past its end.
        clock->Advance(std::chrono::hours(2));
        // The restart comes after the end, so whether the campaign was completed has to come from
        // the saved state.
        Start();
        EXPECT_EQ(Raise("BackToLobby"), c.atLobby) << c.name;
        EXPECT_EQ(Raise("BackToLobby"), Ids{}) << c.name;
        // One more restart shows that the closing itself was saved and not just remembered by the
        // running feature.
        Start();
        EXPECT_EQ(Raise("AppLoaded"), Ids{}) << c.name << ": closed and dropped";
    }
}

TEST_F(RollingInappsChallengeActionTest, EachFlagIsSavedBeforeItsMessageRuns) {
    Configure({Campaign(5, {{Item::LevelCompleted, 2, {}}}, Now() + 3600)});
    Start(true);
    std::vector<std::string> savedAtRun;
    // Copies the saved state while each message runs. A flag written only after its message would
    // be missing from the copy, and a game stopped in between would show the message again.
    messages->onRun = [&](std::int32_t) { savedAtRun.push_back(Saved()); };
    clock->Advance(std::chrono::hours(2));
    // Nothing was raised before the end, so one lobby runs the start message and then the time-up
    // message, giving two copies to compare.
    ASSERT_EQ(Raise("BackToLobby"), (Ids{51, 53}));
    ASSERT_EQ(savedAtRun.size(), 2u);
    EXPECT_NE(savedAtRun[0].find(R"("cs":true)"), std::string::npos) << savedAtRun[0];
    EXPECT_NE(savedAtRun[1].find(R"("rs":true)"), std::string::npos) << savedAtRun[1];
}

TEST_F(RollingInappsChallengeActionTest, AMessageThatCannotRunIsLoggedAndItsFlagStillSet) {
    auto campaign = Campaign(5, {{Item::LevelCompleted, 1, {{1, 77}}}});
    // Replaces the start id 51 by one that cannot run; 77, the message of the first level, cannot
    // run either.
    campaign.sid = -1;
    Configure({campaign});
    messages->missing = {-1, 77};
    Start();
    EXPECT_EQ(Raise("AppLoaded"), Ids{-1});
    EXPECT_EQ(Raise("LevelCompleted"), Ids{77});
    EXPECT_TRUE(feature->IsCampaignStarted(feature->ValidCampaigns()[0].get()));
    // The start message is not tried again after its failure, and completing the campaign's only
    // step brings no reward message here.
    EXPECT_EQ(Raise("BackToLobby"), Ids{});
    const auto logged = Messages("Challenge");
    // One line for each of the two messages that could not run.
    EXPECT_EQ(
        std::count_if(logged.begin(), logged.end(),
                      [](const std::string& m) { return m.find("not found or not active") != std::string::npos; }),
        2)
        << ::testing::PrintToString(logged);
}

// A restart's lobby: the popups queued at "AppLoaded" before the challenge's (the daily bonus, the no-ads tooltip)
// show first, and what the game does at the placement's end (the level's start popup) waits for the messages.
TEST_F(RollingInappsChallengeActionTest, TheMessagesWaitForThePopupsQueuedBeforeThemAndHoldThePlacementsEnd) {
    for (const char* placement : {"AppLoaded", "BackToLobby"}) {
        SCOPED_TRACE(placement);
        player->Features().SetValue("RollingInnapsChallenge", std::nullopt);
        Configure({Campaign(5, {{Item::LevelCompleted, 2, {}}}, Now() + 3600)});
        // The listener below captures a copy, and completing this one still ends the task that the
        // queued wait holds, because copies share one task.
        const TaskCompletionSource<> earlierPopup;
        Start(false, [&earlierPopup, placement](PlacementCollection& collection) {
            collection[placement]->AddListener([earlierPopup](IUiActionQueue& queue, PlacementArgs& args) {
                queue.Add(std::make_shared<Popups::WaitAction>(earlierPopup.Task(), args.GetPlacement(), args.Funnel()),
                          0);
            });
        });
        messages->holding = true;
        if (std::string(placement) == "BackToLobby") {
            // Started, then ended: the time-up message follows the start message.
            clock->Advance(std::chrono::hours(2));
        }
        bool ended = false;
        placements->Invoke(placement, nullptr, [&ended](bool) { ended = true; });
        // The queue now stands at the earlier popup's wait, with the challenge's messages behind
        // it.
        Step();
        EXPECT_EQ(messages->Take(), Ids{}) << "no message over the popup before it";
        // The flag is set when the placement is raised and does not wait for the message's turn. A
        // restart while the earlier popup is open would therefore not bring the message again.
        EXPECT_TRUE(feature->IsCampaignStarted(feature->ValidCampaigns()[0].get())) << "the flag is saved at once";

        earlierPopup.TrySetResult();
        Step();
        EXPECT_EQ(messages->Take(), Ids{51});
        if (std::string(placement) == "BackToLobby") {
            messages->Close();
            Step();
            EXPECT_EQ(messages->Take(), Ids{53}) << "one message at a time";
        }
        // The last message is still open here, so the end callback must not have run, although
        // nothing else is waiting.
        EXPECT_FALSE(ended) << "the placement ends only once the message has closed";
        EXPECT_TRUE(placements->IsBusy());
        messages->Close();
        Step();
        EXPECT_TRUE(ended);
        EXPECT_FALSE(placements->IsBusy());
        messages->holding = false;
    }
}

// A won level's progress message goes ahead of the level's end popups queued before it (its celebration and the
// level-completed popup, whose way to the lobby or the next level drops what is still queued), and they wait for it.
TEST_F(RollingInappsChallengeActionTest, AProgressMessageShowsAheadOfTheLevelsEndPopupsAndTheyWaitForIt) {
    Configure({Campaign(5, {{Item::LevelCompleted, 3, {{1, 501}}}})});
    const TaskCompletionSource<> celebration;
    bool celebrationShown = false;
    Start(false, [&](PlacementCollection& collection) {
        collection["LevelCompleted"]->AddListener([&](IUiActionQueue& queue, PlacementArgs&) {
            // One below the largest value an int32 can hold, which leaves a single higher
            // priority. The message has to get ahead of this popup although the popup was queued
            // first.
            queue.Add(std::make_shared<ChallengeTestHeldPopup>(celebration.Task(), celebrationShown),
                      std::numeric_limits<std::int32_t>::max() - 1);
        });
    });
    ASSERT_EQ(Raise("AppLoaded"), Ids{51});
    messages->holding = true;
    placements->Invoke("LevelCompleted");
    // Just the message may start in these frames; it stays open because of `holding`, and the
    // celebration's flag shows whether anything ran beside it.
    Step();
    EXPECT_EQ(messages->Take(), Ids{501});
    EXPECT_FALSE(celebrationShown) << "the celebration waits for the message";
    messages->Close();
    Step();
    EXPECT_TRUE(celebrationShown);
    celebration.TrySetResult();
    Step();
    EXPECT_FALSE(placements->IsBusy());
    messages->holding = false;
}

// A story running when a message's turn comes (the first level's intro, a farm script after the way back) keeps the
// message back until it has ended; the placement's queue waits with it, and a cancelled queue shows nothing after it.
TEST_F(RollingInappsChallengeActionTest, AMessageWaitsForARunningStoryToEnd) {
    struct Case {
        const char* placement;
        Ids shown;
        bool cancelled;
    } cases[] = {
        {"AppLoaded", {51}, false},
        {"LevelCompleted", {501}, false},
        {"LevelCompleted", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.placement) + (c.cancelled ? ", cancelled" : ""));
        // Time in these waits moves only through Advance(), so the test decides how often the
        // story is looked at. The scope is declared after the queue and so ends before it.
        ManualTimerQueue timers;
        TimerQueueScope timerScope(timers);
        player->Features().SetValue("RollingInnapsChallenge", std::nullopt);
        Configure({Campaign(5, {{Item::LevelCompleted, 3, {{1, 501}}}})});
        Start();
        if (std::string(c.placement) != "AppLoaded") {
            // The start message is shown before the story begins, so that the held message below
            // is the progress message alone.
            ASSERT_EQ(Raise("AppLoaded"), Ids{51});
        }
        storyRunning = true;
        bool ended = false;
        placements->Invoke(c.placement, nullptr, [&ended](bool) { ended = true; });
        Step();
        // Three waiting periods with the story still running: the message has to go on waiting
        // after each look and not show itself after the first.
        timers.Advance(RollingInappsChallengeAction::StoryWait * 3);
        Step();
        EXPECT_EQ(messages->Take(), Ids{}) << "nothing over the story";
        EXPECT_FALSE(ended) << "the queue waits with the message";
        if (c.cancelled) {
            // Cancelled while the message is still waiting, so its wait ends with nothing left to
            // show.
            placements->Cancel();
        }
        storyRunning = false;
        // One period after the story's end is enough for the waiting message to notice it.
        timers.Advance(RollingInappsChallengeAction::StoryWait);
        Step();
        EXPECT_EQ(messages->Take(), c.shown);
        // Holds for the cancelled case too: the placement's end is reported even when its message
        // was dropped.
        EXPECT_TRUE(ended);
    }
}

TEST_F(RollingInappsChallengeActionTest, WithoutARunningChallengeNoListenerRunsAMessage) {
    Configure({Campaign(5, {{Item::LevelCompleted, 1, {{1, 501}}}})});
    // Constructed but never initialized, so it has no campaigns although one is configured.
    const std::shared_ptr<IRollingInappsChallengeFeature> dormant =
        std::make_shared<Tillora::RollingInappsChallengeFeature>(std::make_shared<FeatureContext>(services));
    for (const auto& challenge : {std::shared_ptr<IRollingInappsChallengeFeature>(), dormant}) {
        placements = std::make_unique<PlacementCollection>();
        // Also registers without a first-run check, a logger or a story check, so the listeners
        // have to manage without all three.
        RollingInappsChallengeAction::RegisterPlacements(nullptr, *placements, challenge, messages);
        // Goes through the action's own list of placements, so one added there is covered here as
        // well.
        for (const char* placement : RollingInappsChallengeAction::Placements) {
            EXPECT_EQ(Raise(placement, std::make_shared<PlacementArgs>(1)), Ids{}) << placement;
        }
    }
    // A challenge that went away leaves its listeners idle.
    Start();
    // Drops the fixture's reference while the listeners stay registered. The start message 51
    // would be due at this lobby, so an empty result shows that the listeners do not keep the
    // challenge alive.
    feature.reset();
    EXPECT_EQ(Raise("BackToLobby"), Ids{});
}

} // namespace
} // namespace Corvella::Tillora::Rolling::Testing
