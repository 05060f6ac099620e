/*
 * Drives a whole PlacementCollection: placements are registered by id, their listeners queue
 * actions when the placement is invoked, and Update steps the queues until they drain and the
 * placements end. Results are read from two shared records, the journal of started actions and
 * completion callbacks, and the recorded log. An invocation runs on the default queue, or on a
 * separate immediate one if that was asked for and the default is occupied. The first invocation
 * initializes the collection, so tests of the state before it depend on the order of their calls.
 */
#include "PlacementTestSupport.h"

#include "framework/app/UpdateDispatcher.h"
#include "framework/core/Clock.h"
#include "framework/core/MainThreadQueue.h"
#include "framework/core/TaskUtilities.h"
#include "framework/states/Commands.h"
#include "framework/states/screens/IdleStates.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Mode = JournalAction::Mode;
using Lines = std::vector<std::string>;

class PlacementCollectionTest : public ::testing::Test, protected PlacementFixture {
protected:
    // A completion callback that writes "<name>:ended" or "<name>:cancelled".
    PlacementCollection::CompletionCallback Ends(const std::string& name) {
        return [this, name](bool cancelled) { journal.push_back(name + (cancelled ? ":cancelled" : ":ended")); };
    }
    std::vector<std::string> PlacementLines() const {
        std::vector<std::string> lines;
        for (const auto& message : Messages()) {
            if (message.rfind("[Placements] Invoke", 0) != 0) {
                lines.push_back(message);
            }
        }
        return lines;
    }
};

// The first spelling used for an id stays its tag: reading apploaded finds the same placement, the
// count stays 1, and adding APPLOADED throws as a duplicate. AddPlacement can also give a tag that
// differs from the id.
TEST_F(PlacementCollectionTest, IdsIgnoreCaseAndTagsKeepTheirRegistration) {
    auto appLoaded = (*placements)["AppLoaded"];
    EXPECT_EQ((*placements)["apploaded"], appLoaded);
    EXPECT_EQ(appLoaded->Tag(), "AppLoaded");
    EXPECT_EQ(placements->Count(), 1);
    EXPECT_THROW(placements->AddPlacement("APPLOADED"), ArgumentException);
    auto tagged = placements->AddPlacement("store_closed", "StoreClosed");
    EXPECT_EQ(tagged->Tag(), "StoreClosed");
}

TEST_F(PlacementCollectionTest, BusyUntilTheFirstInvocation) {
    (*placements)["AppLoaded"];
    EXPECT_TRUE(placements->IsBusy());
    placements->Update();
    EXPECT_TRUE(placements->IsBusy());

    EXPECT_EQ(placements->InvokeIfNotBusy("Unknown", nullptr, Ends("unknown")), nullptr);
    EXPECT_TRUE(placements->IsBusy()) << "an unregistered id does not initialize";
    // IsBusy still answers true here, yet the call goes through: not being initialized counts as
    // busy for callers who ask, but does not hold back the invocation that initializes.
    EXPECT_EQ(placements->InvokeIfNotBusy("AppLoaded", nullptr, Ends("AppLoaded")), placements->DefaultQueue());
    EXPECT_FALSE(placements->IsBusy());
    EXPECT_EQ(journal, (Lines{"unknown:cancelled", "AppLoaded:ended"}));
    EXPECT_EQ(Messages().front(), "[Placements] Placemend Unknown is not registered");
}

TEST_F(PlacementCollectionTest, APlacementWithoutActionsEndsBeforeInvokeReturns) {
    (*placements)["AppLoaded"];
    // With nothing queued on an idle queue the run ends inside the call, so no Update is needed.
    // Null arguments are logged as parameter 0 and funnel NULL.
    auto queue = placements->Invoke("AppLoaded", nullptr, Ends("AppLoaded"));
    EXPECT_EQ(journal, Lines{"AppLoaded:ended"});
    EXPECT_EQ(queue, placements->DefaultQueue());
    EXPECT_TRUE(placements->IsInitialized());
    EXPECT_EQ(Messages(), (Lines{"[Placements] AppLoaded(0) started, queue=DefaultQueue, funnel=NULL",
                                 "[Placements] AppLoaded ended"}));
}

