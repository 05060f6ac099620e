// The farm slots through switches: farm to farm, into and out of a seasonal room, the farm made in advance,
// the failure paths, overlapping switches and the loading-screen valve.

#include "SwitchTestSupport.h"

#include "farm/scene/switching/SwitchToNextFarmEffect.h"

#include "analytics/RecordingAnalyticsProvider.h"

#include "framework/core/TaskUtilities.h"

using namespace Corvella;
using namespace Corvella::Tillora;
using namespace Corvella::Tillora::Testing;

namespace {

// Runs whole farm switches against a fake loader and checks which farm objects live on, which are
// active and in what order the side effects came. Each test calls StartOn to get a first farm,
// then starts a switch, preload or release and compares the controller's slots with the loader's
// results and the journal's lines. A task is driven by RunUntil, and a further Frame lets delayed
// work such as destruction happen before the checks. Anything placed in the services must be there
// before Make builds the controller, and the game mode is set by hand before a room switch.
class SwitchingSlotsTest : public SwitchTest {
protected:
    // A seasonal room made in code after the built-in farms ("Winter", combined index 2).
    void AddSeasonalRoom() {
        auto room = std::make_shared<FarmData_SO>();
        room->_farmStringType = "Winter";
        room->_tasksCount = 3;
        farms->_seasonals.push_back(room);
    }
    // Enters the room "Winter" from the active farm; the load ends at once.
    IFarmController* EnterRoom() {
        // The mode is set before the switch begins; the tests that leave a room set
        // GameMode::Vistara before their call in the same way.
        manager.mode = GameMode::SeasonRoom;
        auto task = controller->SwitchToSeasonRoomFarmAsync("Winter");
        RunUntil(task);
        // Null when the room could not be loaded or came incomplete: the room switch then still
        // ends without an exception, so Result() can be read in those cases too.
        return task.Result();
    }
    // The test's own shared_ptr keeps the load result alive after the controller has let go of it,
    // so the farm object can still be asked for. Tests that expect true run a Frame() first.
    bool IsDestroyed(const std::shared_ptr<FakeLoadResult>& result) { return result->FarmGo() == nullptr; }
};

TEST_F(SwitchingSlotsTest, SwitchToAnotherFarm_ReleasesTheOldOneAndInitialisesTheNewBehindTheLoadingScreen) {
    const auto venice = StartOn("Venice");
    auto task = controller->SwitchFarmsAsync("Villa");
    RunUntil(task);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    Frame();

    // The newest load is the last entry; the farm made by StartOn comes before it.
    const auto villa = loader->results.back();
    EXPECT_EQ(task.Result(), villa->Controller());
    EXPECT_EQ(controller->CurrentFarmController(), villa->Controller());
    EXPECT_TRUE(IsDestroyed(venice));
    EXPECT_EQ(villa->Controller()->initializations, 1);
    EXPECT_TRUE(villa->Controller()->rolled);
    EXPECT_EQ(currentFarm, "Villa");
    EXPECT_EQ(visited, std::vector<std::string>{"Villa"});
    EXPECT_EQ(camera, villa->Controller()->camera);
    // After a farm-to-farm switch this slot holds the farm just entered, not the one left. It is
    // the farm a later visit to a seasonal room returns to.
    EXPECT_EQ(controller->PreviousFarmLoadResult(), villa);
    // The whole list is compared, so an extra, absent or moved line fails. The opened message
    // comes while the loading screen still covers the farm.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"screen on", "load Villa", "indicator", "FarmOpenedMessage Villa",
                                                   "screen off"}));
}

TEST_F(SwitchingSlotsTest, SwitchToTheActiveFarm_AnswersAtOnceWithoutLoading) {
    const auto venice = StartOn("Venice");
    auto task = controller->SwitchFarmsAsync("Venice");
    // Checked without RunUntil: the task must already be complete when the call returns.
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), venice->Controller());
    EXPECT_TRUE(Journal().empty());
}

