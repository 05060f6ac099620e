/*
 * Connects the application's start-up to the game's farm scene, loading screen, player and
 * segments, reaching the game through a weak reference to the start steps. A farm load waits for
 * the composition to end, shows the loading screen and only then calls the application's loader.
 * Loaded content is then attached to the scene, and AppLoaded brings the lobby, at once or when
 * the screen's pending hide begins. Finish closes that path and marks the initialization as ended.
 * The player and segment adapters give neutral answers while there is no game.
 */
#include "app/GameFarmScene.h"

#include "app/FarmScene.h"
#include "app/FarmView.h"
#include "app/GamePlayState.h"
#include "app/GamePresentation.h"
#include "app/PlayGame.h"
#include "app/StandInCustomerSupport.h"
#include "app/root/AM.h"
#include "player/profile/Player.h"
#include "player/state/Player2.h"

#include "farm/scene/switching/VistaraSwitchController.h"
#include "features/segments/app/SegmentCollection.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "platform/engine/Debug.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/screens/IPlayer.h"
#include "ui/screens/LoadingScreenLayout.h"

#include <algorithm>
#include <charconv>

#include "app/compose/IFeatureSeams.h"
#include "app/compose/IGameFarm.h"

namespace Corvella::App {

namespace {

// The loading screen of the game: the tips in the player's language, the help button of the stand-in support,
// and the start-up's minimum showing (none by default: the screen goes as soon as the farm is loaded).
void PrepareLoadingScreen(Screens::LoadingScreen& screen, const std::shared_ptr<PlayGame>& game, float minimumSeconds) {
    screen.minimumShowSeconds = minimumSeconds;
    // Gone as soon as it has faded out: what comes after it takes the taps at once.
    screen.loadingScreenDelay = Screens::LoadingScreenLayout::FadeSeconds;
    screen.SetPlayer(std::make_shared<GameScreensPlayer>(game));
    screen.SetLocalization(game ? FoundLanguageFeature() : std::make_shared<Tillora::StandInLocalizationFeature>());
    // The support view is optional: a layout without one keeps the rest of the settings made here.
    if (Screens::LoadingScreenCustomerSupportView* support = Screens::LoadingScreenLayout::SupportView(screen)) {
        support->SetService(StandInCustomerSupport::Instance());
    }
}

// The application's farm loader once the game's composition has ended (the farm scene's templates and task
// rules are there then): the first load shows the loading screen and then loads through it.
class ComposedFarmLoader final : public Tillora::IFarmLoader {
public:
    // Holds the start steps weakly, so a loader that outlives the start does not keep the game
    // alive. The members fall in two groups: the state queries answer as idle when there is no
    // loader, while the loading calls throw.
    explicit ComposedFarmLoader(std::weak_ptr<IGameStart> steps) : steps_(std::move(steps)) {}

