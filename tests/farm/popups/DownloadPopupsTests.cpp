/*
 * Checks two download popups: one whose bar creeps forward by itself while reports push it on, and
 * one that follows the farm background loader and then lets the player set the farm up. The first
 * is driven by simulated time and Report calls, and its bar is read after it has had time to catch
 * up with its target. The second gets services that write their calls to a list of steps, so the
 * tests can check the order of effects. Its farm setup ends when the test says so, which lets a
 * test look at the popup between the tap and the outcome.
 */
#include "farm/popups/Content_Download_Popup.h"
#include "farm/popups/DownloadMissingContentPopup.h"

#include "FarmPopupsTestSupport.h"

#include "framework/core/TaskCompletionSource.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Corvella::Tillora {
namespace {

using Popups::PopupID;
using Testing::FarmPopupTest;

class DownloadMissingContentPopupTest : public FarmPopupTest {
protected:
    DownloadMissingContentPopup* Show(float start) {
        return Open<DownloadMissingContentPopup>(PopupID::missing_content_download_popup,
                                                 "missing_content_download_popup.json",
                                                 std::make_shared<DownloadMissingContentPopupInData>(start));
    }
    // The value on screen, which trails the popup's TargetProgress().
    static float Bar(DownloadMissingContentPopup* popup) { return popup->_downloadProgressBar->Value(); }
};

TEST_F(DownloadMissingContentPopupTest, StartsAtTheProgressItWasOpenedWith) {
    DownloadMissingContentPopup* popup = Show(0.5f);
    EXPECT_FLOAT_EQ(popup->TargetProgress(), 0.5f);
    EXPECT_NEAR(Bar(popup), 0.5f, 0.01f);
}

TEST_F(DownloadMissingContentPopupTest, WithoutReportsTheBarCreepsTo0_8After48SecondsAndStops) {
    DownloadMissingContentPopup* popup = Show(0.0f);
    // Creeping to 0.8 in 48 seconds is 1/60 per second, so 24 seconds give 0.4.
    Run(24);
    // Half-way the creeping target is 0.4; the bar trails it by about a second.
    EXPECT_NEAR(Bar(popup), 0.4f, 0.03f);
    Run(24);
    EXPECT_NEAR(Bar(popup), 0.8f, 0.03f);
    // Another minute at that rate would add 1.0, so a bar still at 0.8 shows the cap. The
    // tolerance is tighter here because the bar has had time to catch up.
    Run(60);
    EXPECT_NEAR(Bar(popup), 0.8f, 0.001f);
    // The check above would also pass a value slightly over 0.8; this one rules it out.
    EXPECT_LE(Bar(popup), 0.8f);
}

TEST_F(DownloadMissingContentPopupTest, FollowsOnlyHigherReportsAndNeverPasses0_8) {
    DownloadMissingContentPopup* popup = Show(0.2f);
    popup->Report(0.6f);
    // A report below the current target is ignored, so the target stays at 0.6.
    popup->Report(0.3f);
    EXPECT_FLOAT_EQ(popup->TargetProgress(), 0.6f);
    // Creeping adds only about 0.08 in five seconds, so a bar that gets from 0.2 to 0.6 must have
    // followed the report.
    Run(5);
    EXPECT_NEAR(Bar(popup), 0.6f, 0.01f);
    // Even a report of full progress leaves the bar at the 0.8 cap.
    popup->Report(1.0f);
    Run(10);
    EXPECT_NEAR(Bar(popup), 0.8f, 0.001f);
    EXPECT_LE(Bar(popup), 0.8f);
}

TEST_F(DownloadMissingContentPopupTest, AStartOfOneLeavesTheBarWhereItWas) {
    DownloadMissingContentPopup* popup = Show(1.0f);
    EXPECT_FLOAT_EQ(popup->TargetProgress(), 0.0f);
    // Not set to 1: only the creep of the first frame moved it.
    EXPECT_LT(Bar(popup), 0.01f);
}

// The farm scene opens the popup through its action when the current location is missing, and the download's
// progress goes to it only while it shows.
TEST_F(DownloadMissingContentPopupTest, TheActionShowsItAtTheLastProgressAndTheDownloadReachesItOnlyWhileShown) {
    // The template has to be registered by hand because the action, not Open, shows the popup
    // here.
    ShippedTemplate(PopupID::missing_content_download_popup, "missing_content_download_popup.json");
    EXPECT_EQ(DownloadMissingContentPopup::ShownOn(nullptr), nullptr);
    EXPECT_EQ(DownloadMissingContentPopup::ShownOn(manager), nullptr) << "not shown yet";
    auto action = std::make_shared<DownloadMissingContentPopupAction>(0.3f, nullptr, nullptr);
    Task<> run = action->InvokeAsync(CancellationToken{});
    // The popup can be found only after a frame has run.
    Frame(0.001f);
    DownloadMissingContentPopup* popup = DownloadMissingContentPopup::ShownOn(manager);
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->TargetProgress(), 0.3f);
    // The action's task stays pending while the popup shows and completes once it is hidden, so
    // whatever awaits the action waits for the popup too.
    EXPECT_FALSE(run.IsCompleted());
    popup->HideCancelled();
    // Gives the hide time to finish before the popup is looked up again.
    Run(1);
    EXPECT_EQ(DownloadMissingContentPopup::ShownOn(manager), nullptr) << "hidden";
    EXPECT_TRUE(run.IsCompleted());
}