TEST_F(SwitchingSlotsTest, SeasonalRoom_EnteredAndLeftWithoutALoadOnTheWayBack) {
    AddSeasonalRoom();
    const auto venice = StartOn("Venice");
    IFarmController* room = EnterRoom();
    const auto winter = loader->results.back();
    ASSERT_EQ(room, winter->Controller());
    EXPECT_EQ(controller->PreviousFarmController(), venice->Controller());
    EXPECT_EQ(controller->SeasonalRoom(), room);
    // The farm left for a room is switched off but not destroyed, which is what makes the way back
    // possible without a load.
    EXPECT_FALSE(venice->FarmGo()->ActiveSelf());
    EXPECT_EQ(controller->SeasonalRoomFarmType(), std::optional<std::string>("Winter"));
    // Drops the lines of the entry, among them "load Winter", so that the loop at the end sees
    // just the way back.
    journal->clear();

    manager.mode = GameMode::Vistara;
    manager.previous = GameMode::SeasonRoom;
    auto back = controller->SwitchToSeasonRoomFarmAsync("Venice");
    // No frames are run before this check: with the farm still held there is nothing to wait for,
    // so the return completes within the call.
    ASSERT_TRUE(back.IsCompleted());
    Frame();
    EXPECT_EQ(back.Result(), venice->Controller());
    EXPECT_EQ(controller->CurrentFarmController(), venice->Controller());
    EXPECT_TRUE(venice->FarmGo()->ActiveSelf());
    // Leaving does not release the room. It stays in its own slot, ready to be entered again.
    EXPECT_FALSE(IsDestroyed(winter));
    EXPECT_EQ(controller->SeasonalRoom(), room);
    EXPECT_EQ(currentFarm, "Venice");
    EXPECT_EQ(camera, venice->Controller()->camera);
    // Coming back must not initialise the farm; a count of 1 here would mean it was set up again
    // as if newly loaded.
    EXPECT_EQ(venice->Controller()->initializations, 0);
    for (const auto& line : Journal()) {
        // rfind with start position 0 can match only at the beginning, so it gives 0 just for
        // lines that start with "load ". The same text further inside a line gives npos and
        // passes.
        EXPECT_NE(line.rfind("load ", 0), 0u) << line;
    }
}

TEST_F(SwitchingSlotsTest, SeasonalRoom_ReenteringTheHeldRoomRaisesSeasonalLoadedWithoutLoading) {
    AddSeasonalRoom();
    int loaded = 0;
    // Make() comes before StartOn so that the handler is in place for the first entry, which must
    // raise the count to 1.
    auto subscription = Make()->SeasonalLoaded().Subscribe([&loaded] { ++loaded; });
    StartOn("Venice");
    EnterRoom();
    EXPECT_EQ(loaded, 1);
    const auto winter = loader->results.back();
    manager.mode = GameMode::Vistara;
    RunUntil(controller->SwitchToSeasonRoomFarmAsync("Venice"));
    journal->clear();

    manager.mode = GameMode::SeasonRoom;
    auto again = controller->SwitchToSeasonRoomFarmAsync("Winter");
    RunUntil(again);
    EXPECT_EQ(again.Result(), winter->Controller());
    EXPECT_EQ(loaded, 2);
    EXPECT_TRUE(winter->FarmGo()->ActiveSelf());
    // The 1 comes from the first entry. Entering the held room again raises SeasonalLoaded a
    // second time but does not initialise it a second time.
    EXPECT_EQ(winter->Controller()->initializations, 1);
    EXPECT_EQ(Count("load Winter"), 0);
}

