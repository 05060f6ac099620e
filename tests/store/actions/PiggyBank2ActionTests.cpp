// The piggy bank's lobby step ("BackToLobby": the add-coins count, then the popup of a piggy that became full) and
// the piggy popup's action (the intro's rows, Create, and the outcome its closing raises as "PiggyBankClosed").

#include "store/actions/StoreActionTestSupport.h"
#include "store/features/PiggyBankWorld.h"

#include "store/actions/PiggyBank2Action.h"
#include "store/actions/PiggyBank2PopupAction.h"

#include "rewards/PiggyBreakPopupAction.h"

#include "framework/common/TypeNames.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/core/TimerQueue.h"
#include "placements/PlacementActionQueue.h"

#include <gtest/gtest.h>

#include <map>

namespace Corvella::Tillora::Testing {
namespace {

using Strings = std::vector<std::string>;

// The lobby button as the sequence drives it: "lock" and "count" into the journal.
class PiggyLobbyButtonProbe final : public IPiggyBankButton {
public:
    void LockStateBeforeAddCoinsSequence() override { calls.push_back("lock"); }
    // The task is already complete, so a lobby step that waits for this count can finish within
    // the same call.
    Task<> ShowAddCoinsToPiggy(CancellationToken) override {
        calls.push_back("count");
        return Task<>::CompletedTask();
    }
    Strings calls;
};

// The queue's actions by name: "Add" the lobby step, "Popup" the piggy popup, else the journal action's name.
Strings PiggyQueueNames(PlacementActionQueue& queue, const std::map<const void*, std::string>& named) {
    // The address is tried before the type, since the journal actions share one type and only the
    // map can tell "marker" from "low".
    Strings names;
    for (const UiActionPtr& action : queue.ToArray()) {
        if (const auto found = named.find(action.get()); found != named.end()) {
            names.push_back(found->second);
        } else if (std::dynamic_pointer_cast<PiggyBank2Action>(action)) {
            names.push_back("Add");
        } else if (std::dynamic_pointer_cast<PiggyBank2PopupAction>(action)) {
            names.push_back("Popup");
        } else {
            names.push_back(TypeNames::ShortName(typeid(*action)));
        }
    }
    return names;
}

// Runs one placement over a probe queue holding "marker" (0) and "low" (-1).
struct PiggyPlacementRun {
    // The queue is built from the collection's owner, so the collection must be declared before
    // the queue: members are initialised in the order of their declaration. The two Make calls
    // rely on the journal and the name map, which stand earlier still. The world is kept by
    // reference and must outlive the run.
    explicit PiggyPlacementRun(PiggyBankWorld& world)
        : world_(world), queue("Probe", collection.Owner(), world.loggerFactory->CreateLogger("Placements")) {
        queue.Add(Make("marker"), 0);
        queue.Add(Make("low"), -1);
    }
    std::shared_ptr<JournalAction> Make(const char* name) {
        auto action = std::make_shared<JournalAction>(journal, name);
        named[action.get()] = name;
        return action;
    }
    // Returns the names of the whole queue, not just of what this call added. A second call on the
    // same run would still list the actions of the first.
    Strings Invoke(const char* placement) {
        PlacementArgs args(0, Funnel::Create("test", placement, "piggy"));
        collection[placement]->Invoke(queue, args, *world_.loggerFactory->CreateLogger("Placements"));
        return PiggyQueueNames(queue, named);
    }

