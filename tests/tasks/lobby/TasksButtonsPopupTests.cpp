// The task buttons over the farm: one per open task with a marker in the current location, placed at the
// marker's screen spot; the first farm's tutorial glow; where a tap leads; and the "SetCompletedEnd" chain that
// queues the popup.

#include "LobbyTaskTestSupport.h"

#include "farm/scene/controller/BatchScriptComplete.h"
#include "farm/scene/location/TaskButtonsLocations.h"
#include "tasks/lobby/ChooseTaskAction.h"
#include "tasks/lobby/TasksButtonsPopup.h"
#include "tasks/lobby/TasksButtonsPopupAction.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UITestSupport.h"
#include "player/tools/ProductMessages.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/core/TaskCompletionSource.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using Engine::GameObject;

// Places real TaskButton copies over a made-up location. Three tasks are offered but only two have
// markers; a fixed camera turns marker positions into screen spots, and the popup maps those into
// a container half the screen's size. Tests show the popup, look at the buttons it made or press
// one, and read how it closed from a short text.
class TasksButtonsPopupTest : public Engine::UI::Testing::UITest, public LobbyFixture {
protected:
    TasksButtonsPopupTest() {
        AddTask("L1_GetCarpet", 1, "Get the carpet");
        AddTask("clean_fountain", 3, "Clean the fountain");
        AddTask("fix_benches", 2, "Fix the benches");
        Offer({"L1_GetCarpet", "clean_fountain", "fix_benches"});
        // Two shovels pay for the carpet at 1 or the benches at 2, but not for the fountain at 3.
        SetShovels(2);

        // The location with markers for two of the three tasks.
        location = GameObject::Create("Square");
        // The order matters here: Marker() hangs its spots under `location`, and CollectMarkers()
        // runs once they are all there.
        auto* markers = location->AddComponent<TaskButtonsLocations>();
        Marker("L1_GetCarpet", 1, 2);
        Marker("clean_fountain", -3, 4);
        markers->CollectMarkers();
        // Reads the member on each call, so a test can take the location away by setting it to
        // null.
        services->CurrentLocationObject = [this] { return location; };
        services->ActiveFarmType = [this] { return farmType; };
        // A camera of 1000 x 2000 pixels looking at the origin, 100 pixels a unit.
        services->WorldToScreenPoint = [](Engine::Vector3 w) {
            // The fountain's marker at (-3, 4) lands on (500 - 300, 1000 + 400) = (200, 1400).
            return Engine::Vector3{500 + w.x * 100, 1000 + w.y * 100, 0};
        };
        services->CameraPixelSize = [] { return Engine::Vector2{1000, 2000}; };

        // A template to copy buttons from, with the image whose material carries the glow.
        GameObject* prefabObject = GameObject::CreateTemplate("TaskButton");
        prefabObject->AddComponent<Engine::UI::RectTransform>();
        prefabObject->AddComponent<Engine::UI::Image>();
        auto* prefab = prefabObject->AddComponent<TaskButton>();
        GameObject* tooltip = GameObject::Create("Tooltip", prefabObject);
        // Off in the prefab, so a tooltip found on was switched on by the popup.
        tooltip->SetActive(false);
        prefab->_tutorialTooltip.Reset(tooltip);
        prefab->_taskNameText.Reset(GameObject::Create("Name", prefabObject)->AddComponent<Engine::UI::TextLabel>());

        popup = Rect("TasksButtonsPopup", nullptr, {0, 0}, {1000, 2000})
                    ->GetGameObject()
                    ->AddComponent<TasksButtonsPopup>();
        popup->_taskButtonPrefab.Reset(prefab);
        // Half the camera's size: the spots scale with the container.
        popup->_taskButtonsContainerRect.Reset(Rect("Container", popup->GetGameObject(), {0, 0}, {500, 1000}));
        popup->_tutorialBlackOut.Reset(GameObject::Create("BlackOut", popup->GetGameObject()));
        popup->SetServices(services);
    }
    void Marker(const std::string& task, float x, float y) {
        GameObject* spot = GameObject::Create("spot_" + task, location);
        spot->GetTransform()->SetLocalPosition({x, y, 0});
        spot->AddComponent<TaskButtonLocation>()->_id = task;
    }
    // Shows the popup with an empty data pointer and turns the result into text: "closed started",
    // "closed not started", or the bare "cancelled" or "closed" when no out data of this type
    // comes along.
    void Show() {
        popup->Show(
            std::shared_ptr<Popups::DummyPopupData>(),
            [this](bool cancelled, Popups::PopupDataPtr out) {
                closed = cancelled ? "cancelled" : "closed";
                if (const auto data = std::dynamic_pointer_cast<TasksButtonsPopupOutData>(out)) {
                    closed += data->TaskStarted ? " started" : " not started";
                }
            },
            nullptr, nullptr, nullptr, nullptr);
    }
    // Finds the button by its task's name, passing over references that no longer hold one. Null
    // means the task got no button.
    TaskButton* ButtonOf(const std::string& task) const {
        for (const auto& button : popup->Buttons()) {
            if (button && button->TaskInfo()->name == task) {
                return button.Get();
            }
        }
        return nullptr;
    }

