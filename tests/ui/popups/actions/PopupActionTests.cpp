/*
 * Runs popup actions through a placement queue against scene popups and checks when an action
 * ends, what it reports and when the queue moves on. Popups, action hooks and a follow-up action
 * write to one journal, so the order of its entries is the order of events. Most flows add actions
 * to the queue, advance it step by step and hide the popup to finish the action. A few tests
 * invoke the action directly to look at the state of its task.
 */
#include "ui/popups/framework/PopupTestSupport.h"

#include "ui/popups/actions/GameTooltipOrderInData.h"
#include "ui/popups/actions/PopupAction.h"
#include "ui/popups/framework/MessagePopup.h"

#include "placements/PlacementActionQueue.h"
#include "placements/PlacementTestSupport.h"

#include "framework/core/TaskCompletionSource.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Corvella::Popups::Testing {
namespace {

using Tillora::PlacementActionQueue;

// A feature's action: writes what reaches its hooks into the fixture's journal.
class StoreTestAction : public PopupAction {
public:
    StoreTestAction(Journal& journal, PopupID id, PopupDataPtr inData, FunnelPtr funnel, bool requiresInternet = false)
        : PopupAction(id, std::move(inData), nullptr, std::move(funnel), requiresInternet), journal_(journal) {}

    bool throwOnClose = false;

protected:
    // Records the call and then defers to the base class, so the action's own result is kept.
    Task<> ShowNoInternetAsync() override {
        journal_.push_back("ShowNoInternetAsync");
        return PopupAction::ShowNoInternetAsync();
    }
    void OnPopupClosed(bool cancelled, PopupDataPtr outData) override {
        // A null outData or one of another type gives a null pointer here, and the entry then has
        // no "out" part. The flag prints as a digit, as in "OnPopupClosed(cancelled=0,out=4)".
        auto* out = dynamic_cast<TestOutData*>(outData.get());
        journal_.push_back("OnPopupClosed(cancelled=" + std::to_string(cancelled) +
                           (out ? ",out=" + std::to_string(out->value) : std::string()) + ")");
        // Thrown after the entry is written, so a test can still see that the hook ran.
        if (throwOnClose) {
            throw std::runtime_error("reward failed");
        }
    }

private:
    Journal& journal_;
};

class PopupActionTest : public PopupTest, protected Tillora::Testing::PlacementFixture {
protected:
    // Both base fixtures are constructed before the queue, which takes its owner and logger from
    // them. The category "Placements" is the prefix that the log check looks for.
    PopupActionTest()
        : queue(std::make_shared<PlacementActionQueue>("TestQueue", placements->Owner(),
                                                       loggerFactory->CreateLogger("Placements"))) {}

    std::shared_ptr<StoreTestAction> Action(PopupID id, PopupDataPtr inData = nullptr, FunnelPtr funnel = nullptr) {
        // The qualified name picks the popup fixture's journal, so that actions and popups share
        // one ordered list.
        return std::make_shared<StoreTestAction>(PopupTest::journal, id, std::move(inData), std::move(funnel));
    }
    // Its "next" entry marks the moment the queue has let go of the action before it.
    std::shared_ptr<Tillora::Testing::JournalAction> Next() {
        return std::make_shared<Tillora::Testing::JournalAction>(PopupTest::journal, "next");
    }
    // The queue is updated before the frame runs, so an action that starts in this step already
    // gets a frame in the same step.
    void Step() {
        queue->Update();
        Frame();
    }