    bool IsBusy() const override {
        const auto loader = Loader();
        return loader && loader->IsBusy();
    }
    // Null both before there is a loader and when the loader itself has no result, so null does
    // not tell the two apart.
    std::shared_ptr<Tillora::IFarmLoadResult> LastLoadResult() const override {
        const auto loader = Loader();
        return loader ? loader->LastLoadResult() : nullptr;
    }
    // The steps are passed as a copy to a static coroutine, so a load under way does not need this
    // object to stay alive.
    Task<std::shared_ptr<Tillora::IFarmLoadResult>>
    LoadAndInstantiateFarmAsync(const std::string& farmId, std::shared_ptr<Tillora::FloatProgress> progress,
                                CancellationToken cancellationToken) override {
        return LoadAsync(steps_, farmId, std::move(progress), std::move(cancellationToken));
    }
    // The overload with a parent neither waits for the composition nor shows the loading screen.
    // It needs the loader to be there already; otherwise the exception comes out of the call
    // itself and not through the returned task. The same holds for the other members that use
    // Require.
    Task<std::shared_ptr<Tillora::IFarmLoadResult>>
    LoadAndInstantiateFarmAsync(const std::string& farmId, std::shared_ptr<Tillora::FloatProgress> progress,
                                Engine::GameObject* parent, CancellationToken cancellationToken) override {
        return Require()->LoadAndInstantiateFarmAsync(farmId, std::move(progress), parent,
                                                      std::move(cancellationToken));
    }
    Task<std::shared_ptr<Tillora::IFarmLoadResult>>
    LoadAndInstantiateMissingContentAsync(std::shared_ptr<Tillora::IFarmLoadResult> loadResult,
                                          std::shared_ptr<Tillora::FloatProgress> progress,
                                          CancellationToken cancellationToken) override {
        return Require()->LoadAndInstantiateMissingContentAsync(std::move(loadResult), std::move(progress),
                                                                std::move(cancellationToken));
    }
    Task<> LoadContentAsync(const std::string& farmId, std::shared_ptr<Tillora::FloatProgress> progress,
                            CancellationToken cancellationToken) override {
        return Require()->LoadContentAsync(farmId, std::move(progress), std::move(cancellationToken));
    }
    void PreloadFarm(const std::string& farmId, CancellationToken cancellationToken) override {
        Require()->PreloadFarm(farmId, std::move(cancellationToken));
    }

private:
    // Checks for a game before looking at the farm scene, and returns an owning pointer so that
    // the scene lives on across the awaits in LoadAsync.
    static std::shared_ptr<FarmScene> SceneOf(const std::weak_ptr<IGameStart>& steps) {
        const auto held = steps.lock();
        const auto game = held ? held->Game() : nullptr;
        return game && FoundFarmScene() ? FoundFarmScene()->shared_from_this() : nullptr;
    }
    // The application's one farm loader (the service composition's).
    static std::shared_ptr<Tillora::IFarmLoader> Loader() { return AM::FarmLoader(); }
    std::shared_ptr<Tillora::IFarmLoader> Require() const {
        auto loader = Loader();
        if (!loader) {
            throw InvalidOperationException("The game has no farm loader");
        }
        return loader;
    }

    // Parameters are taken by value because they must live in the coroutine's frame: a reference
    // to the caller's farm id could dangle after the first suspension.
    static Task<std::shared_ptr<Tillora::IFarmLoadResult>> LoadAsync(std::weak_ptr<IGameStart> steps,
                                                                     std::string farmId,
                                                                     std::shared_ptr<Tillora::FloatProgress> progress,
                                                                     CancellationToken cancellationToken) {
        // Stays invalid when the steps are already gone. There is then nothing to wait for, and
        // the scene lookup below finds nothing and ends the load with the exception.
        Task<> composed;
        // The owning reference lasts only long enough to get the task. Holding it across the wait
        // would keep the start alive for as long as the composition takes.
        if (const auto held = steps.lock()) {
            composed = held->Composed().WaitAsync();
        }
        if (composed.IsValid()) {
            co_await composed;
        }
        // Both are looked up after the wait, since the composition may have made them in the
        // meantime. A lookup before it could fail a load that is merely early.
        const auto scene = SceneOf(steps);
        const auto loader = Loader();
        if (!scene || !loader) {
            throw InvalidOperationException("The game has no farm loader");
        }
        // A scene without a loading screen still loads its farm; only the preparation and the
        // showing are left out.
        if (Screens::LoadingScreen* screen = scene->LoadingScreenView()) {
            if (const auto held = steps.lock(); held && held->Game()) {
                PrepareLoadingScreen(*screen, held->Game(), held->State()->MinimumLoadingSeconds);
            }
            // Awaited before the load starts, so the farm is loaded behind a screen that is
            // already up.
            auto show = screen->ShowLoadingScreenAsync(false);
            co_await show;
        }
        Engine::Debug::Log("Loading the farm " + farmId);
        auto load = loader->LoadAndInstantiateFarmAsync(farmId, std::move(progress), cancellationToken);
        co_return co_await load;
    }