    GameObject* location = nullptr;
    std::string farmType = "Venice";
    TasksButtonsPopup* popup = nullptr;
    std::string closed;
};

TEST_F(TasksButtonsPopupTest, OneButtonPerMarkedTaskAtItsSpotWithItsPrice) {
    player().SetVarIntSafe("tasks", 1); // past the first farm's tutorial
    Show();
    ASSERT_EQ(popup->Buttons().size(), 2u) << "the task without a marker gets no button";
    TaskButton* fountain = ButtonOf("clean_fountain");
    ASSERT_NE(fountain, nullptr);
    EXPECT_EQ(fountain->TaskCost(), 3);
    // The copy is renamed after its task.
    EXPECT_EQ(fountain->GetGameObject()->Name(), "clean_fountain");
    EXPECT_EQ(fountain->_taskNameText->Text(), "Clean the fountain") << "the name a reader of the screen sees";
    EXPECT_EQ(fountain->GetGameObject()->Parent(), popup->_taskButtonsContainerRect->GetGameObject());
    // Screen (200, 1400) of 1000 x 2000 in a 500 x 1000 container centred on its middle.
    const Engine::Vector2 at = fountain->GetGameObject()->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition();
    // 200 pixels halve to 100 in the container; less half its width of 500 that is -150 from the
    // centre.
    EXPECT_FLOAT_EQ(at.x, 200 * 0.5f - 250);
    // 1400 halves to 700; less half the height of 1000 that is 200 above the centre.
    EXPECT_FLOAT_EQ(at.y, 1400 * 0.5f - 500);
    EXPECT_FALSE(popup->_tutorialBlackOut->ActiveSelf());

    // A second showing replaces the buttons.
    popup->SpawnButtons();
    EXPECT_EQ(popup->Buttons().size(), 2u);
    // Counting the children as well shows that the old button objects have left the container, not
    // just the popup's list.
    EXPECT_EQ(popup->_taskButtonsContainerRect->GetGameObject()->ChildCount(), 2u);
}

TEST_F(TasksButtonsPopupTest, ASpotOutsideTheViewKeepsItsButtonInsideAtTheEdge) {
    player().SetVarIntSafe("tasks", 1);
    // Far left of the view and far above it, whatever the marker.
    services->WorldToScreenPoint = [](Engine::Vector3) { return Engine::Vector3{-5000, 9000, 0}; };
    // Sized on the prefab before Show, because the buttons are copied from it.
    popup->_taskButtonPrefab->GetComponent<Engine::UI::RectTransform>()->SetSizeDelta({100, 50});
    Show();
    TaskButton* fountain = ButtonOf("clean_fountain");
    ASSERT_NE(fountain, nullptr);
    // The 100 x 50 button inside the 500 x 1000 container, at its top left corner.
    const Engine::Vector2 at = fountain->GetGameObject()->GetComponent<Engine::UI::RectTransform>()->AnchoredPosition();
    // The left edge is at -250, and half the button's width of 100 keeps the centre 50 inside it.
    EXPECT_FLOAT_EQ(at.x, -200);
    // The top edge is at 500, less half the button's height of 50.
    EXPECT_FLOAT_EQ(at.y, 475);
}

