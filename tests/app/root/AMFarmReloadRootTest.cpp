// The root's farm reload over faked steps and scene: the game's resets in their place among the root's own, the
// refused overlap, and a failed reload that still runs the loading-completed steps.

#include "AMTestSupport.h"

#include "farm/camera/SceneCamera.h"
#include "framework/core/Exceptions.h"
#include "story/scene/ScriptManager.h"
#include "wordgame/boosters/pregame/PreGameBoosterController.h"

#include <gmock/gmock.h>

namespace Corvella::App::Testing {
namespace {

using Engine::LogType;

// A farm loader whose loads fail; busy while the test says so.
class FailingLoader final : public Tillora::IFarmLoader {
public:
    bool IsBusy() const override { return busy; }
    std::shared_ptr<Tillora::IFarmLoadResult> LastLoadResult() const override { return nullptr; }
    Task<std::shared_ptr<Tillora::IFarmLoadResult>> LoadAndInstantiateFarmAsync(const std::string& farmId,
                                                                                std::shared_ptr<Tillora::FloatProgress>,
                                                                                CancellationToken) override {
        // Counts the attempt before failing, so tests can tell a started load from a refused one.
        // The error travels in the returned task, so the call itself returns normally.
        ++loads;
        return Task<std::shared_ptr<Tillora::IFarmLoadResult>>::FromException(
            std::make_exception_ptr(InvalidDataException("farm " + farmId + " is damaged")));
    }
    Task<std::shared_ptr<Tillora::IFarmLoadResult>>
    LoadAndInstantiateFarmAsync(const std::string& farmId, std::shared_ptr<Tillora::FloatProgress> progress,
                                Engine::GameObject*, CancellationToken cancellationToken) override {
        // Forwards to the overload above, so loads counts both forms and both fail alike; the game
        // object is ignored.
        return LoadAndInstantiateFarmAsync(farmId, std::move(progress), std::move(cancellationToken));
    }
    Task<std::shared_ptr<Tillora::IFarmLoadResult>>
    LoadAndInstantiateMissingContentAsync(std::shared_ptr<Tillora::IFarmLoadResult>,
                                          std::shared_ptr<Tillora::FloatProgress>, CancellationToken) override {
        return Task<std::shared_ptr<Tillora::IFarmLoadResult>>::FromResult(nullptr);
    }
    Task<> LoadContentAsync(const std::string&, std::shared_ptr<Tillora::FloatProgress>, CancellationToken) override {
        return Task<>::CompletedTask();
    }
    void PreloadFarm(const std::string&, CancellationToken) override {}

    bool busy = false;
    int loads = 0;
};

// The popup manager has registered; the farm loads through the failing loader.
class ReloadScene final : public IAMFarmScene {
public:
    bool HasSwitchController() const override { return false; }
    bool HasPopupManager() const override { return true; }
    std::shared_ptr<Tillora::IFarmLoader> FarmLoader() override { return loader; }
    std::shared_ptr<Tillora::FloatProgress> LoadingProgress() override { return nullptr; }
    Task<> UpdateVistaraLocalizationProviderAsync(const std::string&, CancellationToken) override {
        return Task<>::CompletedTask();
    }
    void TakeLoadedContent(const std::shared_ptr<Tillora::IFarmLoadResult>&) override {}
    void InitializeLoadedFarm(const std::shared_ptr<Tillora::IFarmLoadResult>&) override {}
    void SetActiveFarmType(const std::string&) override {}
    // The counters in this class add up over the whole test; the first load, in StartRoot, already
    // takes hidden and appLoaded to 1.
    void ShowContentDownloadPopup() override { ++downloadPopups; }
    void ReportStartFailed(const std::string&) override {}
    void RefreshActiveFarm() override {}
    void HideLoadingScreen() override { ++hidden; }
    void AppLoaded() override { ++appLoaded; }

    std::shared_ptr<FailingLoader> loader = std::make_shared<FailingLoader>();
    int downloadPopups = 0;
    int hidden = 0;
    int appLoaded = 0;
};

class AMFarmReloadTest : public AMTest {
protected:
    // A started root whose first farm load failed (the download popup is up, the loading screen gone).
    void StartRoot() {
        // Everything the start needs is in place before CreateRoot: the configuration whose two
        // tasks are released below, and the onPlayer callback that hands the root its scene,
        // player and hooks.
        steps->configuration = std::make_shared<FakeConfiguration>();
        steps->onPlayer = [this](AM& am) {
            am.SetFarmScene(scene);
            am.SetFarmPlayer(std::make_shared<FakeFarmPlayer>());
            am.SetFarmReloadHooks(RecordingHooks());
        };
        CreateRoot();
        Step();
        // Build and fetch are completed one at a time with a step between, so the start goes on in
        // that order. The later Steps(10) gives the failed farm load time to run through its
        // closing steps.
        steps->configuration->build.TrySetResult();
        Step();
        steps->configuration->fetch.TrySetResult();
        Steps(10);
        ASSERT_EQ(scene->hidden, 1);
        ASSERT_EQ(scene->appLoaded, 1);
        // Drops whatever the hooks recorded during the start, so later checks see just the calls
        // made by the test itself.
        journal.clear();
    }

