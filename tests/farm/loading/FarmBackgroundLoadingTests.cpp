// The background download of a farm with its retries, and the message after an incomplete start-up load.

#include "farm/loading/FarmBackgroundLoader.h"
#include "farm/loading/FarmLoadErrorAction.h"

#include "farm/loading/FarmLoadingTestSupport.h"

#include "placements/PlacementTestSupport.h"
#include "ui/popups/framework/MessagePopup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {
namespace {

using ::testing::ElementsAre;

// Content downloads that end at once as scripted (true: success), noting the game time of each.
class ScriptedLoader final : public IFarmLoader {
public:
    bool IsBusy() const override { return false; }
    std::shared_ptr<IFarmLoadResult> LastLoadResult() const override { return last; }
    Task<std::shared_ptr<IFarmLoadResult>>
    LoadAndInstantiateFarmAsync(const std::string&, std::shared_ptr<FloatProgress>, CancellationToken) override {
        return Task<std::shared_ptr<IFarmLoadResult>>::FromResult(last);
    }
    Task<std::shared_ptr<IFarmLoadResult>> LoadAndInstantiateFarmAsync(const std::string&,
                                                                       std::shared_ptr<FloatProgress>,
                                                                       Engine::GameObject*,
                                                                       CancellationToken) override {
        return Task<std::shared_ptr<IFarmLoadResult>>::FromResult(last);
    }
    Task<std::shared_ptr<IFarmLoadResult>> LoadAndInstantiateMissingContentAsync(std::shared_ptr<IFarmLoadResult>,
                                                                                 std::shared_ptr<FloatProgress>,
                                                                                 CancellationToken) override {
        return Task<std::shared_ptr<IFarmLoadResult>>::FromResult(last);
    }
    Task<> LoadContentAsync(const std::string& farmId, std::shared_ptr<FloatProgress> progress,
                            CancellationToken) override {
        // Each call is noted as the farm id, an at sign and the scaled game time cut to whole
        // seconds, for example "Villa@0". The retry test reads the time back from behind the at
        // sign, so the form must stay the same.
        calls.push_back(farmId + "@" + std::to_string(static_cast<int>(Engine::Time::ScaledTime())));
        // A used-up or empty script means success, so a test that sets no outcomes gets downloads
        // that succeed at once.
        const bool ok = outcomes.empty() ? true : outcomes.front();
        if (!outcomes.empty())
            outcomes.erase(outcomes.begin());
        // An open source wins over the script: the outcome has already been taken off the list, no
        // progress is reported, and the returned task ends when the test completes the source.
        if (pending)
            return pending->Task();
        // A scripted failure still reports 0.4 first, as a download that broke off part of the way
        // would.
        progress->Report(ok ? 1.0f : 0.4f);
        // The failure travels inside the returned task and is not thrown by the call, so the
        // caller meets it when it awaits the task.
        return ok ? Task<>::CompletedTask() : Task<>::FromException(std::make_exception_ptr(AggregateException({})));
    }
    void PreloadFarm(const std::string&, CancellationToken) override {}