TEST_F(PlacementCollectionTest, TheInvocationLogFollowsTheRun) {
    auto popup = std::make_shared<TaggedAction>(journal, "popup", Mode::Pending);
    // The reward has the larger priority and runs first although it is listed second. The first
    // Update completes it and starts popup, the second changes nothing, and the one after
    // SetResult ends the placement.
    QueueOn("LevelCompleted", {{popup, 10}, {Action("reward"), 20}});
    const auto funnel = Funnel::CreateExplicit(std::string("f00d"), std::nullopt, std::nullopt, std::nullopt);
    placements->Invoke("LevelCompleted", std::make_shared<PlacementArgs>(12, funnel), Ends("LevelCompleted"));
    placements->Update();
    placements->Update();
    popup->done.SetResult();
    placements->Update();

    EXPECT_EQ(journal, (Lines{"reward", "popup", "LevelCompleted:ended"}));
    EXPECT_EQ(Messages(), (Lines{"[Placements] LevelCompleted(12) started, queue=DefaultQueue, funnel=f00d",
                                 "[Placements] Invoke JournalAction", "[Placements] Invoke TaggedAction(popup_7)",
                                 "[Placements] LevelCompleted ended"}));
}

TEST_F(PlacementCollectionTest, ArgumentsAreShownInTheStartedLine) {
    for (const char* id : {"Text", "Flag", "Object", "Plain"}) {
        (*placements)[id];
    }
    // Whether a parameter appears in the started line depends on its kind: a true flag becomes 1
    // and default arguments become 0, while text and object parameters are left out.
    placements->Invoke("Text", std::make_shared<PlacementArgs>("offer_3"));
    placements->Invoke("Flag", std::make_shared<PlacementArgs>(true));
    struct Offer {
        std::string ToString() const { return "offer#3"; }
    };
    auto objectArgs = std::make_shared<PlacementArgs>(std::make_shared<Offer>());
    placements->Invoke("Object", objectArgs);
    EXPECT_EQ(objectArgs->GetParamString(), "offer#3");
    EXPECT_NE(objectArgs->ObjectParamAs<Offer>(), nullptr);
    EXPECT_EQ(objectArgs->ToString(), "Object");
    auto args = std::make_shared<PlacementArgs>();
    placements->Invoke("Plain", args);
    EXPECT_EQ(Messages(),
              (Lines{"[Placements] Text started, queue=DefaultQueue, funnel=NULL", "[Placements] Text ended",
                     "[Placements] Flag(1) started, queue=DefaultQueue, funnel=NULL", "[Placements] Flag ended",
                     "[Placements] Object started, queue=DefaultQueue, funnel=NULL", "[Placements] Object ended",
                     "[Placements] Plain(0) started, queue=DefaultQueue, funnel=NULL", "[Placements] Plain ended"}));
    EXPECT_EQ(args->GetPlacement()->Tag(), "Plain");
    EXPECT_NE(args->Funnel(), nullptr) << "reading the funnel makes a default one";
    EXPECT_EQ(args->GetFunnelString(), args->Funnel()->ToString());
    EXPECT_EQ(args->ToString(), "Plain(0)");
    EXPECT_THROW(PlacementArgs{FunnelPtr{}}, ArgumentNullException);
}

TEST_F(PlacementCollectionTest, APlacementInvokedOnABusyQueueEndsWhenTheQueueDrains) {
    auto slow = Action("slow", Mode::Pending);
    QueueOn("First", {{slow, 0}});
    (*placements)["Second"];
    placements->Invoke("First", nullptr, Ends("First"));
    placements->Update();
    // A placement ends with the queue it was invoked on, not with its own actions. Second
    // therefore stays open behind slow, and the callbacks come in the order of invocation.
    placements->Invoke("Second", nullptr, Ends("Second"));
    EXPECT_EQ(journal, Lines{"slow"}) << "Second queued nothing but waits for the queue";
    slow->done.SetResult();
    placements->Update();
    EXPECT_EQ(journal, (Lines{"slow", "First:ended", "Second:ended"}));
}

TEST_F(PlacementCollectionTest, ARepeatedInvocationIsRefusedWhileTheFirstRuns) {
    auto slow = Action("slow", Mode::Pending);
    QueueOn("Store", {{slow, 0}});
    placements->Invoke("Store", nullptr, Ends("first"));
    placements->Update();
    // The refusal is reported inside the call, by a cancelled callback and a log line, and the
    // first run goes on to its normal end.
    placements->Invoke("Store", nullptr, Ends("again"));
    EXPECT_EQ(journal, (Lines{"slow", "again:cancelled"}));
    EXPECT_EQ(Messages().back(), "[Placements] Store invoked more than once");
    slow->done.SetResult();
    placements->Update();
    EXPECT_EQ(journal.back(), "first:ended");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "slow"), 1) << "no listener ran for the refused call";
}

TEST_F(PlacementCollectionTest, ActionsQueuedBeforeTheFirstInvocationWaitAndRunInPriorityOrder) {
    // Until a first placement is invoked the queue holds actions without starting them. They are
    // then ordered together with the listener's actions: 100 runs first, then early with 50, then
    // 0.
    placements->Invoke(Action("early"), 50);
    placements->Update();
    EXPECT_TRUE(journal.empty());
    QueueOn("AppLoaded", {{Action("start_low"), 0}, {Action("start_high"), 100}});
    placements->Invoke("AppLoaded", nullptr, Ends("AppLoaded"));
    placements->Update();
    EXPECT_EQ(journal, (Lines{"start_high", "early", "start_low", "AppLoaded:ended"}));

    placements->Invoke(Action("later"), 0);
    EXPECT_TRUE(placements->DefaultQueue()->IsStarted()) << "once initialized, a single action starts the queue";
    placements->Update();
    EXPECT_EQ(journal.back(), "later");
}