TEST_F(TasksButtonsPopupTest, TheFirstFarmBeforeAnyTaskGlowsOnlyItsFirstTaskAboveTheDimming) {
    // Shown without the "tasks" variable that the earlier tests set to get past the tutorial.
    Show();
    TaskButton* carpet = ButtonOf("L1_GetCarpet");
    TaskButton* fountain = ButtonOf("clean_fountain");
    ASSERT_NE(carpet, nullptr);
    ASSERT_NE(fountain, nullptr);
    EXPECT_EQ(carpet->GetComponent<Engine::UI::Image>()->MaterialName(), "glow");
    EXPECT_TRUE(carpet->_tutorialTooltip->ActiveSelf());
    // The glowing button gets a canvas with its own sorting, which is what lifts it above the
    // dimming while the other buttons stay under it.
    auto* canvas = carpet->GetComponent<Engine::UI::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->SortingLayerName(), "Game UI");
    EXPECT_EQ(canvas->SortingOrder(), 13);
    EXPECT_EQ(fountain->GetComponent<Engine::UI::Image>()->MaterialName(), "");
    EXPECT_FALSE(fountain->_tutorialTooltip->ActiveSelf());
    EXPECT_TRUE(popup->_tutorialBlackOut->ActiveSelf());

    // Another farm, or none, ends the tutorial look even though the same tasks are offered and
    // still none is done.
    for (const char* other : {"Villa", ""}) {
        farmType = other;
        popup->SpawnButtons();
        EXPECT_FALSE(popup->_tutorialBlackOut->ActiveSelf()) << "farm " << other;
        EXPECT_EQ(ButtonOf("L1_GetCarpet")->GetComponent<Engine::UI::Image>()->MaterialName(), "") << other;
    }

    // A first farm whose first task is not on offer: no glowing button, and no dimming that would cover every
    // other one.
    farmType = "Venice";
    Offer({"clean_fountain", "fix_benches"});
    popup->SpawnButtons();
    // Two tasks are offered, but the benches have no marker, so only the fountain gets a button.
    ASSERT_EQ(popup->Buttons().size(), 1u);
    EXPECT_EQ(ButtonOf("clean_fountain")->GetComponent<Engine::UI::Image>()->MaterialName(), "");
    EXPECT_FALSE(popup->_tutorialBlackOut->ActiveSelf());
}

TEST_F(TasksButtonsPopupTest, NoButtonsWhileTheLocationIsMissing) {
    needsDownloading = true;
    Show();
    EXPECT_TRUE(popup->Buttons().empty());
    needsDownloading = false;
    // The location counts as downloaded again, so the empty list now comes from the missing object
    // alone.
    location = nullptr;
    popup->SpawnButtons();
    EXPECT_TRUE(popup->Buttons().empty()) << "no current location";
}

