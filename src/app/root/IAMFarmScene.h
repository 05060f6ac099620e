#pragma once

// What the first farm load and the loading-completed steps of the root drive of the scene and the player:
// the farm scene's controllers as they register, the player's farm facts and flags, the segments. The game
// answers them over its objects (the switch controller, the popup manager, the loading screen, the profile);
// tests give fakes.

#include "framework/core/Task.h"
#include "ui/screens/IProgress.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {
class IFarmLoader;
class IFarmLoadResult;
} // namespace Corvella::Tillora

namespace Corvella::App {

class IAMFarmScene {
public:
    virtual ~IAMFarmScene() = default;
    // The farm switch controller has registered.
    virtual bool HasSwitchController() const = 0;
    // The popup manager has registered.
    virtual bool HasPopupManager() const = 0;
    // The farm loader and the loading screen as its progress receiver (null: none).
    virtual std::shared_ptr<Tillora::IFarmLoader> FarmLoader() = 0;
    virtual std::shared_ptr<Screens::IProgress<float>> LoadingProgress() = 0;
    // The farm's texts for that farm.
    virtual Task<> UpdateVistaraLocalizationProviderAsync(const std::string& farmId,
                                                          CancellationToken cancellationToken) = 0;
    // The loaded farm to the content controller (its locations) and the tutorial controller (its tutorials).
    virtual void TakeLoadedContent(const std::shared_ptr<Tillora::IFarmLoadResult>& result) = 0;
    // The switch controller, the farm, the camera and the tasks-button indicator take the loaded farm.
    virtual void InitializeLoadedFarm(const std::shared_ptr<Tillora::IFarmLoadResult>& result) = 0;
    // The switch controller's active farm (called only while it exists).
    virtual void SetActiveFarmType(const std::string& farmId) = 0;
    // "download_content_popup".
    virtual void ShowContentDownloadPopup() = 0;
    // The start-up cannot show the game (the first farm failed and no screen came up): the run ends with an
    // error, saying why.
    virtual void ReportStartFailed(const std::string& reason) = 0;
    // The active farm re-initialises its placeholder locations and applies the saved object states.
    virtual void RefreshActiveFarm() = 0;
    // The loading screen off (when it exists); GameManager.AppLoaded (when it exists).
    virtual void HideLoadingScreen() = 0;
    virtual void AppLoaded() = 0;
};

// The player's facts that the first farm choice and the loading-completed flags read and write.
class IAMFarmPlayer {
public:
    virtual ~IAMFarmPlayer() = default;
    // Empty when unset.
    virtual std::string CurrentFarm() const = 0;
    virtual void SetCurrentFarm(const std::string& farmId) = 0;
    virtual bool HasVisitedFarm(const std::string& farmId) const = 0;
    virtual bool DidFarmMarkedCompleted(const std::string& farmId) const = 0;
    virtual bool DidUserWatchTutorial(const std::string& tutorial) const = 0;
    virtual bool FirstRun() const = 0;
    virtual void SetShoultStartFtueFromLevel(bool value) = 0;
    virtual void SetShouldSkipStory(bool value) = 0;
    virtual void SetInStoryDisabledGroup(bool value) = 0;
    virtual void SetDidUserSkipFirstLocation(bool value) = 0;
    // The player record's install age and run counts.
    virtual std::chrono::nanoseconds TimeSinceInstall() const = 0;
    virtual std::int32_t RunsInARow() const = 0;
    virtual std::int32_t DaysActive() const = 0;
};

// The player segments and the configured segment lists the root reads.
class IAMSegments {
public:
    virtual ~IAMSegments() = default;
    virtual Task<> InitializeAsync() = 0;
    virtual bool IsPlayerSegmentAny(const std::vector<std::string>& segments) const = 0;
    // The comma-separated list of that configuration key, split; `fallback` when the key is absent.
    virtual std::vector<std::string> SegmentList(const std::string& key, const std::string& fallback) const = 0;
};

} // namespace Corvella::App