TEST_F(PlacementCollectionTest, ImmediateInvocationsRunBesideTheDefaultQueue) {
    auto slow = Action("slow", Mode::Pending);
    QueueOn("Lobby", {{slow, 0}});
    auto fast = Action("fast", Mode::Pending);
    QueueOn("Offer", {{fast, 0}});
    QueueOn("Idle", {{Action("idle"), 0}});

    // An immediate invocation gets a new queue when the default one is occupied. Here that one is
    // idle, so it is used, and this call also initializes the collection.
    EXPECT_EQ(placements->InvokeImmediate("Idle"), placements->DefaultQueue()) << "the default queue was idle";
    placements->Update();
    placements->Invoke("Lobby");
    placements->Update();
    auto immediate = placements->InvokeImmediate("Offer", nullptr, Ends("Offer"));
    ASSERT_NE(immediate, placements->DefaultQueue());
    EXPECT_EQ(immediate->Tag(), "ImmediateQueue1");
    placements->Update();
    EXPECT_EQ(journal, (Lines{"idle", "slow", "fast"})) << "the offer runs while the lobby action still runs";
    EXPECT_TRUE(placements->IsBusy());

    fast->done.SetResult();
    placements->Update();
    EXPECT_EQ(journal.back(), "Offer:ended");
    EXPECT_TRUE(placements->ImmediateQueues().empty()) << "a drained immediate queue is dropped in its step";
    // The lobby's slow action still occupies the default queue, so a single action gets a queue of
    // its own too. Numbering goes on with 2 although the first immediate queue is gone.
    EXPECT_EQ(placements->InvokeImmediate(Action("single"), Ends("single"))->Tag(), "ImmediateQueue2");
    placements->Update();
    EXPECT_EQ(journal.back(), "single:ended");
}

TEST_F(PlacementCollectionTest, CancelLetsTheRunningActionFinishAndEndsItsPlacementsCancelled) {
    auto slow = Action("slow", Mode::Pending);
    QueueOn("Lobby", {{slow, 0}, {Action("next"), 0}});
    placements->Invoke("Lobby", nullptr, Ends("Lobby"));
    placements->Update();
    // Cancel works through the token: the running action sees the request but has to finish by
    // itself before its placement ends, and next is dropped without starting.
    placements->Cancel();
    EXPECT_TRUE(slow->token.IsCancellationRequested());
    EXPECT_EQ(journal, Lines{"slow"});
    placements->Update();
    EXPECT_EQ(journal, Lines{"slow"}) << "the running action keeps running";
    slow->done.SetResult();
    placements->Update();
    EXPECT_EQ(journal, (Lines{"slow", "Lobby:cancelled"}));
    EXPECT_EQ(PlacementLines().back(), "[Placements] Lobby cancelled");
    EXPECT_FALSE(placements->IsBusy());

    QueueOn("Again", {{Action("fresh"), 0}});
    placements->Invoke("Again", nullptr, Ends("Again"));
    placements->Update();
    EXPECT_EQ(journal.back(), "Again:ended") << "a new token after the cancellation";
}

TEST_F(PlacementCollectionTest, ResetStopsEveryQueueAndKeepsThePlacements) {
    auto slow = Action("slow", Mode::Pending);
    QueueOn("Lobby", {{slow, 0}, {Action("dropped"), 0}});
    auto offer = Action("offer", Mode::Pending);
    QueueOn("Offer", {{offer, 0}});
    placements->Invoke("Lobby", nullptr, Ends("Lobby"));
    placements->Update();
    placements->InvokeImmediate("Offer", nullptr, Ends("Offer"));
    placements->Update();

    // Reset does not wait for running actions as Cancel does. Both placements end cancelled before
    // it returns, the immediate queue's first, while the tasks of slow and offer are still
    // pending.
    placements->Reset();
    EXPECT_EQ(journal, (Lines{"slow", "offer", "Offer:cancelled", "Lobby:cancelled"}));
    EXPECT_TRUE(placements->ImmediateQueues().empty());
    EXPECT_FALSE(placements->IsBusy());
    EXPECT_TRUE(placements->IsInitialized());
    EXPECT_EQ(placements->Count(), 2);

    placements->Update();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "dropped"), 0);
    // Completing slow now matters for the second run: the listener queues the same object again,
    // whose source then hands out a finished task, so one Update drains everything.
    slow->done.SetResult();
    journal.clear();
    placements->Invoke("Lobby", nullptr, Ends("Lobby again"));
    placements->Update();
    EXPECT_EQ(journal, (Lines{"slow", "dropped", "Lobby again:ended"})) << "the listeners are kept";
}