TEST_F(SwitchingSlotsTest, PreInstantiatedNextFarm_ActivatesWithoutLoadingScreenAfterTheEffect) {
    // Lets the farm be made in advance; without this key PreInstantiateFarm skips the farm and
    // logs that it did.
    config[VistaraSwitchController::SmoothLoadSegmentsKey] = "0";
    TaskCompletionSource<> effectWait;
    std::vector<std::chrono::milliseconds> waits;
    // Replaces the timed wait with a task the test ends itself. The requested time is recorded, no
    // real time passes, and the state during the effect can be looked at before SetResult() lets
    // the switch go on.
    services.Delay = [&](std::chrono::milliseconds wait, CancellationToken) {
        waits.push_back(wait);
        return effectWait.Task();
    };
    Engine::GameObject* effect = Engine::GameObject::Create("Effect");
    effect->AddComponent<SwitchToNextFarmEffect>();
    auto analytics = std::make_shared<Analytics::RecordingAnalyticsProvider>();
    services.Analytics = analytics;
    // Built only now, after Delay and Analytics were replaced, so that the controller works with
    // the test's versions.
    Make(effect);
    const auto venice = StartOn("Venice");
    controller->PreInstantiateFarm("Villa");
    const auto villa = loader->results.back();
    ASSERT_EQ(controller->NextFarmLoadResult(), villa);
    EXPECT_EQ(analytics->EventTexts(), std::vector<std::string>{"farm_smooth_transition_attempt(farm_name=Villa)"});
    EXPECT_EQ(villa->FarmGo()->Parent(), nextRoot.Get());
    // The advance load has written its lines by now. Clearing them makes the later count of "load
    // Villa" speak for the switch alone.
    journal->clear();

    auto task = controller->SwitchFarmsAsync("Villa");
    Frame();
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_EQ(waits, std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(1700)});
    EXPECT_FALSE(IsDestroyed(venice)) << "the old farm stays until the effect has played";
    effectWait.SetResult();
    RunUntil(task);
    Frame();

    EXPECT_EQ(task.Result(), villa->Controller());
    EXPECT_TRUE(IsDestroyed(venice));
    // Made in advance, the farm waited under nextRoot; the switch moves that same object under the
    // farms' root instead of loading another.
    EXPECT_EQ(villa->FarmGo()->Parent(), farmsRoot.Get());
    EXPECT_EQ(villa->FirstLocation().resets, 1);
    EXPECT_EQ(controller->NextFarmLoadResult(), nullptr);
    EXPECT_EQ(Count("screen on"), 0);
    EXPECT_EQ(Count("load Villa"), 0);
    // The effect under the farms' root removes itself after 3.5 s.
    ASSERT_EQ(farmsRoot->ChildCount(), 2u);
    // The count falls from 2, farm and effect, to 1, the farm. Forty frames have to cover 3.5 s,
    // about 0.09 s each, so shorter test frames would need a larger number here.
    Frames(40);
    EXPECT_EQ(farmsRoot->ChildCount(), 1u);
}

TEST_F(SwitchingSlotsTest, PreInstantiatedFarmThatIsNotTheTarget_StaysInItsSlot) {
    AddSeasonalRoom();
    config[VistaraSwitchController::SmoothLoadSegmentsKey] = "0";
    const auto venice = StartOn("Venice");
    controller->PreInstantiateFarm("Villa");
    const auto villa = loader->results.back();
    journal->clear();

    // The target is not the farm waiting in the next slot, so the switch takes the ordinary way
    // with loading screen and load, and Villa stays parked under nextRoot for a later switch.
    auto task = controller->SwitchFarmsAsync("Winter");
    RunUntil(task);
    Frame();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(IsDestroyed(venice));
    EXPECT_FALSE(IsDestroyed(villa));
    EXPECT_EQ(controller->NextFarmLoadResult(), villa);
    EXPECT_EQ(villa->FarmGo()->Parent(), nextRoot.Get());
    EXPECT_EQ(Journal().front(), "screen on");
}

TEST_F(SwitchingSlotsTest, PreInstantiation_SkippedOutsideTheSegmentAndForTheActiveFarm) {
    StartOn("Venice");
    controller->PreInstantiateFarm("Villa");
    EXPECT_TRUE(
        Logged(Logging::LogLevel::Information, "[SmoothFarmLoad] farm Villa pre-instantiate is skipped by segment"));
    // With the segment set, the second call can no longer be skipped for that reason; it does
    // nothing because Venice is already the active farm.
    config[VistaraSwitchController::SmoothLoadSegmentsKey] = "0";
    controller->PreInstantiateFarm("Venice");
    EXPECT_TRUE(Journal().empty());
}

TEST_F(SwitchingSlotsTest, LoadFailure_ShowsTheDownloadPopupRunsTheFadeInAndFailsTheSwitch) {
    StartOn("Venice");
    // The loader reports this exception for the coming load, so the switch gets no farm at all,
    // unlike the incomplete load in the next test.
    loader->failWith = std::make_exception_ptr(LoadFarmException("Villa"));
    auto task = controller->SwitchFarmsAsync("Villa");
    RunUntil(task);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), LoadFarmException);
    // The screen closes before the popup opens, and the fade-in script still runs after a failure.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"screen on", "load Villa", "screen off",
                                                   "popup download_content_popup", "script @@fadein 0.01"}));
    EXPECT_TRUE(Logged(Logging::LogLevel::Error, "Villa"));
    EXPECT_FALSE(controller->IsSwitching());
}