TEST_F(TasksButtonsPopupTest, ATapStartsOffersOrHandsTheTaskOnByShovelsVideoAndSegment) {
    // One row per situation: what the player has, and then how the popup closes, what is bought
    // and how many task tabs are queued.
    struct Case {
        const char* name;
        std::int64_t shovels;
        bool video;
        bool skip;
        const char* closed;
        const char* bought;
        std::int32_t tabs;
    };
    // The fountain costs 3. With 3 shovels and the skip segment it is bought at once; without the
    // segment, or with 1 shovel and a video, the task tab is queued to offer it. With 1 shovel and
    // no video the task is still handed to the purchase, but the sender is "lobby" and the popup
    // reports it as not started, even though the skip segment is set.
    const Case cases[] = {
        {"enough shovels, skip segment", 3, false, true, "closed started", "shovels clean_fountain lobby_choose_task",
         0},
        {"enough shovels", 3, false, false, "closed started", "", 1},
        {"a video pays it", 1, true, false, "closed started", "", 1},
        {"short, no video", 1, false, true, "closed not started", "shovels clean_fountain lobby", 0},
    };
    for (const Case& c : cases) {
        closed.clear();
        bought.clear();
        // Drops the task tab queued by the row before, which would otherwise be counted again.
        placements.DefaultQueue()->Clear();
        SetShovels(c.shovels);
        videoTasks.clear();
        if (c.video) {
            videoTasks.insert("clean_fountain");
        }
        segmentKeys.clear();
        if (c.skip) {
            segmentKeys.insert("skip_tasks_popup_if_stars_enough");
        }
        Show();
        ButtonOf("clean_fountain")->Press();
        EXPECT_EQ(closed, c.closed) << c.name;
        // An empty list is read as an empty text, so rows without a purchase can be compared in
        // the same way.
        EXPECT_EQ(bought.empty() ? std::string() : bought.front(), c.bought) << c.name;
        EXPECT_EQ(Waiting<ChooseTaskAction>(), c.tabs) << c.name;
        // Lets the popup finish hiding before the next row shows it again.
        Frames(12);
    }
}

TEST_F(TasksButtonsPopupTest, TheWordGameHidesThePopupAtOnce) {
    Show();
    MessengerExtensions::Send(*messenger, WordModeChangedMessage());
    // No frame has run since the message, so the close is immediate.
    EXPECT_EQ(closed, "cancelled");
    // The closing animation is cut to nothing, so the popup does not linger over the word game.
    EXPECT_EQ(popup->reverseAnimDuration, 0.0f);

    // A popup destroyed while shown hears nothing more.
    closed.clear();
    // Lets the first hiding finish, so that the next Show starts from a closed popup.
    Frames(5);
    Show();
    // Destroyed without being hidden first. A registration left on the messenger would let the
    // next message reach the dead popup and fill `closed` again.
    GameObject::DestroyImmediate(popup->GetGameObject());
    MessengerExtensions::Send(*messenger, WordModeChangedMessage());
    EXPECT_EQ(closed, "");
}

TEST_F(TasksButtonsPopupTest, AFarmLoadedWhileShownHidesTheLastFarmsButtons) {
    Event<> farmLoaded;
    // Set before Show, so the hook is in place when the popup starts to follow farm loads.
    services->Farms.SubscribeFarmLoaded = [&farmLoaded](std::function<void()> loaded) {
        return farmLoaded.Subscribe(std::move(loaded));
    };
    Show();
    ASSERT_FALSE(popup->Buttons().empty());
    farmLoaded.Raise();
    // The popup closes itself normally here, with out data, whereas the word game cancels it.
    EXPECT_EQ(closed, "closed not started") << "the lobby's panels come back";

    // Once hidden it no longer follows the loads.
    closed.clear();
    Frames(5);
    // Raised on the same event as before, so silence means that the subscription ended with the
    // showing.
    farmLoaded.Raise();
    EXPECT_EQ(closed, "");
}