    AM::FarmReloadHooks RecordingHooks() {
        // Makes a hook that appends its name to the journal. The name is kept as a bare pointer,
        // which holds because the names passed are string literals and live as long as the
        // program.
        const auto record = [this](const char* name) { return [this, name] { journal.push_back(name); }; };
        // Designated initialisers must follow the order in which the struct declares its members,
        // so a new hook has to be added at its matching place.
        return {.ResetDeeplinks = record("deeplinks"),
                .ReinitPlayer = record("player"),
                .ReinitPreGameBoosters = record("pre-game boosters"),
                .ReinitScripts = record("scripts"),
                .ReinitPinchZoom = record("pinch zoom"),
                .ClearIngameNotifications = record("in-game notifications"),
                .ShowLoadingScreen = record("loading screen"),
                .ReloadSceneObject = record("scene object")};
    }

    std::shared_ptr<ReloadScene> scene = std::make_shared<ReloadScene>();
    std::vector<std::string> journal;
};

TEST_F(AMFarmReloadTest, ReinitObjectsRunsTheGamesResetsInOrderAndAFailingOneDoesNotStopTheRest) {
    StartRoot();
    auto hooks = RecordingHooks();
    // Records itself before throwing, so the journal shows both that the step was reached and that
    // the later ones followed it. The two hooks missing from the expected list, loading screen and
    // scene object, belong to ReloadVistara.
    hooks.ReinitPlayer = [this] {
        journal.push_back("player");
        throw InvalidDataException("save unreadable");
    };
    root->SetFarmReloadHooks(std::move(hooks));
    root->ReinitObjects();
    EXPECT_EQ(journal, (std::vector<std::string>{"deeplinks", "player", "pre-game boosters", "scripts", "pinch zoom",
                                                 "in-game notifications"}));
    EXPECT_TRUE(log->Contains(LogType::Exception, "save unreadable"));
}

TEST_F(AMFarmReloadTest, AFailedReloadStillRunsTheLoadingCompletedStepsAndAnOverlapIsRefused) {
    StartRoot();
    // StartRoot has already used the loader, so the checks count from here rather than from zero.
    const int loads = scene->loader->loads;
    root->ReloadVistara();
    EXPECT_EQ(journal, (std::vector<std::string>{"loading screen", "scene object"}));
    // No step has run since the call, so the load is requested inside ReloadVistara itself.
    EXPECT_EQ(scene->loader->loads, loads + 1);
    Steps(10);
    EXPECT_TRUE(log->Contains(LogType::Exception, "is damaged"));
    EXPECT_EQ(scene->downloadPopups, 2) << "the reload's failed farm shows the download popup again";
    EXPECT_EQ(scene->hidden, 2);
    EXPECT_EQ(scene->appLoaded, 2);
    EXPECT_TRUE(root->FarmReloadTask().IsCompleted());

    // A busy loader stands for a load still under way. The refusal comes before the first hook, so
    // the journal stays empty and neither loads nor appLoaded moves.
    scene->loader->busy = true;
    journal.clear();
    root->ReloadVistara();
    Steps(5);
    EXPECT_TRUE(log->Contains(LogType::Warning, "[App] ReloadVistara is not reenterable"));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(scene->loader->loads, loads + 1);
    EXPECT_EQ(scene->appLoaded, 2);
}

// Without the game's hooks for them, the reload initialises the scene managers the root holds again.
TEST_F(AMFarmReloadTest, WithoutTheGamesHooksReinitObjectsReinitialisesTheRegisteredSceneManagers) {
    StartRoot();
    auto hooks = RecordingHooks();
    // An empty hook sends its step to the manager registered with AM, so these three names are
    // missing from the journal while the remaining hooks still run in their order.
    hooks.ReinitPreGameBoosters = nullptr;
    hooks.ReinitScripts = nullptr;
    hooks.ReinitPinchZoom = nullptr;
    root->SetFarmReloadHooks(std::move(hooks));
    const auto boosters = std::make_shared<Lexiweave::PreGameBoosterController>();
    const auto scripts = std::make_shared<Story::ScriptManager>(nullptr, nullptr);
    const auto camera = std::make_shared<Tillora::SceneCamera>();
    auto* zoom = Engine::GameObject::Create("Farm camera")->AddComponent<Tillora::PinchZoom>();
    // Only the camera is registered below, so this link is what lets the root's reinit reach the
    // zoom component.
    camera->Attach(zoom);
    AM::Register(boosters);
    AM::Register(scripts);
    AM::Register(camera);
    // Switched on first so that the false found after the reinit is a change; a switch that had
    // been off from the beginning would prove nothing.
    zoom->SetIsPinchOn(true);
    root->ReinitObjects();
    EXPECT_TRUE(boosters->IsInited());
    EXPECT_TRUE(scripts->IsInited());
    EXPECT_TRUE(camera->IsInited());
    EXPECT_TRUE(zoom->IsInited());
    EXPECT_FALSE(zoom->IsPinchOn()) << "the farm camera was initialised again";
    EXPECT_EQ(journal, (std::vector<std::string>{"deeplinks", "player", "in-game notifications"}));
}

} // namespace
} // namespace Corvella::App::Testing