TEST_F(SwitchingSlotsTest, IncompleteFarm_ClosesTheScreenAtOnceShowsTheDownloadPopupAndGoesOn) {
    StartOn("Venice");
    // The load ends with a farm, but one marked incomplete. A farm switch keeps such a farm and
    // initialises it; a seasonal room in the same state is destroyed.
    loader->incompleteNext = true;
    auto task = controller->SwitchFarmsAsync("Villa");
    RunUntil(task);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    // "screen off" moves forward to just after the load, where a normal switch has it last, so the
    // popup does not open under the loading screen.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"screen on", "load Villa", "screen off", "popup download_content_popup",
                                        "indicator", "FarmOpenedMessage Villa"}));
    EXPECT_EQ(loader->results.back()->Controller()->initializations, 1);
}

TEST_F(SwitchingSlotsTest, BusyLoader_RefusesTheSwitchBeforeAnySlotChanges) {
    const auto venice = StartOn("Venice");
    loader->busy = true;
    auto task = controller->SwitchFarmsAsync("Villa");
    // Faulted as soon as the call returns, so the refusal comes before the switch waits for
    // anything.
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), InvalidOperationException);
    Frame();
    EXPECT_EQ(controller->CurrentFarmController(), venice->Controller());
    EXPECT_FALSE(IsDestroyed(venice));
    EXPECT_EQ(currentFarm, "Venice");
    // Neither "screen on" nor a popup appears: a refusal leaves just the fade-in in the journal,
    // and the saved farm stays "Venice".
    EXPECT_EQ(Journal(), std::vector<std::string>{"script @@fadein 0.01"});
    EXPECT_TRUE(Logged(Logging::LogLevel::Error, "refused"));
}

TEST_F(SwitchingSlotsTest, OverlappingSwitch_IsRefusedWhileTheFirstLoadsAndTheFirstEndsOnItsFarm) {
    StartOn("Venice");
    // Loads now stay in loader->pending until Complete(), which keeps the first switch open while
    // the second is tried.
    loader->immediate = false;
    AddSeasonalRoom();
    auto first = controller->SwitchFarmsAsync("Villa");
    auto second = controller->SwitchFarmsAsync("Winter");
    ASSERT_TRUE(second.IsFaulted());
    // The saved farm is already "Villa" although its load has not ended, so a refusal must come
    // before the point where the name is written.
    EXPECT_EQ(currentFarm, "Villa") << "the refused switch does not touch the saved current farm";
    EXPECT_EQ(loader->pending.size(), 1u);
    loader->Complete();
    RunUntil(first);
    EXPECT_EQ(first.Result(), loader->results.back()->Controller());
    EXPECT_EQ(currentFarm, "Villa");
    EXPECT_EQ(Count("popup download_content_popup"), 0);
    // Once the first has ended, a switch runs again.
    auto third = controller->SwitchFarmsAsync("Winter");
    EXPECT_FALSE(third.IsFaulted());
    loader->Complete();
    RunUntil(third);
}

TEST_F(SwitchingSlotsTest, IncompleteSeasonalRoom_IsDestroyedTheFarmComesBackAndLoadingErrorIsShown) {
    AddSeasonalRoom();
    const auto venice = StartOn("Venice");
    loader->incompleteNext = true;
    // Coming from the farm mode, the controller has a mode to go back to: it shows the message and
    // sets that mode. The next test has the room mode here and expects neither.
    manager.previous = GameMode::Vistara;
    IFarmController* room = EnterRoom();
    Frame();
    EXPECT_EQ(room, nullptr);
    EXPECT_TRUE(IsDestroyed(loader->results.back()));
    EXPECT_EQ(controller->CurrentFarmController(), venice->Controller());
    EXPECT_EQ(currentFarm, "Venice");
    const auto lines = Journal();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "message Loading Error / Seasonal room download incomplete. Please check your internet "
                        "connection / Ok"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "mode 1"), lines.end()) << "back to the farm mode, no in-apps";
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "popup download_content_popup"), 0);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "script @@fadein 0.01"), lines.end());
}