// The chain after a batch's scripts: BatchScriptComplete raises "SetCompletedEnd", whose listener queues the
// popup once.
class SetCompletedEndChain : public ::testing::Test, public LobbyFixture {
protected:
    // Registers the real placement listeners and counts the end-of-sequence messages. The
    // out-of-content answer is read through a lambda, so a test can switch it after registration.
    SetCompletedEndChain() {
        AddTask("clean_fountain", 1);
        Offer({"clean_fountain"});
        TasksButtonsPopupAction::RegisterPlacements(placements, services, [this] { return outOfContent; });
        // At most one tutorial is required at a time, the one named in `requiredTutorial`.
        services->IsTutorialRequired = [this](const std::string& name) { return requiredTutorial == name; };
        // The fixture is the recipient, so the handler raises the count through `self` and
        // captures nothing.
        MessengerExtensions::Register<VistaraLocationCompleteSequenceEndedMessage>(
            *messenger, *this,
            [](SetCompletedEndChain& self, VistaraLocationCompleteSequenceEndedMessage&) { ++self.sequenceEnded; });
    }
    // Completes the task of a wait that a test left on the queue. Where Release has already done
    // so, the Try form just returns false.
    ~SetCompletedEndChain() override { running.TrySetResult(); }
    // Something runs on the queue until Release, so that what the listeners add waits.
    void Hold() {
        // The wait lasts until `running` completes, and Update gets it started so that later
        // actions line up behind it.
        placements.Invoke(std::make_shared<Popups::WaitAction>(running.Task(), nullptr, nullptr));
        placements.Update();
    }
    // Ends the wait and then updates several times, as starting and finishing the queued actions
    // takes more than one pass.
    void Release() {
        running.TrySetResult();
        for (int i = 0; i < 5; ++i) {
            placements.Update();
        }
    }
    // The placement's listeners, on the default queue.
    void Raise(const char* placement, bool flag = true) {
        PlacementArgs args(flag);
        // Calls the listeners directly, not through the collection's own Invoke, so they run at
        // once even while Hold keeps the queue busy. Only the actions they add have to wait.
        placements[placement]->Invoke(*placements.DefaultQueue(), args, *services->Logger);
    }
    // Counts the popup actions that really ran, by the "SelectTask on" entry each leaves in the
    // HUD list.
    std::int32_t PopupsRun() const {
        return static_cast<std::int32_t>(std::count(hud.begin(), hud.end(), "SelectTask on"));
    }

    // A completed source cannot wait again, so a test that calls Hold a second time must first
    // assign a new one.
    TaskCompletionSource<> running;
    std::string requiredTutorial;
    bool outOfContent = false;
    std::int32_t sequenceEnded = 0;
};

TEST_F(SetCompletedEndChain, TheBatchEndQueuesThePopupBehindWhatRunsAndASecondRaiseAddsNone) {
    Hold();
    // Only the placements are filled in; the other hooks keep their defaults.
    BatchScriptComplete::Hooks hooks;
    hooks.Placements = &placements;
    // Goes through the placement collection, so even the listeners wait their turn. Raise below
    // skips that step.
    BatchScriptComplete(100, hooks).SetCompleted();
    EXPECT_EQ(PopupsRun(), 0) << "deferred behind the running action";
    Release();
    EXPECT_EQ(PopupsRun(), 1);

    // A fresh source, since Release has completed the old one and a wait on it would end at once.
    running = TaskCompletionSource<>();
    Hold();
    // Raised twice while the queue is held: the second call finds the first popup still waiting
    // and adds nothing.
    Raise(BatchScriptComplete::PlacementId);
    Raise(BatchScriptComplete::PlacementId);
    EXPECT_EQ(Waiting<TasksButtonsPopupAction>(), 1) << "no second popup while one is queued";
}

TEST_F(SetCompletedEndChain, NoPopupDuringTheTasksTutorialBeforeLevelTwo) {
    Hold();
    // Level 1 with the tutorial still required is the one pairing held back here; the second half
    // changes only the level.
    player().SetLastLevelWon(1);
    requiredTutorial = "Tasks";
    Raise(BatchScriptComplete::PlacementId);
    EXPECT_EQ(Waiting<TasksButtonsPopupAction>(), 0) << "the tasks tutorial comes first";
    // The tutorial is still marked as required, so reaching level 2 is enough to let the popup
    // through.
    player().SetLastLevelWon(2);
    Raise(BatchScriptComplete::PlacementId);
    EXPECT_EQ(Waiting<TasksButtonsPopupAction>(), 1);
}