// A farm loader whose content downloads end at once, at full progress.
class InstantContentLoader final : public IFarmLoader {
public:
    bool IsBusy() const override { return false; }
    std::shared_ptr<IFarmLoadResult> LastLoadResult() const override { return nullptr; }
    Task<std::shared_ptr<IFarmLoadResult>>
    LoadAndInstantiateFarmAsync(const std::string&, std::shared_ptr<FloatProgress>, CancellationToken) override {
        return Task<std::shared_ptr<IFarmLoadResult>>::FromResult(nullptr);
    }
    Task<std::shared_ptr<IFarmLoadResult>> LoadAndInstantiateFarmAsync(const std::string&,
                                                                       std::shared_ptr<FloatProgress>,
                                                                       Engine::GameObject*,
                                                                       CancellationToken) override {
        return Task<std::shared_ptr<IFarmLoadResult>>::FromResult(nullptr);
    }
    Task<std::shared_ptr<IFarmLoadResult>> LoadAndInstantiateMissingContentAsync(std::shared_ptr<IFarmLoadResult>,
                                                                                 std::shared_ptr<FloatProgress>,
                                                                                 CancellationToken) override {
        return Task<std::shared_ptr<IFarmLoadResult>>::FromResult(nullptr);
    }
    Task<> LoadContentAsync(const std::string&, std::shared_ptr<FloatProgress> progress, CancellationToken) override {
        // Reported before the completed task is returned, so the listener already has full
        // progress when the download counts as done.
        progress->Report(1.0f);
        return Task<>::CompletedTask();
    }
    void PreloadFarm(const std::string&, CancellationToken) override {}
};