TEST_F(SwitchingSlotsTest, FailedSeasonalRoomComingFromTheRoomMode_ShowsNoPopupAndKeepsTheMode) {
    AddSeasonalRoom();
    StartOn("Venice");
    loader->failWith = std::make_exception_ptr(LoadFarmException("Winter"));
    manager.previous = GameMode::SeasonRoom;
    // The loader throws, yet the room switch answers with null, where SwitchFarmsAsync would end
    // faulted with the same exception.
    EXPECT_EQ(EnterRoom(), nullptr);
    for (const auto& line : Journal()) {
        EXPECT_NE(line.rfind("message", 0), 0u) << line;
        EXPECT_NE(line.rfind("mode", 0), 0u) << line;
    }
}

TEST_F(SwitchingSlotsTest, EnteringAnotherRoom_ReleasesTheHeldRoomFirst) {
    AddSeasonalRoom();
    auto spring = std::make_shared<FarmData_SO>();
    spring->_farmStringType = "Spring";
    farms->_seasonals.push_back(spring);
    const auto venice = StartOn("Venice");
    EnterRoom();
    const auto winter = loader->results.back();
    manager.mode = GameMode::Vistara;
    // Winter stays held after this return, so its slot is still taken when Spring is entered. That
    // is the case under test.
    RunUntil(controller->SwitchToSeasonRoomFarmAsync("Venice"));
    manager.mode = GameMode::SeasonRoom;
    auto task = controller->SwitchToSeasonRoomFarmAsync("Spring");
    RunUntil(task);
    Frame();
    EXPECT_TRUE(IsDestroyed(winter));
    EXPECT_FALSE(IsDestroyed(venice));
    EXPECT_EQ(controller->SeasonalRoomFarmType(), std::optional<std::string>("Spring"));
    EXPECT_EQ(controller->PreviousFarmController(), venice->Controller());
}

TEST_F(SwitchingSlotsTest, NextFarmContent_IsPreloadedOnceUntilALoadingSwitchCancelsThePreload) {
    StartOn("Venice");
    controller->PreloadNextFarmContent("Villa");
    controller->PreloadNextFarmContent("Villa");
    EXPECT_EQ(Count("preload Villa"), 1);
    EXPECT_TRUE(controller->IsPreloadingNextFarm());
    // A switch that has to load cancels the running preload, even one for the same farm. After
    // that a new preload is accepted, as the "Venice" call shows.
    RunUntil(controller->SwitchFarmsAsync("Villa"));
    EXPECT_FALSE(controller->IsPreloadingNextFarm());
    controller->PreloadNextFarmContent("Venice");
    EXPECT_EQ(Count("preload Venice"), 1);
}

// --- the loading-screen valve ---

TEST_F(SwitchingSlotsTest, Valve_CountsTheTimeSinceItsLastTickAndClosesAScreenNobodyClosed) {
    StartOn("Venice");
    loader->immediate = false;
    auto task = controller->SwitchFarmsAsync("Villa");
    ASSERT_TRUE(controller->IsLoadingPopupOpened());
    // One tick per second of the frame clock, frames of 1/60 s.
    for (int frame = 1; frame <= 60 * 2; ++frame) {
        // Computed from the frame number instead of added up, so rounding errors do not gather;
        // frame 120 gives 2.0.
        engineTime = frame / 60.0f;
        controller->Update();
    }
    // The valve ticks about once a second. Adding one frame's length per tick would give 2/60,
    // about 0.03, far outside the tolerance.
    EXPECT_NEAR(controller->LoadingTimer(), 2.0f, 0.05f) << "two seconds counted, not two frames";
    loader->Complete();
    RunUntil(task);
    EXPECT_FALSE(screen->shown) << "closed by the switch";
    EXPECT_FLOAT_EQ(controller->LoadingTimer(), 0.0f);
}

