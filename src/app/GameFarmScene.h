#pragma once

// The game's answers to the application root's first farm load and loading-completed steps: the farm scene
// (GameFarmScene: the application's farm loader, waited on until the game's composition has ended, loading
// behind the loading screen, the switch controller and the popup manager as they exist, the content-download
// popup, the loading screen off and the game's AppLoaded under its fade), the player's farm facts and flags
// (GameFarmPlayer, over the profile and the record) and the segments (GameSegments, over the configuration's
// segment collection). Each holds the game weakly and answers nothing once the game is gone.

#include "app/root/IAMFarmScene.h"
#include "farm/loading/FarmLoader.h"

#include "account/LocalizationFeature.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::App {

class FarmScene;
class GameSteps;
class PlayGame;
struct PlayState;
enum class LoadingCoverState : std::int32_t;

class GameFarmScene final : public IAMFarmScene {
public:
    // The seconds from a later hide's start to the screen's deactivation (farm switches).
    static constexpr float LaterHideDelaySeconds = 1.0f;

    explicit GameFarmScene(std::weak_ptr<GameSteps> steps);

    // The game's loading screen is up, not fading, with its help button and its bar drawn full (the first farm
    // is loaded).
    static bool IsLoadingScreenComplete(const std::shared_ptr<PlayGame>& game);
    // Where the game's loading screen is: up and taking input, fading out (taking none), or gone (also without a
    // farm scene or a loading screen).
    static LoadingCoverState LoadingCoverOf(const std::shared_ptr<PlayGame>& game);

    bool HasSwitchController() const override;
    bool HasPopupManager() const override;
    // A loader that, once the game's composition has ended, loads through the application's farm loader
    // (AM::FarmLoader) behind the farm scene's loading screen; without a farm scene or that loader its loads
    // fail with an InvalidOperationException.
    std::shared_ptr<Tillora::IFarmLoader> FarmLoader() override { return loader_; }
    // The loading screen, looked up on each report (it is built with the farm scene).
    std::shared_ptr<Tillora::FloatProgress> LoadingProgress() override;
    Task<> UpdateVistaraLocalizationProviderAsync(const std::string& farmId,
                                                  CancellationToken cancellationToken) override;
    void TakeLoadedContent(const std::shared_ptr<Tillora::IFarmLoadResult>& result) override;
    void InitializeLoadedFarm(const std::shared_ptr<Tillora::IFarmLoadResult>& result) override;
    void SetActiveFarmType(const std::string& farmId) override;
    void ShowContentDownloadPopup() override;
    void ReportStartFailed(const std::string& reason) override;
    // The download of the current location's content when it is not here.
    void RefreshActiveFarm() override;
    void HideLoadingScreen() override;
    // The game's AppLoaded (the lobby shows) as the loading screen starts to fade (at once, or once its hide has
    // waited for the minimum showing): the fading cover takes no input, so the lobby takes it from its first
    // frame; the executable may then read typed lines.
    void AppLoaded() override;

private:
    std::shared_ptr<PlayGame> Game() const;
    static Task<> AppLoadedAfterLoadingScreenAsync(std::weak_ptr<GameSteps> steps, std::weak_ptr<FarmScene> scene);
    static void Finish(const std::shared_ptr<GameSteps>& steps);

    std::weak_ptr<GameSteps> steps_;
    std::shared_ptr<Tillora::IFarmLoader> loader_;
};

class GameFarmPlayer final : public IAMFarmPlayer {
public:
    explicit GameFarmPlayer(std::weak_ptr<PlayGame> game) : game_(std::move(game)) {}

    std::string CurrentFarm() const override;
    void SetCurrentFarm(const std::string& farmId) override;
    bool HasVisitedFarm(const std::string& farmId) const override;
    bool DidFarmMarkedCompleted(const std::string& farmId) const override;
    bool DidUserWatchTutorial(const std::string& tutorial) const override;
    bool FirstRun() const override;
    void SetShoultStartFtueFromLevel(bool value) override;
    void SetShouldSkipStory(bool value) override;
    void SetInStoryDisabledGroup(bool value) override;
    void SetDidUserSkipFirstLocation(bool value) override;
    std::chrono::nanoseconds TimeSinceInstall() const override;
    std::int32_t RunsInARow() const override;
    std::int32_t DaysActive() const override;

private:
    std::weak_ptr<PlayGame> game_;
};

class GameSegments final : public IAMSegments {
public:
    explicit GameSegments(std::weak_ptr<GameSteps> steps) : steps_(std::move(steps)) {}

    // The items of a comma-separated list, each without its surrounding blanks, empty ones left out.
    static std::vector<std::string> SplitList(const std::string& text);
    // The segment numbers of a list; items that are not whole numbers are left out.
    static std::vector<std::int32_t> SegmentIds(const std::vector<std::string>& segments);

    // Completes once the game's services (which read the segments) are composed.
    Task<> InitializeAsync() override;
    bool IsPlayerSegmentAny(const std::vector<std::string>& segments) const override;
    std::vector<std::string> SegmentList(const std::string& key, const std::string& fallback) const override;

private:
    std::weak_ptr<GameSteps> steps_;
};

} // namespace Corvella::App