    std::weak_ptr<IGameStart> steps_;
};

// The loading screen of the farm scene, found again on each report.
class LoadingScreenProgress final : public Tillora::FloatProgress {
public:
    explicit LoadingScreenProgress(std::weak_ptr<IGameStart> steps) : steps_(std::move(steps)) {}
    // A report that comes before the scene exists, or after the start has gone, is dropped. It is
    // not replayed, so the bar takes up with the next report.
    void Report(float value) override {
        const auto held = steps_.lock();
        const auto game = held ? held->Game() : nullptr;
        if (FarmScene* scene = game ? FoundFarmScene() : nullptr) {
            if (const auto progress = scene->LoadingProgress()) {
                progress->Report(value);
            }
        }
    }

private:
    std::weak_ptr<IGameStart> steps_;
};

} // namespace

// --- GameFarmScene --------------------------------------------------------------------------------------

GameFarmScene::GameFarmScene(std::weak_ptr<IGameStart> steps)
    : steps_(steps), loader_(std::make_shared<ComposedFarmLoader>(steps)) {}

// Tells three states apart. A missing or inactive screen is Gone, an active one that takes input
// is Covering, and an active one that no longer takes input is Fading, when taps can already reach
// what lies beneath.
LoadingCoverState GameFarmScene::LoadingCoverOf(const std::shared_ptr<PlayGame>& game) {
    FarmScene* scene = game ? FoundFarmScene() : nullptr;
    const Screens::LoadingScreen* screen = scene ? scene->LoadingScreenView() : nullptr;
    if (screen == nullptr || !screen->GetGameObject()->ActiveInHierarchy()) {
        return LoadingCoverState::Gone;
    }
    return screen->IsTakingInput() ? LoadingCoverState::Covering : LoadingCoverState::Fading;
}

// True only when the whole screen is there to be seen: active, not fading, its bar full and the
// support container showing. A bar at 0.99 gives false, as does a layout without a slider or a
// support view.
bool GameFarmScene::IsLoadingScreenComplete(const std::shared_ptr<PlayGame>& game) {
    FarmScene* scene = game ? FoundFarmScene() : nullptr;
    const Screens::LoadingScreen* screen = scene ? scene->LoadingScreenView() : nullptr;
    if (screen == nullptr || !screen->GetGameObject()->ActiveInHierarchy() || screen->IsFading() ||
        !screen->loadingSliderGO) {
        return false;
    }
    const Engine::UI::Slider* bar = screen->loadingSlider.Get();
    if (bar == nullptr || bar->NormalizedValue() < 1.0f) {
        return false;
    }
    const Screens::LoadingScreenCustomerSupportView* support = Screens::LoadingScreenLayout::SupportView(*screen);
    return support != nullptr && support->container && support->container->ActiveInHierarchy();
}

std::shared_ptr<PlayGame> GameFarmScene::Game() const {
    const auto steps = steps_.lock();
    return steps ? steps->Game() : nullptr;
}

// False as well while there is no game, so a caller can poll it from the beginning of the
// start-up.
bool GameFarmScene::HasSwitchController() const {
    const auto game = Game();
    return game && game->Shell()->SwitchController() != nullptr;
}

bool GameFarmScene::HasPopupManager() const {
    return Popups::PopupEnvironment::Manager() != nullptr;
}

// Each call makes a new reporter. It finds the screen by itself on each report, so it can be
// handed out before there is a scene.
std::shared_ptr<Tillora::FloatProgress> GameFarmScene::LoadingProgress() {
    return std::make_shared<LoadingScreenProgress>(steps_);
}

Task<> GameFarmScene::UpdateVistaraLocalizationProviderAsync(const std::string& farmId,
                                                             CancellationToken cancellationToken) {
    // The game's localization feature, the one the feature composition holds.
    const auto game = Game();
    const auto language = game ? FoundLanguageFeature() : nullptr;
    // With no language feature there is nothing to update, and a completed task lets the caller
    // await the result in either case.
    if (!language) {
        return Task<>::CompletedTask();
    }
    return language->UpdateVistaraLocalizationProviderAsync(farmId, std::move(cancellationToken));
}

void GameFarmScene::TakeLoadedContent(const std::shared_ptr<Tillora::IFarmLoadResult>& result) {
    const auto game = Game();
    if (FarmScene* scene = game ? FoundFarmScene() : nullptr; scene && result) {
        // The shared content gets the address of the result's own location list, not a copy, so
        // the list must live as long as it is in use. It is set before AttachFarm, so the scene
        // has the locations when the farm is attached.
        scene->SharedContent()->SetLocations(&result->Locations());
        scene->AttachFarm(result);
    }
}

void GameFarmScene::InitializeLoadedFarm(const std::shared_ptr<Tillora::IFarmLoadResult>& result) {
    const auto game = Game();
    if (FarmScene* scene = game ? FoundFarmScene() : nullptr) {
        // The scene takes the farm before the view is asked for, and the view's parent is hidden
        // afterwards. A view that is missing or has no parent is passed over.
        scene->TakeFirstFarm(result);
        // The farm's location list comes with the lobby (the game's AppLoaded shows both); until then the
        // loading screen is all there is to see.
        if (FarmView* view = scene->View(); view && view->GetGameObject()->Parent()) {
            view->GetGameObject()->Parent()->SetActive(false);
        }
    }
}

void GameFarmScene::SetActiveFarmType(const std::string& farmId) {
    const auto game = Game();
    // Setting the type is an operation of the concrete controller, not of the interface, hence the
    // cast. With no game, no controller or another kind of controller the call does nothing.
    if (const auto switcher = std::dynamic_pointer_cast<Tillora::VistaraSwitchController>(
            game ? game->Shell()->SwitchController() : nullptr)) {
        switcher->SetActiveFarmType(farmId);
    }
}

void GameFarmScene::ShowContentDownloadPopup() {
    const auto game = Game();
    if (FarmScene* scene = game ? FoundFarmScene() : nullptr) {
        scene->ShowDownloadContentPopup();
    }
}

void GameFarmScene::ReportStartFailed(const std::string& reason) {
    if (const auto steps = steps_.lock()) {
        PlayState& state = *steps->State();
        // The first reason is kept, since later failures often follow from it: after "no data" and
        // then "no farm", FailedStart still reads "no data". The initialization is marked as ended
        // in either case, so whoever waits for that flag is released by a failure too.
        if (state.FailedStart.empty()) {
            state.FailedStart = reason;
        }
        state.InitializationEnded = true;
    }
}

void GameFarmScene::RefreshActiveFarm() {
    const auto game = Game();
    if (FarmScene* scene = game ? FoundFarmScene() : nullptr) {
        // Runs on without being awaited. The shared pointer keeps the scene alive for the fetch,
        // and an error ends up in the log because no caller is left to receive it.
        Forget(FarmScene::FetchMissingCurrentLocationAsync(scene->shared_from_this()),
               [](std::exception_ptr error) { Engine::Debug::LogException(error); });
    }
}

void GameFarmScene::HideLoadingScreen() {
    const auto game = Game();
    FarmScene* scene = game ? FoundFarmScene() : nullptr;
    if (Screens::LoadingScreen* screen = scene ? scene->LoadingScreenView() : nullptr) {
        screen->ChangeStatus(false);
    }
}

// Notes the time first, even when there is no game or the lobby has to wait. A pending hide of the
// loading screen puts Finish off to a coroutine; otherwise it runs within this call.
void GameFarmScene::AppLoaded() {
    const auto steps = steps_.lock();
    if (steps) {
        steps->State()->AppLoadedAt = std::chrono::steady_clock::now();
    }
    const auto game = steps ? steps->Game() : nullptr;
    FarmScene* scene = game ? FoundFarmScene() : nullptr;
    const Screens::LoadingScreen* screen = scene ? scene->LoadingScreenView() : nullptr;
    if (screen != nullptr && screen->IsHidePending()) {
        // The lobby comes as the loading screen starts to fade, once its tip has been up long enough.
        Forget(AppLoadedAfterLoadingScreenAsync(steps_, scene->weak_from_this()),
               [](std::exception_ptr error) { Engine::Debug::LogException(error); });
        return;
    }
    Finish(steps);
}

// Works from its two weak parameters alone, so the wait keeps neither the start nor the scene
// alive.
Task<> GameFarmScene::AppLoadedAfterLoadingScreenAsync(std::weak_ptr<IGameStart> steps, std::weak_ptr<FarmScene> weak) {
    // Looked at on each frame, so that the lobby comes on the frame the fade starts.
    constexpr float CheckSeconds = 0;
    for (;;) {
        // Declared outside the block so that the owning scene pointer is released before the
        // co_await. Inside it, each wait would hold the scene for a frame and the loop could keep
        // it from ever going away.
        Task<> wait;
        {
            const auto scene = weak.lock();
            const Screens::LoadingScreen* screen = scene ? scene->LoadingScreenView() : nullptr;
            // Ends the loop when the hide has begun, and also when the scene or its screen is
            // gone, since a hide can then no longer be waited for.
            if (screen == nullptr || !screen->IsHidePending()) {
                break;
            }
            wait = scene->WaitRealTimeAsync(CheckSeconds);
        }
        // A wait lasts at least a frame: one over at once has no frames to wait on (the scene's host is gone).
        if (wait.IsCompleted()) {
            break;
        }
        co_await wait;
    }
    // Reached by each way out of the loop, so a lost scene still ends the initialization as long
    // as the steps are alive.
    Finish(steps.lock());
}

// The order matters to those who watch the state: the game's AppLoaded runs first, then LobbyShown
// is set and InitializationEnded last. Without a game only the last flag is set, so the
// initialization can end with no lobby shown.
void GameFarmScene::Finish(const std::shared_ptr<IGameStart>& steps) {
    if (!steps) {
        return;
    }
    if (const auto& game = steps->Game()) {
        // The start-up's tip has been read: a farm switch later shows the screen only while it loads, and the
        // screen goes as it always has (the start-up's fade, already running, keeps its own delay).
        FarmScene* scene = FoundFarmScene();
        // Replaces the values that PrepareLoadingScreen set for the start-up.
        if (Screens::LoadingScreen* screen = scene ? scene->LoadingScreenView() : nullptr) {
            screen->minimumShowSeconds = 0;
            screen->loadingScreenDelay = GameFarmScene::LaterHideDelaySeconds;
        }
        game->AppLoaded();
        steps->State()->LobbyShown = true;
    }
    steps->State()->InitializationEnded = true;
}

// --- GameFarmPlayer -------------------------------------------------------------------------------------

namespace {

// The pointer does not own the profile, and the game is held only inside this function. Callers
// use it at once and do not store it.
Tillora::Player* ProfileOf(const std::weak_ptr<PlayGame>& game) {
    const auto held = game.lock();
    return held ? held->Data()->Profile().get() : nullptr;
}

} // namespace

// An empty string stands for no profile, so callers must not take it for a farm's id.
std::string GameFarmPlayer::CurrentFarm() const {
    const Tillora::Player* player = ProfileOf(game_);
    return player ? player->CurrentFarm() : std::string();
}

// Without a profile the change is lost and not applied later. The other setters below behave in
// the same way.
void GameFarmPlayer::SetCurrentFarm(const std::string& farmId) {
    if (Tillora::Player* player = ProfileOf(game_)) {
        player->SetCurrentFarm(farmId);
    }
}

bool GameFarmPlayer::HasVisitedFarm(const std::string& farmId) const {
    const Tillora::Player* player = ProfileOf(game_);
    if (!player) {
        return false;
    }
    const auto& visited = player->VisitedFarms();
    // An exact, case-sensitive comparison of the ids.
    return std::find(visited.begin(), visited.end(), farmId) != visited.end();
}

bool GameFarmPlayer::DidFarmMarkedCompleted(const std::string& farmId) const {
    const Tillora::Player* player = ProfileOf(game_);
    return player && player->DidFarmMarkedCompleted(farmId);
}

bool GameFarmPlayer::DidUserWatchTutorial(const std::string& tutorial) const {
    const Tillora::Player* player = ProfileOf(game_);
    return player && player->DidUserWatchTutorial(tutorial);
}

// False also when there is no profile, so this answer alone does not prove an earlier run.
bool GameFarmPlayer::FirstRun() const {
    const Tillora::Player* player = ProfileOf(game_);
    return player && player->FirstRun();
}

void GameFarmPlayer::SetShoultStartFtueFromLevel(bool value) {
    if (Tillora::Player* player = ProfileOf(game_)) {
        player->SetShoultStartFtueFromLevel(value);
    }
}

void GameFarmPlayer::SetShouldSkipStory(bool value) {
    if (Tillora::Player* player = ProfileOf(game_)) {
        player->SetShouldSkipStory(value);
    }
}

void GameFarmPlayer::SetInStoryDisabledGroup(bool value) {
    if (Tillora::Player* player = ProfileOf(game_)) {
        player->SetInStoryDisabledGroup(value);
    }
}

void GameFarmPlayer::SetDidUserSkipFirstLocation(bool value) {
    if (Tillora::Player* player = ProfileOf(game_)) {
        player->SetDidUserSkipFirstLocation(value);
    }
}

// Zero means either a brand-new install or that the game or its record is not there yet; the
// result does not tell which. The two counters below use zero in the same way.
std::chrono::nanoseconds GameFarmPlayer::TimeSinceInstall() const {
    const auto game = game_.lock();
    return game && game->Data()->Record() ? game->Data()->Record()->TimeSinceInstall() : std::chrono::nanoseconds(0);
}

std::int32_t GameFarmPlayer::RunsInARow() const {
    const auto game = game_.lock();
    return game && game->Data()->Record() ? game->Data()->Record()->RunsInARow() : 0;
}

std::int32_t GameFarmPlayer::DaysActive() const {
    const auto game = game_.lock();
    return game && game->Data()->Record() ? game->Data()->Record()->DaysActive() : 0;
}

// --- GameSegments ---------------------------------------------------------------------------------------

Task<> GameSegments::InitializeAsync() {
    // Stays invalid if the steps are gone, and the method then completes at once instead of
    // waiting for services that will not come.
    Task<> done;
    if (const auto steps = steps_.lock()) {
        done = steps->ServicesDone().WaitAsync();
    }
    if (done.IsValid()) {
        co_await done;
    }
}

// Splits at commas, trims spaces and tabs at both ends of an item and drops empty items, while
// blanks inside an item stay. For example, " a, ,b c" gives "a" and "b c".
std::vector<std::string> GameSegments::SplitList(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    // The bound includes the size so that the text after a last comma is looked at too. For "a,"
    // the second pass starts at 2, takes an empty item and drops it; start then becomes 3 and the
    // loop ends.
    while (start <= text.size()) {
        // With no further comma find returns npos, which min turns into the end of the text. This
        // also keeps the comma + 1 below from wrapping round to zero.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        const auto first = item.find_first_not_of(" \t");
        const auto last = item.find_last_not_of(" \t");
        if (first != std::string::npos) {
            items.push_back(item.substr(first, last - first + 1));
        }
        start = comma + 1;
    }
    return items;
}

std::vector<std::int32_t> GameSegments::SegmentIds(const std::vector<std::string>& segments) {
    std::vector<std::int32_t> ids;
    for (const auto& text : segments) {
        std::int32_t id = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
        // Takes a text only if the whole of it is a number that fits. "12" gives 12, while "12a"
        // stops early, " 7" and "+7" do not parse and "3000000000" is out of range, so these are
        // left out without an error.
        if (error == std::errc{} && end == text.data() + text.size()) {
            ids.push_back(id);
        }
    }
    return ids;
}

bool GameSegments::IsPlayerSegmentAny(const std::vector<std::string>& segments) const {
    const auto steps = steps_.lock();
    const auto game = steps ? steps->Game() : nullptr;
    // The reference is sound even with the nullptr branch: the conditional then yields a
    // temporary, whose life the reference extends to the end of the function.
    const auto& collection = game ? game->Data()->Segments() : nullptr;
    if (!collection) {
        return false;
    }
    const std::vector<std::int32_t> ids = SegmentIds(segments);
    // A list without a single valid id matches nobody, and the collection is not asked at all.
    return !ids.empty() && collection->IsPlayerSegmentAny(ids);
}

std::vector<std::string> GameSegments::SegmentList(const std::string& key, const std::string& fallback) const {
    const auto steps = steps_.lock();
    const auto game = steps ? steps->Game() : nullptr;
    const auto value = game ? game->Data()->ConfigurationValue(key) : std::nullopt;
    // The fallback is used only when the key has no value. A key configured as an empty text
    // counts as a value and gives an empty list.
    return SplitList(value.value_or(fallback));
}

} // namespace Corvella::App