    // Taken from the front, one entry per content download.
    std::vector<bool> outcomes;
    std::vector<std::string> calls;
    std::optional<TaskCompletionSource<>> pending;
    // Handed back by the instantiating loads and by LastLoadResult alike; null until a test sets
    // it, which stands for "nothing loaded yet".
    std::shared_ptr<IFarmLoadResult> last;
};

class FarmBackgroundLoaderTest : public FarmLoadingTest {
protected:
    std::shared_ptr<ScriptedLoader> farmLoader = std::make_shared<ScriptedLoader>();
    // The retry wait is built on the fixture's host, so it depends on that host's object being
    // active. The test that switches the host off relies on this.
    std::shared_ptr<FarmBackgroundLoader> background =
        std::make_shared<FarmBackgroundLoader>(farmLoader, FarmBackgroundLoader::GameTimeDelay(host));
};

TEST_F(FarmBackgroundLoaderTest, RetriesEveryTwentySecondsUntilTheDownloadSucceeds) {
    // Two failures mean two waits, so the attempts fall at about 0, 20 and 40 seconds.
    farmLoader->outcomes = {false, false, true};
    auto task = background->LoadFarmInBackgroundAsync("Villa", {});
    // Sixty frames of one second leave room for the 40 seconds needed, and the cap turns a load
    // that never ends into a failed assertion instead of a hang.
    for (int i = 0; i < 60 && !task.IsCompleted(); ++i)
        Frame(1.0f);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(background->IsLoaded());
    ASSERT_EQ(farmLoader->calls.size(), 3u);
    EXPECT_EQ(farmLoader->calls[0], "Villa@0");
    // Twenty seconds of game time between attempts (a frame more for the wait to notice).
    const int last = std::stoi(farmLoader->calls[2].substr(farmLoader->calls[2].find('@') + 1));
    // The lower bound is two full waits, 2 x 20. The upper one allows one extra frame for each
    // wait, 2 x 21 = 42.
    EXPECT_GE(last, 40);
    EXPECT_LE(last, 42);
    EXPECT_EQ(background->Progress(), 1.0f);
}

TEST_F(FarmBackgroundLoaderTest, ProgressOnlyGrowsUpToOne) {
    // The steps run on one loader in this order, so each kept value builds on the one before: 0.5
    // leaves 0.7 standing, 1.4 is cut to 1.0, and -2.0 can't pull it down again.
    const std::vector<std::pair<float, float>> steps = {{0.7f, 0.7f}, {0.5f, 0.7f}, {1.4f, 1.0f}, {-2.0f, 1.0f}};
    for (const auto& [reported, kept] : steps) {
        background->Report(reported);
        EXPECT_EQ(background->Progress(), kept) << reported;
    }
}

TEST_F(FarmBackgroundLoaderTest, AnotherFarmStartsFromNothing) {
    // With no script and no open source the download succeeds inside the call, so the task is
    // complete before a single frame has run.
    auto venice = background->LoadFarmInBackgroundAsync("Venice", {});
    ASSERT_TRUE(venice.IsCompletedSuccessfully());
    ASSERT_TRUE(background->IsLoaded());
    // Keeps the second download open, so that the state between its start and its end can be
    // looked at.
    farmLoader->pending.emplace();
    auto villa = background->LoadFarmInBackgroundAsync("Villa", {});
    EXPECT_FALSE(background->IsLoaded());
    EXPECT_EQ(background->Progress(), 0.0f);
    // 0.3 is below the 1.0 that Venice reached. It counts here because the new farm set progress
    // back to zero; against the old maximum it would be ignored.
    background->Report(0.3f);
    EXPECT_EQ(background->Progress(), 0.3f);
    farmLoader->pending->SetResult();
    Frame();
    EXPECT_TRUE(villa.IsCompletedSuccessfully());
    EXPECT_TRUE(background->IsLoaded());
}

TEST_F(FarmBackgroundLoaderTest, ACancelledTokenEndsTheRetriesWithoutLoading) {
    // More failures than the test should use up, so a retry made after the cancellation couldn't
    // end the load as a success.
    farmLoader->outcomes = {false, false, false, false};
    CancellationTokenSource cancel;
    auto task = background->LoadFarmInBackgroundAsync("Villa", cancel.Token());
    // Twenty-five seconds cover the attempts at about 0 and 20 seconds and leave the load in its
    // second wait. A third attempt would be due at about 40 seconds, well within the 30 frames
    // after the cancellation.
    Frames(25, 1.0f);
    cancel.Cancel();
    Frames(30, 1.0f);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(background->IsLoaded());
    EXPECT_EQ(farmLoader->calls.size(), 2u);
}

// The host switched off (the farm hidden during a level): the retry wait cannot run there, so the load ends
// instead of waiting for good on a wait that never started.
TEST_F(FarmBackgroundLoaderTest, ALoadWhoseHostIsSwitchedOffEndsInsteadOfWaitingForItsRetry) {
    // The second outcome is a success that must stay unused: if the retry ran, the farm would
    // count as loaded and a second call would be noted.
    farmLoader->outcomes = {false, true};
    host->GetGameObject()->SetActive(false);
    auto task = background->LoadFarmInBackgroundAsync("Villa", {});
    // No frame runs between the call and this check, so the load has to end within the call
    // itself.
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(background->IsLoaded());
    EXPECT_EQ(farmLoader->calls.size(), 1u);
    // A stopped loader starts nothing.
    host->GetGameObject()->SetActive(true);
    // The host is active again before this, so the unchanged call count below can only come from
    // the stop and not from the host.
    background->Stop();
    auto stopped = background->LoadFarmInBackgroundAsync("Villa", {});
    EXPECT_TRUE(stopped.IsCompleted());
    EXPECT_EQ(farmLoader->calls.size(), 1u);
}

// A load result with the flag only.
class FlagResult final : public IFarmLoadResult {
public:
    explicit FlagResult(bool incomplete) : incomplete_(incomplete) {}
    const std::string& FarmId() const override { return id_; }
    IFarmController* Farm() const override { return nullptr; }
    Engine::GameObject* FarmGo() const override { return nullptr; }
    const FarmDataPtr& FarmData() const override { return data_; }
    const std::shared_ptr<const TaskCollection_SO>& TaskData() const override { return tasks_; }
    const std::vector<LocationBehaviourPtr>& Locations() const override { return locations_; }
    const std::shared_ptr<TasksInfoData>& Tasks() const override { return info_; }
    const std::shared_ptr<Story::TutorialDataHolder>& Tutorials() const override { return tutorials_; }
    bool IsIncomplete() const override { return incomplete_; }

private:
    bool incomplete_;
    // The getters return references, so the values behind them have to be members; a local would
    // be gone before the caller read it. Apart from this id and the flag they stay empty.
    std::string id_ = "Venice";
    FarmDataPtr data_;
    std::shared_ptr<const TaskCollection_SO> tasks_;
    std::vector<LocationBehaviourPtr> locations_;
    std::shared_ptr<TasksInfoData> info_;
    std::shared_ptr<Story::TutorialDataHolder> tutorials_;
};

TEST(FarmLoadErrorActionTest, AppLoadedAfterAnIncompleteLoadQueuesOneLoadingErrorMessage) {
    struct Case {
        const char* name;
        std::shared_ptr<IFarmLoadResult> last;
        bool queued;
    };
    // The null result covers the placement being invoked before any farm load has ended: it must
    // be tolerated and queue nothing.
    const std::vector<Case> cases = {
        {"incomplete", std::make_shared<FlagResult>(true), true},
        {"complete", std::make_shared<FlagResult>(false), false},
        {"no load yet", nullptr, false},
    };
    for (const auto& c : cases) {
        // Placements, loader and analytics are made anew for each case, so neither a registration
        // nor an event of one case can show up in the next.
        PlacementFixture fixture;
        auto loader = std::make_shared<ScriptedLoader>();
        loader->last = c.last;
        auto analytics = std::make_shared<Analytics::RecordingAnalyticsProvider>();
        FarmLoadErrorAction::RegisterPlacements(*fixture.placements, loader, analytics);
        const auto queue = fixture.placements->Invoke("AppLoaded");
        ASSERT_NE(queue, nullptr) << c.name;
        std::vector<std::shared_ptr<FarmLoadErrorAction>> errors;
        // The queue is searched by type because it may hold other actions as well; only those of
        // the error action count.
        for (const auto& action : queue->ToArray()) {
            if (auto error = std::dynamic_pointer_cast<FarmLoadErrorAction>(action))
                errors.push_back(error);
        }
        ASSERT_EQ(errors.size(), c.queued ? 1u : 0u) << c.name;
        if (!c.queued)
            continue;
        // The cast gives null for any other kind of popup data, which the next assertion catches
        // before the texts are read.
        const auto* message = dynamic_cast<const Popups::MessagePopupInData*>(errors[0]->PopupInData().get());
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->HeaderText, "Loading Error");
        EXPECT_EQ(message->MessageText, "Farm download incomplete. Some items may not be displayed correctly.");
        EXPECT_EQ(message->ButtonText, "Ok");
        try {
            (void)errors[0]->InvokeAsync({});
        } catch (...) {
            // No popup manager here: only the event before the popup matters.
        }
        // The whole list is compared, so a second event would fail the test just as a missing one
        // would.
        EXPECT_THAT(analytics->EventNames(), ElementsAre("download_failed_dialog_shown"));
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