    std::shared_ptr<PlacementActionQueue> queue;
};

// Hiding takes 0.3 seconds, and the popup's own close entries appear while it is still running.
// The action's close hook and the following action must wait for its end, with the hook first.
TEST_F(PopupActionTest, TheNextActionWaitsUntilThePopupHasFinishedHiding) {
    JournalPopup* popup = ScenePopup(PopupID::settings);
    popup->reverseAnimDuration = 0.3f;
    auto action = Action(PopupID::settings);
    queue->Add(action, 0);
    queue->Add(Next(), 0);
    Step();
    ASSERT_TRUE(popup->IsShowing());
    // Drops the entries from opening the popup, so the next check sees closing alone.
    TakeJournal();
    popup->Hide(false, std::make_shared<TestOutData>(4), PopupCloseCompleted());
    Step();
    EXPECT_EQ(TakeJournal(), (Journal{"PopUpClosed:settings", "popup_closed"})) << "still hiding: nothing else starts";
    for (int i = 0; i < 4; ++i) {
        Step();
    }
    EXPECT_EQ(TakeJournal(), (Journal{"OnPopupClosed(cancelled=0,out=4)", "next"}));
    bool logged = false;
    for (const auto& line : PlacementFixture::Messages()) {
        logged = logged || line.find("[Placements] Invoke StoreTestAction(settings)") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

// One funnel and the trigger texts expected from it. PrintTo makes a failing case show its name
// instead of raw bytes.
struct EventDataCase {
    const char* name;
    FunnelPtr funnel;
    const char* trigger;
    const char* triggerPlace;
    friend void PrintTo(const EventDataCase& value, std::ostream* out) { *out << value.name; }
};

class PopupActionEventTest : public PopupActionTest, public ::testing::WithParamInterface<EventDataCase> {};

// Without a funnel, or with one that has no texts, the trigger falls back to "auto_opened" and the
// place to the action's class name. A funnel with texts supplies both, as "icon_clicked" and
// "LobbyButton" do.
TEST_P(PopupActionEventTest, NamesThePopupItsTriggerAndThePlaceThatOpenedIt) {
    ScenePopup(PopupID::settings);
    auto action = Action(PopupID::settings, nullptr, GetParam().funnel);
    EXPECT_EQ(action->EventData()->Name, "settings");
    EXPECT_EQ(action->EventData()->Trigger, GetParam().trigger);
    EXPECT_EQ(action->EventData()->TriggerPlace, GetParam().triggerPlace);
    EXPECT_EQ(action->Tag(), "settings");
    queue->Add(action, 0);
    Step();
    ASSERT_FALSE(analytics->recorded.EventTexts().empty());
    EXPECT_EQ(analytics->recorded.EventTexts()[0],
              std::string("popup_opened(type=settings, trigger=") + GetParam().trigger + ", header=, message=)");
}

INSTANTIATE_TEST_SUITE_P(Funnels, PopupActionEventTest,
                         ::testing::Values(EventDataCase{"NoFunnel", nullptr, "auto_opened", "StoreTestAction"},
                                           EventDataCase{"FunnelWithoutTexts", Funnel::CreateDefault(), "auto_opened",
                                                         "StoreTestAction"},
                                           EventDataCase{"FunnelWithTriggerAndSource",
                                                         Funnel::Create("LobbyButton", "icon_clicked", std::nullopt),
                                                         "icon_clicked", "LobbyButton"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupActionTest, InDataWithoutAFunnelGetsTheActionsAndOneWithAFunnelKeepsIt) {
    JournalPopup* popup = ScenePopup(PopupID::settings);
    // The same scene popup is opened twice in this test.
    popup->showOnce = false;
    const FunnelPtr actionFunnel = Funnel::Create("action", std::nullopt, std::nullopt);
    const FunnelPtr ownFunnel = Funnel::Create("own", std::nullopt, std::nullopt);
    auto bare = std::make_shared<TestInData>();
    auto carrying = std::make_shared<TestInData>();
    carrying->Funnel = ownFunnel;
    queue->Add(Action(PopupID::settings, bare, actionFunnel), 0);
    Step();
    popup->Hide(false);
    Step();
    queue->Add(Action(PopupID::settings, carrying, actionFunnel), 0);
    Step();
    EXPECT_EQ(bare->Funnel, actionFunnel);
    EXPECT_EQ(carrying->Funnel, ownFunnel);
}

// No popup is set up for this id. A single queue update without a frame must both end the action
// and start the next, and the close hook leaves no entry because nothing was opened.
TEST_F(PopupActionTest, AnIdWithoutEntryEndsCancelledAndTheNextActionStartsInTheSameStep) {
    auto action = Action(PopupID::rate_us);
    queue->Add(action, 0);
    queue->Add(Next(), 0);
    queue->Update();
    EXPECT_EQ(TakeJournal(), Journal{"next"});
    EXPECT_TRUE(action->InvokeAsync(CancellationToken()).IsCanceled());
}

TEST_F(PopupActionTest, APopupRefusedAfterItsLookupClosesTheActionAsCancelled) {
    ScenePopup(PopupID::settings);
    // The popup is already showing, so the action finds it but its own request is refused. Unlike
    // an id without an entry, this reaches the close hook with cancelled=1, and the task completes
    // successfully rather than as cancelled.
    ASSERT_TRUE(manager->Show(PopupID::settings));
    auto action = Action(PopupID::settings);
    Task<> task = action->InvokeAsync(CancellationToken());
    EXPECT_EQ(TakeJournal().back(), "OnPopupClosed(cancelled=1)");
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

// The exception from the hook must end up in the log and not hold up the queue, so "next" is still
// the last entry.
TEST_F(PopupActionTest, AFailingCloseHookIsLoggedAndTheActionStillEnds) {
    JournalPopup* popup = ScenePopup(PopupID::settings);
    auto action = Action(PopupID::settings);
    action->throwOnClose = true;
    queue->Add(action, 0);
    queue->Add(Next(), 0);
    Step();
    popup->Hide(true);
    Step();
    Step();
    const Journal seen = TakeJournal();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "OnPopupClosed(cancelled=1)"), seen.end());
    EXPECT_EQ(seen.back(), "next");
    EXPECT_TRUE(log->Contains(Engine::LogType::Exception, "reward failed"));
}

// The connection is checked before the popup is shown: the no-internet hook is the sole entry, no
// popup is active, and the task counts as completed successfully.
TEST_F(PopupActionTest, WithoutAConnectionAnActionThatNeedsOneShowsNothing) {
    ScenePopup(PopupID::store);
    network->reachable = false;
    auto action = std::make_shared<StoreTestAction>(PopupTest::journal, PopupID::store, nullptr, nullptr, true);
    EXPECT_TRUE(action->InvokeAsync(CancellationToken()).IsCompletedSuccessfully());
    EXPECT_EQ(TakeJournal(), Journal{"ShowNoInternetAsync"});
    EXPECT_FALSE(manager->HasActivePopups());
}

TEST_F(PopupActionTest, AWaitActionHoldsTheQueueUntilItsTaskEnds) {
    TaskCompletionSource<> loaded;
    queue->Add(std::make_shared<WaitAction>(loaded.Task(), nullptr, nullptr), 0);
    queue->Add(Next(), 0);
    Step();
    Step();
    // Two steps pass with the task still open, and the follow-up must not have started. Once the
    // result is set, one step is enough.
    EXPECT_EQ(TakeJournal(), Journal{});
    loaded.SetResult();
    Step();
    EXPECT_EQ(TakeJournal(), Journal{"next"});
}

TEST_F(PopupActionTest, AMessageActionShowsTheMessagePopupWithItsTexts) {
    auto* message = ScenePopup<MessagePopup>(PopupID::message);
    queue->Add(std::make_shared<MessageAction>("Sorry", "Nothing here", "Ok", nullptr, nullptr), 0);
    Step();
    ASSERT_NE(message->Data(), nullptr);
    EXPECT_EQ(message->Data()->HeaderText, "Sorry");
    EXPECT_EQ(message->Data()->MessageText, "Nothing here");
    EXPECT_EQ(message->Data()->ButtonText, "Ok");
    EXPECT_EQ(message->Data()->CoinsToAward, 0);
    // The action was given no funnel, so the place falls back to its class name here as well.
    EXPECT_EQ(message->EventData()->TriggerPlace, "MessageAction");
}

// The default words are three single spaces, not empty strings and not an empty list.
TEST(GameTooltipOrderInData, WithoutWordsHoldsThreeSpaces) {
    EXPECT_EQ(GameTooltipOrderInData().Words, (std::vector<std::string>{" ", " ", " "}));
}

} // namespace
} // namespace Corvella::Popups::Testing