    PiggyBankWorld& world_;
    Journal journal;
    std::map<const void*, std::string> named;
    PlacementCollection collection;
    PlacementActionQueue queue;
};

// New coins or the flag queue the count. The popup needs more: coins not yet seen, a full piggy
// and the switch. That is why a full piggy whose coins were seen gets only "Add" from the flag,
// even with the switch on.
TEST(PiggyBank2ActionRows, BackToLobbyQueuesTheCountForNewCoinsOrTheFlagAndThePopupOfAPiggyThatBecameFull) {
    struct Row {
        const char* what;
        bool piggies = true;
        // The piggy configured below holds 500, so 300 leaves it short of full and 500 fills it.
        std::int32_t added = 0;
        // The coins are seen before the return.
        bool seen = false;
        bool flag = false;
        bool popupSwitch = false;
        Strings queue;
        // Whether the listener itself locks the button. The count comes later, when the queued
        // action runs, and this test doesn't run it.
        bool locked = false;
        // The flag after the listener.
        bool flagAfter = false;
    };
    const Row rows[] = {
        {"no piggy: the flag waits", false, 0, false, true, true, {"marker", "low"}, false, true},
        {"seen without the flag", true, 300, true, false, true, {"marker", "low"}},
        {"the flag with a full seen piggy", true, 500, true, true, true, {"marker", "low", "Add"}, true},
        {"new coins", true, 300, false, false, true, {"marker", "low", "Add"}, true},
        {"filled with the switch", true, 500, false, false, true, {"marker", "low", "Add", "Popup"}, true},
        {"filled without the switch", true, 500, false, false, false, {"marker", "low", "Add"}, true},
        {"filled with the switch and the flag", true, 500, false, true, true, {"marker", "low", "Add", "Popup"}, true},
        {"the flag with a piggy seen below full", true, 300, true, true, true, {"marker", "low", "Add"}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        PiggyBankWorld world;
        std::vector<PiggyBankWorldPiggy> piggies;
        // Without an entry the world has no piggy. The flag then stays set for a later return,
        // while in the other rows it is off after the listener.
        if (row.piggies) {
            piggies.push_back({500, 0, 11201, {}});
        }
        // Settings are passed as a flat list of name and value. The empty list leaves the switch
        // unset, which the rows expect to act as off.
        world.Configure(piggies, row.popupSwitch ? Strings{"show_popup_when_filled", "true"} : Strings{});
        world.Start();
        // There is no current piggy in the first row, so the coins can only be added behind this
        // check.
        if (const auto piggy = world.Current()) {
            piggy->AddCoins(row.added, nullptr);
            if (row.seen) {
                // Marks the balance as seen after the coins went in. Done before, the 300 or 500
                // coins would still count as new.
                piggy->SetBalanceViewed();
            }
        }
        auto button = std::make_shared<PiggyLobbyButtonProbe>();
        // The button and the flag are static state of the action. They are set before the
        // placement runs and taken back at the end of each row, or they would reach the next row
        // and other tests.
        PiggyBank2Action::SetLobbyButton(button);
        PiggyBank2Action::SetPending(row.flag);
        PiggyPlacementRun run(world);
        PiggyBank2Action::RegisterPlacements(run.collection, world.feature);
        EXPECT_EQ(run.Invoke("BackToLobby"), row.queue);
        // Exactly one "lock" and no "count": locking belongs to the listener, so the button is
        // held before the queued step gets its turn.
        EXPECT_EQ(button->calls, row.locked ? Strings{"lock"} : Strings{});
        EXPECT_EQ(PiggyBank2Action::IsPending(), row.flagAfter);
        for (const UiActionPtr& action : run.queue.ToArray()) {
            if (const auto popup = std::dynamic_pointer_cast<PiggyBank2PopupAction>(action)) {
                // The queued popup must refer to the world's own piggy, not to an equal one.
                EXPECT_EQ(popup->InData()->Piggy, world.Current());
                EXPECT_EQ(popup->PopupId(), Popups::PopupID::piggy_bank2_popup);
            }
        }
        PiggyBank2Action::SetPending(false);
        PiggyBank2Action::SetLobbyButton({});
    }
}

TEST(PiggyBank2ActionRows, WithoutAFeatureTheRowsQueueNothingAndTheStandInsKeepThePlacements) {
    PiggyBankWorld world;
    world.Configure({{500, 0, 11201, {}}});
    world.Start();
    // A piggy full of new coins is the state in which a real feature has the most to queue, so an
    // unchanged queue says something here.
    world.Current()->AddCoins(500, nullptr);
    for (const bool standIn : {true, false}) {
        PiggyPlacementRun run(world);
        if (standIn) {
            PiggyBank2Action::RegisterPlacements(run.collection);
            PiggyBank2PopupAction::RegisterPlacements(run.collection);
        } else {
            PiggyBank2Action::RegisterPlacements(run.collection, nullptr);
            PiggyBank2PopupAction::RegisterPlacements(run.collection, nullptr);
        }
        std::shared_ptr<Placement> found;
        // "BackToLobby" comes from the lobby step and "AppLoaded" from the popup action, so both
        // registrations are covered.
        EXPECT_EQ(run.collection.TryGetPlacement("BackToLobby", found), standIn);
        EXPECT_EQ(run.collection.TryGetPlacement("AppLoaded", found), standIn);
        if (standIn) {
            EXPECT_EQ(run.Invoke("BackToLobby"), (Strings{"marker", "low"}));
        }
        // Create takes no feature and falls back on the registered one, which neither way of
        // registering has supplied here.
        EXPECT_EQ(PiggyBank2PopupAction::Create(nullptr, nullptr), nullptr) << "no feature registered";
    }
}

// Only the two conditions together hold the intro back: the variable says it was shown and the
// switch is "true". With the switch "false" it is queued although the variable is "True", and
// without a piggy it isn't queued at all.
TEST(PiggyBank2PopupActionRows, TheIntroIsQueuedLastUntilItWasShownWithTheRecordsSwitchOn) {
    struct Row {
        const char* what;
        bool piggies;
        // Null leaves the variable unwritten, as for a new player, which isn't the same as writing
        // an empty text.
        const char* shownVariable;
        const char* introEnabled;
        bool queued;
    };
    const Row rows[] = {
        {"a new player", true, nullptr, "true", true},
        {"shown", true, "True", "true", false},
        {"shown with the intro off", true, "True", "false", true},
        {"no piggy", false, nullptr, "true", false},
    };
    for (const Row& row : rows) {
        // The expectation is the same for every placement that can queue the intro, so each row is
        // repeated over the whole list with a new world.
        for (const char* placement : PiggyBank2PopupAction::Placements) {
            SCOPED_TRACE(std::string(row.what) + " at " + placement);
            PiggyBankWorld world;
            std::vector<PiggyBankWorldPiggy> piggies;
            if (row.piggies) {
                piggies.push_back({500, 0, 11201, {}});
            }
            world.Configure(piggies, {"intro_enabled", row.introEnabled});
            // Written before the world starts, so the feature finds the player's variable in place
            // from its start.
            if (row.shownVariable != nullptr) {
                world.player->Vars().SetValue(TilloraPiggyBankFeature::IntroVarKey, std::string(row.shownVariable));
            }
            world.Start();
            PiggyPlacementRun run(world);
            PiggyBank2PopupAction::RegisterPlacements(run.collection, world.feature);
            const auto lowest = run.Make("lowest");
            // An action already waiting at the intro's own priority. The popup must line up behind
            // it, which shows that the intro goes in at that priority or lower.
            run.queue.Add(lowest, PiggyBank2PopupAction::IntroPriority);
            EXPECT_EQ(run.Invoke(placement), row.queued ? (Strings{"marker", "low", "lowest", "Popup"})
                                                        : (Strings{"marker", "low", "lowest"}));
            const auto made = PiggyBank2PopupAction::Create(nullptr, nullptr);
            // Create looks at the piggy alone. In the row "shown" nothing is queued, yet Create
            // still makes an action.
            EXPECT_EQ(made != nullptr, row.piggies) << "Create asks the registered feature";
            // The registered feature is static, so it is taken away before this pass's world is
            // destroyed.
            PiggyBank2PopupAction::RegisterPlacements(run.collection, nullptr);
        }
    }
}

// The piggy popup: closed by the test with the out-data it is given.
class PiggyBank2PopupProbe final : public Popups::GenericPopup<PiggyBank2InData, PiggyBank2PopupOutData> {
public:
    std::vector<std::shared_ptr<PiggyBank2InData>> shown;

protected:
    void OnShowing(std::shared_ptr<PiggyBank2InData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override {
        GenericPopup::OnShowing(inData, completionAware);
        shown.push_back(inData);
    }
};

// The break popup: keeps the reward and hides itself a frame after showing.
class PiggyBreakPopupProbe final : public Popups::GenericPopup<PiggyBreakPopupInOutData, PiggyBreakPopupInOutData> {
public:
    std::vector<SkuBundle> rewards;

protected:
    void OnShowing(std::shared_ptr<PiggyBreakPopupInOutData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override {
        GenericPopup::OnShowing(inData, completionAware);
        // Missing in-data is recorded as an empty bundle, so the number of entries still equals
        // the number of showings.
        rewards.push_back(inData ? inData->Reward : SkuBundle());
        closePending_ = true;
    }
    void Update() override {
        GenericPopup::Update();
        // Hiding waits for an update in which the popup counts as showing. The flag is cleared
        // before the call, so one showing asks for one hiding. If the popup stayed open, the
        // action queued behind it would not get its turn.
        if (closePending_ && IsShowing()) {
            closePending_ = false;
            Hide(true);
        }
    }

private:
    bool closePending_ = false;
};

// The piggy is made before the popups' frames take the thread's context.
struct PiggyBank2ActionPiggy {
    PiggyBank2ActionPiggy() {
        piggies.Configure({{500, 0, 11201, {}}});
        piggies.Start();
        // 300 coins of 500: the piggy exists and has new coins but isn't full, which gives the
        // lobby step something to count.
        piggies.Current()->AddCoins(300, nullptr);
    }
    PiggyBankWorld piggies;
};

// The piggy's base comes first so that it is built before the popup fixture and destroyed after
// it.
class PiggyBank2PopupActionTest : public PiggyBank2ActionPiggy, public StoreActionTest {
protected:
    PiggyBank2PopupActionTest() {
        piggyPopup = ScenePopup<PiggyBank2PopupProbe>(Popups::PopupID::piggy_bank2_popup);
        breakPopup = ScenePopup<PiggyBreakPopupProbe>(Popups::PopupID::piggy_bank_break_popup);
        (*placements)[PiggyBank2PopupAction::ClosedPlacement]->AddListener(
            // Held by the listener, which the placements may still call while the fixture is taken down.
            [closed = piggyClosedLog](IUiActionQueue&, PlacementArgs& args) {
                closed->push_back(std::to_string(args.IntParam()) + " " + args.Funnel()->Id().value_or(""));
            });
    }

    PiggyBank2PopupProbe* piggyPopup = nullptr;
    PiggyBreakPopupProbe* breakPopup = nullptr;
    std::shared_ptr<Strings> piggyClosedLog = std::make_shared<Strings>();
    // A short name for the same list that the listener writes to. Tests must empty this list in
    // place; pointing piggyClosedLog at a new one would leave both the listener and this reference
    // with the old.
    Strings& piggyClosed = *piggyClosedLog;
};

// "PiggyBankClosed" is raised once per closing: a second raising while the first is still running is refused by the
// placements (and logged), so the second outcome would never reach its listeners.
TEST_F(PiggyBank2PopupActionTest, TheClosingRaisesPiggyBankClosedOnceWithItsOutcomeAndABreakShowsTheBreakPopup) {
    struct Case {
        const char* name;
        std::shared_ptr<PiggyBank2PopupOutData> outData;
        std::int32_t outcome;
        Strings after;
    };
    const FunnelPtr funnel = Funnel::Create("PiggyBankButtonController", "button_clicked", "piggy");
    // The 800 differs from the 300 coins in the piggy, so finding it in the break popup proves
    // that the reward came from the out-data.
    const SkuBundle reward(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 800));
    // The flag in the out-data decides between 2 and 1: out-data without a break counts as an
    // attempt that failed, and no out-data as no attempt. Only a break puts another popup before
    // the waiting action.
    const Case cases[] = {
        {"closed without an attempt", nullptr, 0, {"ran queued"}},
        {"an attempt that broke nothing",
         std::make_shared<PiggyBank2PopupOutData>(funnel, false, SkuBundle()),
         2,
         {"ran queued"}},
        {"a break",
         std::make_shared<PiggyBank2PopupOutData>(funnel, true, reward),
         1,
         {"piggy_bank_break_popup", "ran queued"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        piggyClosed.clear();
        breakPopup->rewards.clear();
        piggyPopup->shown.clear();
        auto action = std::make_shared<PiggyBank2PopupAction>(piggies.Current(), (*placements)["AppLoaded"], funnel);
        placements->Invoke(action, 0);
        Step(4);
        ASSERT_TRUE(piggyPopup->IsShowing());
        ASSERT_EQ(piggyPopup->shown.size(), 1u);
        EXPECT_EQ(piggyPopup->shown.front()->Piggy, piggies.Current());
        EXPECT_EQ(piggyPopup->shown.front()->Funnel, funnel);
        // Waits in the queue while the piggy popup is open, so the order of what follows the
        // closing becomes visible.
        placements->Invoke(Ran("queued"), 0);
        // The first argument is true only in the case without out-data.
        piggyPopup->Hide(c.outData == nullptr, c.outData, nullptr);
        // Enough steps for the break popup to show and hide itself and for the queued action to
        // run after it.
        Step(20);
        Strings shown = Shown();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), "piggy_bank2_popup");
        EXPECT_EQ(Strings(shown.begin() + 1, shown.end()), c.after);
        // One entry with the right outcome shows that the first raising got through. It can't show
        // a second one, which would be refused before it reached the listener.
        EXPECT_EQ(piggyClosed, Strings{std::to_string(c.outcome) + " " + *funnel->Id()});
        EXPECT_EQ(action->Outcome(), c.outcome);
        // A refused second raising leaves its trace only in the log, so the log is searched for it
        // in each case.
        for (const std::string& message : Messages()) {
            EXPECT_EQ(message.find("invoked more than once"), std::string::npos) << message;
        }
        if (c.outcome == 1) {
            ASSERT_EQ(breakPopup->rewards.size(), 1u);
            EXPECT_EQ(breakPopup->rewards.front().GetSkuAmount(1), 800);
        }
    }
}

// A banner's press runs the registered piggy's popup at once, beside a queue that is still running its own action.
TEST_F(PiggyBank2PopupActionTest, OpeningAtOnceShowsTheRegisteredPiggysPopupBesideTheRunningQueue) {
    const FunnelPtr funnel = Funnel::Create("LevelCompletedPopup", "banner_clicked", "piggy");
    // Takes away any registered feature, so the first attempt has nothing to open and must answer
    // false.
    PiggyBank2PopupAction::RegisterPlacements(*placements, nullptr);
    EXPECT_FALSE(PiggyBank2PopupAction::OpenAtOnce(*placements, funnel)) << "no feature";
    // Gives a popup asked for by mistake the time to appear before its absence is checked.
    Step(4);
    EXPECT_FALSE(piggyPopup->IsShowing());

    PiggyBank2PopupAction::RegisterPlacements(*placements, piggies.feature);
    // The pending action keeps the default queue busy until its task is ended below. A popup that
    // had to wait in that queue could not be showing four steps later.
    auto running = std::make_shared<JournalAction>(PopupTest::journal, "running", JournalAction::Mode::Pending);
    placements->Invoke(running, 0);
    Step(2);
    EXPECT_TRUE(PiggyBank2PopupAction::OpenAtOnce(*placements, funnel));
    Step(4);
    ASSERT_TRUE(piggyPopup->IsShowing());
    ASSERT_EQ(piggyPopup->shown.size(), 1u);
    EXPECT_EQ(piggyPopup->shown.front()->Piggy, piggies.Current());
    EXPECT_EQ(piggyPopup->shown.front()->Funnel, funnel);
    // Ends the held action so that the queue isn't left waiting when the test is over.
    running->done.TrySetResult();
    PiggyBank2PopupAction::RegisterPlacements(*placements, nullptr);
}

// The step must finish in every case, or it would block its queue: with a count in the lobby mode,
// without one in the word mode, and also when no button is set.
TEST_F(PiggyBank2PopupActionTest, TheLobbyStepCountsOnTheLobbyButtonOnlyInTheLobby) {
    for (const GameMode mode : {GameMode::Vistara, GameMode::Word}) {
        gameManager->mode = mode;
        auto button = std::make_shared<PiggyLobbyButtonProbe>();
        PiggyBank2Action::SetLobbyButton(button);
        auto task = std::make_shared<PiggyBank2Action>(nullptr, nullptr)->InvokeAsync({});
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_EQ(button->calls, mode == GameMode::Vistara ? Strings{"count"} : Strings{});
    }
    PiggyBank2Action::SetLobbyButton({});
    EXPECT_TRUE(std::make_shared<PiggyBank2Action>(nullptr, nullptr)->InvokeAsync({}).IsCompleted()) << "no button";
}

// The lobby button's count, held until the test ends it.
class PiggyHeldLobbyButton final : public IPiggyBankButton {
public:
    void LockStateBeforeAddCoinsSequence() override {}
    // Every call returns the task of the same source, so a row makes a new button to get a count
    // that hasn't ended yet.
    Task<> ShowAddCoinsToPiggy(CancellationToken) override { return counted.Task(); }
    TaskCompletionSource<> counted;
};

// The lobby step holds the default queue while the lobby button counts (2 s). A player who starts a level meanwhile
// ends it at its next look, so that the placements of that level run again in that queue: a placement still running
// there refuses a second run, and a level won within the count lost its end and the reward on the way back.
TEST_F(PiggyBank2PopupActionTest, TheLobbyStepGivesTheQueueBackWhenALevelStartsDuringTheCount) {
    // Both rows ask for "BackToLobby" a second time while the count is still held. The number of
    // listener runs then tells whether the first run had given the queue back.
    struct Row {
        const char* what;
        bool levelStarted;
        // Runs of "BackToLobby" once the second one was asked for, before the count ends.
        int runs;
    };
    const Row rows[] = {
        {"the lobby kept: the count holds the queue", false, 1},
        {"a level started during the count", true, 2},
    };
    // The listener is added once for both rows, so the count lives outside the loop and is reset
    // in each.
    int runs = 0;
    (*placements)["BackToLobby"]->AddListener([&runs](IUiActionQueue&, PlacementArgs&) { ++runs; });
    PiggyBank2Action::RegisterPlacements(*placements, piggies.feature);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The timers move only when the test advances them, so nothing depends on real time. The
        // queue is declared before the scope that installs it and so is destroyed after it.
        ManualTimerQueue timers;
        TimerQueueScope scope(timers);
        runs = 0;
        gameManager->mode = GameMode::Vistara;
        auto button = std::make_shared<PiggyHeldLobbyButton>();
        PiggyBank2Action::SetLobbyButton(button);
        std::vector<bool> ended;
        // The callback notes how a run ended: false for a run that was carried through, true for
        // one that was refused.
        placements->Invoke("BackToLobby", nullptr, [&ended](bool cancelled) { ended.push_back(cancelled); });
        Step(2);
        EXPECT_TRUE(ended.empty()) << "the count holds the queue";
        if (row.levelStarted) {
            gameManager->mode = GameMode::Word;
        }
        // Moves time to the step's next look at the game mode. Switching the mode alone doesn't
        // end the step; it notices at this look.
        timers.Advance(PiggyBank2Action::LobbyLook);
        Step(2);
        EXPECT_EQ(ended, row.levelStarted ? std::vector<bool>{false} : std::vector<bool>{});
        placements->Invoke("BackToLobby", nullptr, [&ended](bool cancelled) { ended.push_back(cancelled); });
        Step(2);
        EXPECT_EQ(runs, row.runs);
        // Completes the count, and the following advance covers a step that would only notice at
        // its next look.
        button->counted.TrySetResult();
        timers.Advance(PiggyBank2Action::LobbyLook);
        Step(2);
        // The order tells the story. With the lobby kept, the second request is refused at once
        // (true) and the first run ends with the count (false). With a level started, the first
        // run ended at the look and the second one was carried through, so both are false.
        EXPECT_EQ(ended, row.levelStarted ? (std::vector<bool>{false, false}) : (std::vector<bool>{true, false}))
            << "the count's end gives the queue back";
    }
    PiggyBank2Action::SetLobbyButton({});
}

// The intro queued at "AppLoaded" shows nothing at its turn (a popup another queue asked for at the same placement
// may still be loading) and comes back by itself once two checks in a row find the lobby quiet: at once over a quiet
// lobby, after a story, another popup or a level has ended; and never when the player is out of the lobby at a
// check (the next return queues it again).
TEST_F(PiggyBank2PopupActionTest, TheQueuedIntroWaitsForAQuietLobbyAndIsDroppedWhenThePlayerLeftIt) {
    enum class Over { Nothing, Story, Popup, Level };
    struct Row {
        const char* what;
        Over over;
        // The lobby left when the cause has gone, at the next check.
        bool leftAtTheCheck;
        // Everything shown during the row, in order, including the message that stands in the way.
        Strings shown;
    };
    const Row rows[] = {
        {"a quiet lobby", Over::Nothing, false, {"piggy_bank2_popup"}},
        {"a story running", Over::Story, false, {"piggy_bank2_popup"}},
        {"a popup open beside the queue", Over::Popup, false, {"message", "piggy_bank2_popup"}},
        {"a level played", Over::Level, false, {}},
        {"a story, then a level when it ends", Over::Story, true, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // New timers for every row, so that a check still waiting from the row before can't fire
        // in this one.
        ManualTimerQueue timers;
        TimerQueueScope scope(timers);
        bool story = row.over == Over::Story;
        gameManager->mode = row.over == Over::Level ? GameMode::Word : GameMode::Vistara;
        // The predicate reads the local by reference, which lets the test end the story later
        // without registering again. The registration is replaced at the end of the row, before
        // the local goes.
        PiggyBank2PopupAction::RegisterPlacements(*placements, piggies.feature, [&story] { return story; });
        if (row.over == Over::Popup) {
            // Shown outside the queue, so "AppLoaded" still gets its turn while this popup is
            // open.
            placements->InvokeImmediate(
                std::make_shared<Popups::MessageAction>("Hello", "Text", "OK", nullptr, Funnel::CreateDefault()));
            Step(4);
            ASSERT_TRUE(messagePopup->IsShowing());
        }
        placements->Invoke("AppLoaded");
        Step(6);
        // Holds in every row: even over a quiet lobby the intro's own turn shows nothing.
        EXPECT_FALSE(piggyPopup->IsShowing()) << "at its turn";
        // A quiet lobby passes check 1 and shows the popup at check 2. The other rows show nothing
        // at either; "a level played" already loses its intro here, as the player is out of the
        // lobby.
        for (int check = 1; check <= 2; ++check) {
            timers.Advance(PiggyBank2PopupAction::QuietWait);
            Step(6);
            EXPECT_EQ(piggyPopup->IsShowing(), row.over == Over::Nothing && check == 2) << "at check " << check;
        }
        if (row.over != Over::Nothing) {
            story = false;
            // The row that leaves the lobby enters a level just as its story ends. The next check
            // finds the player gone and drops the intro, though the story alone would only have
            // delayed it.
            gameManager->mode = row.leftAtTheCheck ? GameMode::Word : GameMode::Vistara;
            // The message has to be closed before the next check, or that check would not count as
            // quiet.
            if (messagePopup->IsShowing()) {
                messagePopup->Hide(true);
                Step(4);
            }
            timers.Advance(PiggyBank2PopupAction::QuietWait);
            Step(6);
            // The count of quiet checks starts only after the cause has gone: the first isn't
            // enough, the second brings the popup.
            EXPECT_FALSE(piggyPopup->IsShowing()) << "one quiet check";
            timers.Advance(PiggyBank2PopupAction::QuietWait);
            Step(6);
            // Back in the lobby, with time for three more checks: an intro that was dropped must
            // not return by itself, while one that is already showing stays.
            gameManager->mode = GameMode::Vistara;
            timers.Advance(PiggyBank2PopupAction::QuietWait * 3);
            Step(6);
        }
        EXPECT_EQ(Shown(), row.shown);
        EXPECT_EQ(piggyPopup->IsShowing(), !row.shown.empty());
        if (piggyPopup->IsShowing()) {
            // Closes the intro so that the next row starts without an open popup.
            piggyPopup->Hide(true);
            Step(6);
        }
        PiggyBank2PopupAction::RegisterPlacements(*placements, nullptr);
        // Called for its effect alone: it takes what has been shown so far, so the next row's list
        // starts empty.
        Shown();
        piggyPopup->shown.clear();
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