TEST_F(PlacementCollectionTest, AFaultedActionDoesNotStopThePlacementsQueue) {
    // The Fault mode returns an already failed task. For the queue that is an ordinary end: next
    // starts in the same Update and the placement is reported as ended, not cancelled.
    QueueOn("Level", {{Action("broken", Mode::Fault), 10}, {Action("next"), 0}});
    placements->Invoke("Level", nullptr, Ends("Level"));
    placements->Update();
    EXPECT_EQ(journal, (Lines{"broken", "next", "Level:ended"}));
}

TEST_F(PlacementCollectionTest, FailingListenersAndCallbacksAreContained) {
    auto placement = (*placements)["Shop"];
    // The exception of the first listener must not keep the second from queuing its action.
    // Because that action waits for Update, the throwing callback runs there and not inside
    // Invoke.
    placement->AddListener([](IUiActionQueue&, PlacementArgs&) { throw std::runtime_error("listener broke"); });
    placement->AddListener([this](IUiActionQueue& queue, PlacementArgs&) { queue.Add(Action("after"), 0); });
    EXPECT_NO_THROW(placements->Invoke("Shop", nullptr, [](bool) { throw std::runtime_error("callback broke"); }));
    placements->Update();
    EXPECT_EQ(journal, Lines{"after"});
    EXPECT_FALSE(placements->IsBusy());
}

TEST_F(PlacementCollectionTest, CancelByClassDropsWaitingActionsOfEveryQueue) {
    auto slow = Action("slow", Mode::Pending);
    QueueOn("Lobby", {{slow, 0}, {std::make_shared<TaggedAction>(journal, "tagged"), 0}, {Action("plain"), 0}});
    placements->Invoke("Lobby");
    placements->Update();
    placements->Cancel<TaggedAction>();
    slow->done.SetResult();
    placements->Update();
    EXPECT_EQ(journal, (Lines{"slow", "plain"}));
}

TEST_F(PlacementCollectionTest, AnActionInvokesAFurtherPlacement) {
    QueueOn("Next", {{Action("next"), 0}});
    auto first = Action("first");
    // Next is invoked while first is still starting, so its action joins the same default queue.
    // Both placements end when that queue drains, which puts next before First:ended.
    first->onInvoke = [&](JournalAction& self) { self.InvokePlacement("Next", nullptr, Ends("Next")); };
    QueueOn("First", {{first, 0}});
    placements->Invoke("First", nullptr, Ends("First"));
    placements->Update();
    EXPECT_EQ(journal, (Lines{"first", "next", "First:ended", "Next:ended"}));
}

// The level's idle wait: the state completes at the first frame on which the collection is idle.
TEST_F(PlacementCollectionTest, WaitPlacementsIdleStateCompletesOnTheFirstIdleFrame) {
    MainThreadQueue mainThread;
    // Installed before the state starts, so that its continuations are posted to mainThread and
    // run when the test pumps it.
    SynchronizationContextScope context(&mainThread);
    // The application's own per-frame pump, as the idle states find it.
    auto frames = std::make_shared<UpdateDispatcher>(std::make_shared<ManualClock>());
    auto slow = Action("slow", Mode::Pending);
    QueueOn("Level", {{slow, 0}});
    placements->Invoke("Level");

    auto state =
        std::make_shared<States::WaitPlacementsIdleState>(frames, placements, States::WaitPlacementsIdleState::Args{});
    auto waiting = state->Execute(nullptr, CancellationToken());
    // One application frame: the collection's step, then the dispatcher's callbacks, then the main queue.
    const auto frame = [&] {
        // The collection has to step first for the state to see it idle in the same frame in which
        // the last action ended.
        placements->Update();
        frames->Update();
        mainThread.Pump();
    };
    frame();
    frame();
    EXPECT_FALSE(waiting.IsCompleted());
    slow->done.SetResult();
    frame();
    // A continuation may post further ones, so the queue is pumped again, but at most ten times: a
    // state that does not complete then fails the assertion below instead of hanging the test.
    for (int i = 0; i < 10 && !waiting.IsCompleted(); ++i) {
        mainThread.Pump();
    }
    ASSERT_TRUE(waiting.IsCompletedSuccessfully());
    EXPECT_TRUE(waiting.Result()->IsGoBack());
    frames->Update(); // applies the state's unsubscription
    EXPECT_EQ(frames->Count(), 0);
}

} // namespace
} // namespace Corvella::Tillora::Testing