// The farm background loader with its progress and loaded flag driven by the test.
class ContentDownloadPopupTest : public FarmPopupTest {
protected:
    ContentDownloadPopupTest() {
        farm.BackgroundLoader = loader;
        farm.CurrentFarmId = [] { return std::string("Villa"); };
        farm.DropOpeningScreen = [this] { steps.push_back("drop opening screen"); };
        farm.RunStoryLine = [this](const std::string& line) { steps.push_back("story " + line); };
        farm.SetLobbyHudShown = [this](bool shown) { steps.push_back(shown ? "hud shown" : "hud hidden"); };
        farm.LoadAndInstantiateFarm = [this] {
            steps.push_back("set up farm");
            // Stays pending until a test completes or fails `setup`. The source is read at each
            // call, so a test can put a new one in place between two taps.
            return setup.Task();
        };
        farm.Logger = recording.first->CreateLogger("Content");
    }
    // Looks for the text anywhere in a recorded message, so a test needs to give only the part it
    // cares about.
    bool Logged(const std::string& text) const {
        for (const auto& entry : recording.second->Entries()) {
            if (entry.Message.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    Content_Download_Popup* Show() {
        return Open<Content_Download_Popup>(PopupID::download_content_popup, "content_download_popup.json");
    }
    // The content loader and the callback given to the background loader both complete at once, so
    // the farm counts as loaded without a frame being run, and the task can be dropped.
    void Loaded() { Forget(loader->LoadFarmInBackgroundAsync("Villa", CancellationToken())); }

    std::shared_ptr<FarmBackgroundLoader> loader = std::make_shared<FarmBackgroundLoader>(
        std::make_shared<InstantContentLoader>(), [](float, CancellationToken) { return Task<>::CompletedTask(); });
    // The pair holds the logger factory first and the target that keeps the entries second.
    decltype(Logging::RecordingLoggerTarget::CreateFactory()) recording =
        Logging::RecordingLoggerTarget::CreateFactory();
    TaskCompletionSource<> setup;
    std::vector<std::string> steps;
};

TEST_F(ContentDownloadPopupTest, ShowingDropsTheOpeningScreenFadesInAndFollowsTheCurrentFarm) {
    Show();
    EXPECT_EQ(steps, (std::vector<std::string>{"drop opening screen", "story @@fadein 0.01"}));
    // The test never starts the loader itself: showing the popup is enough to point it at the
    // current farm.
    EXPECT_EQ(loader->Farm(), "Villa");
}

TEST_F(ContentDownloadPopupTest, ProgressIsWholePercentAndNeverMovesBack) {
    struct Case {
        std::vector<float> values;
        std::string text;
        float bar;
    };
    // 0.4 after 0.6 leaves 60. The text is rounded while the bar keeps the fraction: 0.333 gives
    // "33" and 33.3, and 0.999 gives "100" and 99.9.
    for (const Case& c : {Case{{0.6f, 0.4f}, "60", 60.0f}, Case{{0.333f}, "33", 33.3f}, Case{{0.999f}, "100", 99.9f}}) {
        SCOPED_TRACE(c.text);
        Content_Download_Popup* popup = Show();
        for (const float value : c.values) {
            popup->SetProgress(value);
        }
        EXPECT_EQ(TextOf(popup->_progressText), c.text);
        EXPECT_NEAR(popup->_progressSlider->Value(), c.bar, 0.01f);
        // Even a text of "100" does not offer the button, because readiness comes from the loader
        // and not from the percentage.
        EXPECT_FALSE(Shown(popup->_instantiateFarmButton));
        // Hidden and released so that the next case does not begin with this one's progress; a
        // leftover 60 would hold back the 33.
        popup->Hide(true);
        Run(1);
        manager->Release(PopupID::download_content_popup);
        Frame(0.01f);
    }
}

TEST_F(ContentDownloadPopupTest, ALoaderAlreadyLoadedMakesTheFirstFrameReady) {
    Loaded();
    Content_Download_Popup* popup = Show();
    // The popup takes over the loader's state during a frame, so one has to pass after Show.
    Frame(0.02f);
    EXPECT_TRUE(popup->IsContentReady());
    EXPECT_EQ(TextOf(popup->_progressText), "100");
    EXPECT_EQ(TextOf(popup->_titleText), "Your farm is ready");
    EXPECT_EQ(TextOf(popup->_bodyText), "");
    EXPECT_TRUE(Shown(popup->_instantiateFarmButton));
}

TEST_F(ContentDownloadPopupTest, TappingSetsTheFarmUpThenHidesAndGivesTheHudBack) {
    Loaded();
    Content_Download_Popup* popup = Show();
    Frame(0.02f);
    // Drops the steps recorded by showing, so the list below holds only what the tap caused.
    steps.clear();
    Click(popup->_instantiateFarmButton);
    EXPECT_FALSE(Shown(popup->_instantiateFarmButton));
    EXPECT_FALSE(Shown(popup->_progressSlider));
    EXPECT_EQ(TextOf(popup->_titleText), "You're almost there!");
    EXPECT_EQ(TextOf(popup->_bodyText), "Please wait while your farm is being set up...");
    // The HUD has to be hidden before the setup begins.
    EXPECT_EQ(steps, (std::vector<std::string>{"hud hidden", "set up farm"}));
    // `setup` is still pending, and the popup stays up until it ends.
    EXPECT_TRUE(popup->IsShowing());

    setup.SetResult();
    Frame(0.02f);
    EXPECT_EQ(steps.back(), "hud shown");
    // The entry is written by the Closed() callback that Open hands to the manager; cancelled=0
    // tells this close from a cancelled one.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "closed(cancelled=0,onStack=1)"), journal.end());
}

TEST_F(ContentDownloadPopupTest, AFailedSetupIsLoggedAndReturnsToReadySoThePlayerCanRetry) {
    Loaded();
    Content_Download_Popup* popup = Show();
    Frame(0.02f);
    Click(popup->_instantiateFarmButton);
    setup.SetException(std::make_exception_ptr(std::runtime_error("scene missing")));
    Frame(0.02f);
    // The HUD comes back after a failure as well, or the player would be left without it.
    EXPECT_EQ(steps.back(), "hud shown");
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_EQ(TextOf(popup->_titleText), "Your farm is ready");
    EXPECT_TRUE(Shown(popup->_instantiateFarmButton));
    EXPECT_TRUE(Logged("The farm could not be set up: scene missing"));

    // A completion source can end only once, so the second tap needs a new one. It must be in
    // place before the click, which asks for its task.
    setup = TaskCompletionSource<>();
    Click(popup->_instantiateFarmButton);
    setup.SetResult();
    Frame(0.02f);
    EXPECT_FALSE(popup->IsShowing());
}

} // namespace
} // namespace Corvella::Tillora