TEST_F(SwitchingSlotsTest, Valve_ClosesTheScreenASecondAfterTheRoomIsReadyWhileTheSwitchStillWaits) {
    AddSeasonalRoom();
    TaskCompletionSource<> texts;
    // A localisation service whose text update ends only when the test completes the given task.
    // It holds the switch at the point where the room is ready but the switch is not over.
    class HeldTexts final : public LocalizationFeature {
    public:
        explicit HeldTexts(Task<> task) : task_(std::move(task)) {}
        bool IsInitializedAndEnabled() const override { return true; }
        std::string GetSystemLanguage() const override { return "en"; }
        std::string Language() const override { return "en"; }
        std::vector<std::string> SupportedLanguages() const override { return {"en"}; }
        std::string Tag() const override { return "Localization"; }
        Task<> UpdateVistaraLocalizationProviderAsync(const std::string&, CancellationToken) override { return task_; }

    private:
        Task<> task_;
    };
    services.Localization = std::make_shared<HeldTexts>(texts.Task());
    Make();
    StartOn("Venice");
    manager.mode = GameMode::SeasonRoom;
    auto task = controller->SwitchToSeasonRoomFarmAsync("Winter");
    Frame();
    ASSERT_NE(controller->CurrentFarmController(), nullptr) << "the room is ready";
    ASSERT_TRUE(screen->shown) << "the switch still waits for the room's texts";
    // Once the room is ready the timer stands one second before its limit, whatever the limit is,
    // so a hanging switch covers the room only briefly.
    EXPECT_FLOAT_EQ(controller->LoadingTimer(), controller->TimeToForceCloseLoadingScreen() - 1.0f);
    // Ticks once a second: the tick that reaches the limit, then the one that closes.
    float closedAt = 0.0f;
    // The tick near 1 s brings the timer to the limit and the one near 2 s closes the screen, so
    // closedAt must lie above 1.0 and at most at 2.01. The bound of 5 s ends the loop if the
    // screen never closes.
    for (int frame = 1; frame <= 60 * 5 && screen->shown; ++frame) {
        engineTime = frame / 60.0f;
        controller->Update();
        closedAt = engineTime;
    }
    EXPECT_FALSE(screen->shown);
    EXPECT_GT(closedAt, 1.0f);
    EXPECT_LE(closedAt, 2.01f) << "seconds of the frame clock, not frames";
    // The valve takes away the screen but does not end the switch, which still waits for the
    // texts.
    EXPECT_FALSE(task.IsCompleted());
    texts.SetResult();
    RunUntil(task);
    EXPECT_NE(task.Result(), nullptr);
}

TEST_F(SwitchingSlotsTest, Valve_ForceClosesAfterTheLimitOnAFakeClock) {
    StartOn("Venice");
    loader->immediate = false;
    auto task = controller->SwitchFarmsAsync("Villa");
    // Loading; nobody closes the screen while no farm is active.
    for (int second = 1; second <= 10; ++second) {
        engineTime = static_cast<float>(second);
        controller->Update();
    }
    EXPECT_TRUE(controller->IsLoadingPopupOpened()) << "no active farm: the valve leaves the screen on";
    // The limit has been reached, so it is the absence of an active farm that keeps the screen on,
    // not a lack of time. The switch itself closes it after the load.
    EXPECT_GE(controller->LoadingTimer(), controller->TimeToForceCloseLoadingScreen());
    loader->Complete();
    RunUntil(task);
    EXPECT_FALSE(controller->IsLoadingPopupOpened());
}

TEST_F(SwitchingSlotsTest, ReleaseFarms_DestroysEverySlotAndClearsTheLocations) {
    AddSeasonalRoom();
    const auto venice = StartOn("Venice");
    EnterRoom();
    const auto winter = loader->results.back();
    // Two farms are held at this point: Venice, switched off while the room is open, and Winter,
    // which is both the current farm and the seasonal room. Both must go.
    controller->ReleaseFarms();
    Frame();
    EXPECT_TRUE(IsDestroyed(venice));
    EXPECT_TRUE(IsDestroyed(winter));
    EXPECT_EQ(controller->CurrentFarmController(), nullptr);
    EXPECT_EQ(controller->PreviousFarmController(), nullptr);
    EXPECT_EQ(controller->SeasonalRoom(), nullptr);
    EXPECT_EQ(controller->PreviousFarmLoadResult(), nullptr);
    EXPECT_EQ(controller->PreviousFarmType(), "Venice") << "the default farm while none is held";
}

} // namespace