TEST_F(SetCompletedEndChain, WithoutATaskThePanelsComeBackAndTheSequenceEndsByTheFlag) {
    Offer({});
    // The flag decides whether the sequence's end is announced. The panels come back even when it
    // is false.
    Raise(BatchScriptComplete::PlacementId, false);
    EXPECT_EQ(hud, std::vector<std::string>{"SelectTask off"}) << "the lobby panels come back";
    EXPECT_EQ(sequenceEnded, 0);
    Raise(BatchScriptComplete::PlacementId, true);
    EXPECT_EQ(sequenceEnded, 1);
    EXPECT_EQ(Waiting<TasksButtonsPopupAction>(), 0);

    // A location whose progress starts anew ends its sequence and still offers the popup.
    Offer({"clean_fountain"});
    // Zero completed tasks marks a location that has only just begun.
    services->CurrentLocationCompletedTasks = [] { return std::optional<std::int32_t>(0); };
    // Held so that the popup stays on the queue, where it can be counted.
    Hold();
    Raise(BatchScriptComplete::PlacementId);
    // One more than the single message from the first half.
    EXPECT_EQ(sequenceEnded, 2);
    EXPECT_EQ(Waiting<TasksButtonsPopupAction>(), 1);
}

// The player has opened the lobby's own task rows: the buttons the flow would queue stay away, whether the rows
// were open when "SetCompletedEnd" came or were opened before the buttons' turn on the queue, so that the rows
// (and the press meant for one of them) are not hidden under them. Closed again, the rows let them come.
TEST_F(SetCompletedEndChain, NoPopupOverTheLobbysOwnTaskRowsOpenAtTheRaiseOrByItsTurn) {
    bool rowsOpen = true;
    // Reads the local flag by reference, so the rows can open between the raise and the popup's
    // turn.
    services->TaskRowsOpen = [&rowsOpen] { return rowsOpen; };
    Hold();
    Raise(BatchScriptComplete::PlacementId);
    EXPECT_EQ(Waiting<TasksButtonsPopupAction>(), 0) << "rows open at the raise";
    Release();
    // Releasing the queue confirms that nothing was added for later either.
    EXPECT_EQ(PopupsRun(), 0);

    rowsOpen = false;
    running = TaskCompletionSource<>();
    Hold();
    Raise(BatchScriptComplete::PlacementId);
    // Queued, because the rows were closed at the raise; the check that follows would mean nothing
    // without it.
    ASSERT_EQ(Waiting<TasksButtonsPopupAction>(), 1);
    // Opened while the action waits, so only a second check at its turn can hold the popup back.
    rowsOpen = true;
    Release();
    EXPECT_EQ(PopupsRun(), 0) << "rows opened before its turn";
    // The action is dropped, not put off, so closing the rows does not bring it back by itself.
    EXPECT_EQ(Waiting<TasksButtonsPopupAction>(), 0);

    rowsOpen = false;
    running = TaskCompletionSource<>();
    Hold();
    // A new raise is needed after the dropped one; with the rows closed throughout, the popup
    // runs.
    Raise(BatchScriptComplete::PlacementId);
    Release();
    EXPECT_EQ(PopupsRun(), 1) << "rows closed";
}

TEST_F(SetCompletedEndChain, OutOfContentAtALocationsEndBringsThePanelsBack) {
    // While there is content left, this placement changes nothing on the HUD.
    Raise(TasksButtonsPopupAction::LocationCompletedPlacement);
    EXPECT_TRUE(hud.empty());
    // The listener asks again on each raise, so changing the field is enough and nothing has to be
    // registered anew.
    outOfContent = true;
    Raise(TasksButtonsPopupAction::LocationCompletedPlacement);
    EXPECT_EQ(hud, std::vector<std::string>{"SelectTask off"});
}

} // namespace
} // namespace Corvella::Tillora::Testing
